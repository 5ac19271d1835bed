// Shell procedures whose full behaviour lands with later work; with them the
// main loop runs every state now.
// Each keeps its final signature and an empty body with the pending marker
// comment, so one grep for that marker lists everything still to be built.
#include "shell/form1.h"

namespace vemi {

void Form1::RunPauseMenu() {}   // pending
void Form1::RunItemList() {}    // pending
void Form1::RunItemAction() {}  // pending
void Form1::RunItemTarget() {}  // pending

}  // namespace vemi
