// Rendering procedures whose full behaviour lands with later work; each
// already has its place in the play frame.
// Each keeps its final signature and an empty body with the pending marker
// comment, so one grep for that marker lists everything still to be built.
#include "shell/form1.h"

namespace vemi {

void Form1::UpdatePopups() {}  // pending

void Form1::DrawPopups() {}        // pending
void Form1::DrawMenuOverlays() {}  // pending
void Form1::DrawStatusLine() {}    // pending

}  // namespace vemi
