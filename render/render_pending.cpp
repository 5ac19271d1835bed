// Rendering procedures whose full behaviour lands with later work.
#include "shell/form1.h"

namespace vemi {

void Form1::UpdatePopups() {}

void Form1::DrawPlayScreen() {
    PicZ.Fill(0);
    platform.display.Present(PicZ);
}

}  // namespace vemi
