// Home and encyclopedia procedures whose full behaviour lands with later work.
#include "shell/form1.h"

namespace vemi {

void Form1::ShowEncyclopedia(Long, Long&) {}

}  // namespace vemi
