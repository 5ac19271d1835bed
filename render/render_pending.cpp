// Rendering procedures whose full behaviour lands with later work. Each keeps
// its final signature and its place in the play frame.
#include "platform/core_raster.h"
#include "shell/form1.h"

namespace vemi {

void Form1::UpdatePopups() {}

void Form1::DrawDarkness() {}
void Form1::AddWallShadows(Region& /*darkRegion*/) {}
void Form1::DrawPopups() {}
void Form1::DrawMenuOverlays() {}
void Form1::DrawStatusLine() {}

}  // namespace vemi
