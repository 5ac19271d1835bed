// Item procedures whose full behaviour lands with later work.
// Each keeps its final signature and an empty body with the pending marker
// comment, so one grep for that marker lists everything still to be built.
#include "shell/form1.h"

namespace vemi {

void Form1::UpdateFloorItems() {}  // pending
void Form1::UseItem(Long&, Long&, Long&, Long&, Long&) {}  // pending
void Form1::ApplyTargetedItem(Long&, Long&, Long&) {}  // pending

}  // namespace vemi
