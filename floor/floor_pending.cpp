// Floor procedures whose full behaviour lands with later work.
#include "shell/form1.h"

namespace vemi {

void Form1::BuildTitleMap() {}
void Form1::BuildWallSegments() {}
void Form1::UpdateSegmentVisibility() {}
void Form1::MoveThroughMap(double&, double&, double&, double&, Long&, Long&, Long&, Long, Long) {}

}  // namespace vemi
