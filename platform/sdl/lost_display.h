// The X server going away under the game (ended, or its connection broken):
// Xlib then calls its handler for a fatal I/O error, which says so in
// Xlib's words alone and ends the process with status 1. The game adds its
// own line first.
#pragma once

namespace vemi {

// Where SDL's x11 video driver runs (driver, SDL's name of it), has Xlib's
// fatal I/O error first write "vemi: lost the connection to the display
// ..." to standard error, then go on as Xlib's own handler does. Through
// the libX11 SDL has loaded, so the game links no libX11 and still starts
// where there is none; elsewhere it does nothing.
void SayWhenTheDisplayIsLost(const char* driver);

}  // namespace vemi
