// For the SDL backend's own tests, which reach SDL only through the backend:
// events queued as SDL delivers them, and a desktop that does what SDL's
// dummy video driver cannot (hold a key, close, size or refuse a window).
// Built into a library of its own that only those tests link.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/surface.h"

namespace vemi::sdl_test_events {

enum class KeyEvent { Down, Repeat, Up };

// A key by its virtual-key code (the keys the game knows), US layout.
void QueueKey(int virtualKey, KeyEvent kind);
// The same, queued when the TestDesktop's clock has gone on some
// milliseconds from now: it reaches a wait that is already under way (0:
// the next wait through the desktop, even one of no time). Keys due at one
// time come in the order they were queued; a delay below 0 is refused
// (std::logic_error).
void QueueKeyAfter(int virtualKey, KeyEvent kind, int milliseconds);
// A left click (press and release) at a point of the window.
void QueueClick(int x, int y);
// The request to end: the last window closed, or SIGTERM.
void QueueQuit();
// Takes a queued request to end out of the queue; false when none is there.
bool TakeQueuedQuit();
// Mouse button events still queued.
int QueuedClicks();
// The queued events that ask the game to end, first to come first, left
// queued: "close" for a window's close, "quit" for the request to end.
std::vector<std::string> QueuedEnds();
// Mouse motion over the window while it exists, one every gapsMs[0],
// gapsMs[1], ... milliseconds of the TestDesktop's clock, round again: a
// player moving the mouse. What it queued stays queued when it goes. One
// at a time, within a TestDesktop's life.
class MotionStream {
public:
    explicit MotionStream(std::vector<int> gapsMs);
    ~MotionStream();
    MotionStream(const MotionStream&) = delete;
    MotionStream& operator=(const MotionStream&) = delete;
};
// The TestDesktop's clock, in milliseconds: what the backend's waits go by
// and the showings are timed by.
int64_t Millis();
// Whether SDL is started (any of its parts).
bool SdlRunning();
// A hint's value as SDL reads it now; "(unset)" when nobody set it.
std::string Hint(const char* name);
// A window the backend asked the desktop for, made or refused: where (kCentred
// when centred on the display), how large, and whether full screen at the
// desktop's own size (SDL_WINDOW_FULLSCREEN_DESKTOP) and resizable.
struct WindowAsked {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool fullScreen = false;
    bool resizable = false;
    bool operator==(const WindowAsked&) const = default;
};
// SDL_WINDOWPOS_CENTERED, on SDL's first display.
inline constexpr int kCentred = 0x2FFF0000;
// The desktop the backend goes through now (platform/sdl/desktop.h), member
// by member by its name there, each with the name of the SDL function it
// is, or "another function".
std::vector<std::pair<std::string, std::string>> DesktopWiring();

// While one exists, the backend reads the keyboard's state and which window
// has the keyboard from it, asks it where the display is, makes its windows
// through it, shows the desktop's message box to it, asks it which video
// driver SDL chose and what the environment holds, and its windows' waits go
// by its clock. Until told otherwise no key is held, no window has the
// keyboard, and every window and surface is made; the display, the driver
// and the environment are SDL's own; no box ever reaches the screen. The
// clock stands still but while the backend waits: a pause or a wait for
// events with a limit moves it at once by as much as it would take, queuing
// on the way the keys and mouse motion due (QueueKeyAfter, MotionStream), so
// the times of the showings are those of the waits' own passes, however
// fast the machine. A wait that no event ends fails after a minute of that
// clock, and one that never moves it fails at once (with
// std::runtime_error, saying which): many waits in a row through it that ask
// for no time and bring no event, or many reads of its clock in a row with
// no wait through it at all (platform/sdl/desktop.h says how many). One at a
// time.
class TestDesktop {
public:
    // SurfacesWithoutReason: as SDL 2.26's wayland driver can, with no error
    // set, after an older error left by a call that went well.
    // FullScreenWindows: only windows asked for full screen.
    // DisplayBounds: no window is refused, but where the display is cannot
    // be told.
    enum class Refuse { Nothing, Windows, Surfaces, SurfacesWithoutReason, FullScreenWindows, DisplayBounds };

