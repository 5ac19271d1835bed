// Home and encyclopedia procedures whose full behaviour lands with later work.
// Each keeps its final signature and an empty body with the pending marker
// comment, so one grep for that marker lists everything still to be built.
#include "shell/form1.h"

namespace vemi {

void Form1::ShowEncyclopedia(Long, Long&) {}  // pending

}  // namespace vemi
