// Item procedures whose full behaviour lands with later work.
// Each keeps its final signature and a body with the pending marker
// comment, so one grep for that marker lists everything still to be built.
// Until its family is built, an item acts as one without an effect.
#include "shell/form1.h"

namespace vemi {

void Form1::UseMedicine(ItemUse& use) { UseItemDefault(use); }  // pending
void Form1::UseSwitch(ItemUse& use) { UseItemDefault(use); }    // pending
void Form1::UseCore(ItemUse& use) { UseItemDefault(use); }      // pending
void Form1::ApplyTargetedMedicine(Long, Long&, Long) {}         // pending
void Form1::ApplyTargetedSwitch(Long, Long&, Long) {}           // pending

}  // namespace vemi
