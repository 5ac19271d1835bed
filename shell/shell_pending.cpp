// Shell procedures whose full behaviour lands with later work. Each keeps
// its final signature so the main loop runs every state now.
#include "shell/form1.h"

namespace vemi {

void Form1::RunPauseMenu() {}
void Form1::RunItemList() {}
void Form1::RunItemAction() {}
void Form1::RunItemTarget() {}

}  // namespace vemi
