// Item procedures whose full behaviour lands with later work.
#include "shell/form1.h"

namespace vemi {

void Form1::UpdateFloorItems() {}
void Form1::UseItem(Long&, Long&, Long&, Long&, Long&) {}
void Form1::ApplyTargetedItem(Long&, Long&, Long&) {}

}  // namespace vemi
