// Events queued as SDL delivers them, for the SDL backend's own tests: they
// reach SDL only through the backend. Built into a library of its own that
// only those tests link.
#pragma once

namespace vemi::sdl_test_events {

enum class KeyEvent { Down, Repeat, Up };

// A key by its virtual-key code (the keys the game knows), US layout.
void QueueKey(int virtualKey, KeyEvent kind);
// A left click (press and release) at a point of the window.
void QueueClick(int x, int y);
// The request to end: the last window closed, or SIGTERM.
void QueueQuit();
// Takes a queued request to end out of the queue; false when none is there.
bool TakeQueuedQuit();
// Mouse button events still queued.
int QueuedClicks();

}  // namespace vemi::sdl_test_events