    TestDesktop();
    ~TestDesktop();
    TestDesktop(const TestDesktop&) = delete;
    TestDesktop& operator=(const TestDesktop&) = delete;

    // The key reads as down for the next `reads` reads of the keyboard's
    // state, then as up (0: up now).
    void HoldKey(int virtualKey, int reads);
    int ReadsHeldLeft(int virtualKey) const;
    // Queues the close of the window-th window made through it (0: the
    // first), as SDL does when its close button is pressed (the request to
    // end follows while it is SDL's only window): now (atRead 0), or at the atRead-th
    // read of the keyboard's state from now (1: the next), to reach a wait
    // that reads the keyboard, in a window made meanwhile.
    void CloseWindow(int window, int atRead = 0);
    // From now on the window-th window made through it (0: the first) has
    // the keyboard, once it is made and while it exists, but only after
    // afterChecks checks of which window has it, made while it exists, have
    // found none (0: at once): a desktop may give a window the keyboard a
    // while after showing it, or take it away and give it back.
    void GiveKeyboardTo(int window, int afterChecks = 0);
    // From now on every new window, only those asked for full screen, only
    // every drawing surface, or the question of where the display is, fails.
    void RefuseFromNow(Refuse what);
    // From now on SDL's first display reads as at (x, y), w x h pixels.
    void PlaceDisplay(int x, int y, int w, int h);
    // From now on every window is made w x h pixels, not the size it asked
    // for: as a window manager that sizes windows itself (tiled, maximised)
    // makes them, or full screen on a display of that size.
    void MakeWindowsAt(int w, int h);
    // Fills the window-th window's drawing surface (0: the first) with one
    // colour, 0x00BBGGRR, as a desktop may leave it: a surface holds what
    // SDL chooses once shown or resized, not black. What the backend then
    // does not draw over shows that colour.
    void PaintSurface(int window, uint32_t colour);
    // From now on SDL reads as having chosen this video driver.
    void UseVideoDriver(const std::string& name);
    // From now on the environment variable reads as this value, or as not
    // set (nullptr).
    void SetEnvironment(const std::string& name, const char* value);
    // The texts the desktop's message box was asked to show.
    const std::vector<std::string>& Boxes() const;
    // How often the window-th window made through it (0: the first) was
    // shown its surface's picture.
    int SurfaceUpdates(int window) const;
    // When (by Millis) each of those showings came.
    std::vector<int64_t> Showings(int window) const;
    // What its surface held when it was last shown (every pixel, as
    // 0x00BBGGRR), also after the window has gone; empty if never shown.
    Surface LastShown(int window) const;
    // How many windows were made through it, gone ones too: the place of
    // the next one.
    int WindowsMade() const;
    // Every window asked for through it, made or refused, in order.
    const std::vector<WindowAsked>& WindowsAsked() const;
    // The windows made through it that are still open and shown.
    int WindowsOpen() const;
    // Those closed by hiding them, which SDL keeps until it shuts down.
    int WindowsKept() const;
};

// The hat's directions, combined for a diagonal.
enum Hat : int { kHatCentred = 0, kHatUp = 1, kHatRight = 2, kHatDown = 4, kHatLeft = 8 };

// A pad of SDL's own virtual kind, plugged in from its making until it is
// unplugged or goes: two axes (the stick), one hat and `buttons` buttons.
// Made after the backend (SDL must be up) and gone before it. What it is set
// to reaches the backend at its next update of SDL's joysticks.
class TestJoystick {
public:
    explicit TestJoystick(int buttons);
    ~TestJoystick();
    TestJoystick(const TestJoystick&) = delete;
    TestJoystick& operator=(const TestJoystick&) = delete;

    // Its place among SDL's joysticks now, the id the backend is asked for;
    // -1 while unplugged.
    int Index() const;
    void SetStick(int x, int y);
    void SetHat(int directions);
    void SetButton(int button, bool down);
    // Pulled out: SDL drops the device.
    void Unplug();
    // In again: SDL makes a new device of it, at the end of its list,
    // centred with nothing held.
    void PlugIn();

private:
    int buttons_;
    // SDL's id of the device, held open by it while plugged in; -1 while
    // unplugged.
    int instance_ = -1;
};

}  // namespace vemi::sdl_test_events
