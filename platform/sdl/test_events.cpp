#include "platform/sdl/test_events.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/sdl/desktop.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/surface_pixels.h"

namespace vemi::sdl_test_events {

void QueueKey(int virtualKey, KeyEvent kind) {
    SDL_Event e{};
    e.type = kind == KeyEvent::Up ? SDL_KEYUP : SDL_KEYDOWN;
    e.key.state = kind == KeyEvent::Up ? SDL_RELEASED : SDL_PRESSED;
    e.key.repeat = kind == KeyEvent::Repeat ? 1 : 0;
    e.key.keysym.scancode = ScancodeOf(virtualKey);
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    SDL_PushEvent(&e);
}

void QueueClick(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

void QueueQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

bool TakeQueuedQuit() {
    SDL_Event e;
    return SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) == 1;
}

int QueuedClicks() { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP); }

std::vector<std::string> QueuedEnds() {
    std::vector<SDL_Event> queued(
        static_cast<size_t>(std::max(0, SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT))));
    const int n = SDL_PeepEvents(queued.data(), static_cast<int>(queued.size()), SDL_PEEKEVENT, SDL_FIRSTEVENT,
                                 SDL_LASTEVENT);
    std::vector<std::string> ends;
    for (int i = 0; i < n; ++i) {
        const SDL_Event& e = queued[static_cast<size_t>(i)];
        if (e.type == SDL_QUIT) ends.emplace_back("quit");
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) ends.emplace_back("close");
    }
    return ends;
}

bool SdlRunning() { return SDL_WasInit(0) != 0; }

namespace {

template <class Function>
std::pair<std::string, std::string> Wired(const char* member, Function used, Function sdls, const char* sdlsName) {
    return {member, used == sdls ? sdlsName : "another function"};
}

}  // namespace

std::vector<std::pair<std::string, std::string>> DesktopWiring() {
    // A member added to the desktop must be listed here too.
    static_assert(sizeof(SdlDesktop) == 12 * sizeof(&SDL_Delay));
    const SdlDesktop& d = Desktop();
    return {
        Wired("keyboardState", d.keyboardState, &SDL_GetKeyboardState, "SDL_GetKeyboardState"),
        Wired("keyboardFocus", d.keyboardFocus, &SDL_GetKeyboardFocus, "SDL_GetKeyboardFocus"),
        Wired("displayBounds", d.displayBounds, &SDL_GetDisplayBounds, "SDL_GetDisplayBounds"),
        Wired("createWindow", d.createWindow, &SDL_CreateWindow, "SDL_CreateWindow"),
        Wired("windowSurface", d.windowSurface, &SDL_GetWindowSurface, "SDL_GetWindowSurface"),
        Wired("updateWindowSurface", d.updateWindowSurface, &SDL_UpdateWindowSurface, "SDL_UpdateWindowSurface"),
        Wired("messageBox", d.messageBox, &SDL_ShowSimpleMessageBox, "SDL_ShowSimpleMessageBox"),
        Wired("videoDriver", d.videoDriver, &SDL_GetCurrentVideoDriver, "SDL_GetCurrentVideoDriver"),
        Wired("environment", d.environment, &SDL_getenv, "SDL_getenv"),
        Wired("ticks", d.ticks, &SDL_GetTicks64, "SDL_GetTicks64"),
        Wired("waitEvent", d.waitEvent, &SDL_WaitEventTimeout, "SDL_WaitEventTimeout"),
        Wired("pause", d.pause, &SDL_Delay, "SDL_Delay"),
    };
}

std::string Hint(const char* name) {
    const char* value = SDL_GetHint(name);
    return value != nullptr ? value : "(unset)";
}

namespace {

// Everything the one TestDesktop fakes or records, there while it exists:
// the keys held and the keyboard's state read from them, a window's close
// waiting for its read, what it refuses, the boxes it caught, the windows
// asked for and made through it, and the display, video driver and
// environment it reports.
struct DesktopState {
    std::array<int, SDL_NUM_SCANCODES> readsLeft{};
    std::array<Uint8, SDL_NUM_SCANCODES> keyboard{};
    // The window (by its place in windows) to close at the read when
    // readsToClose counts down to 0.
    size_t windowToClose = 0;
    int readsToClose = 0;
    TestDesktop::Refuse refuse = TestDesktop::Refuse::Nothing;
    std::vector<std::string> boxes;
    std::vector<WindowAsked> asked;
    std::vector<Uint32> windows;
    // Where SDL's first display reads as being; SDL's own when unset.
    std::optional<SDL_Rect> display;
    // The size every window is made at; the one asked for when unset.
    std::optional<std::pair<int, int>> windowSize;
    // When each window was shown its surface's picture, by window id.
    std::map<Uint32, std::vector<int64_t>> showings;
    // What a window's surface held at its last showing, by window id.
    struct Shown {
        Uint32 format = 0;
        int width = 0;
        int height = 0;
        int pitch = 0;
        std::vector<uint8_t> bytes;
    };
    std::map<Uint32, Shown> lastShown;
    std::optional<std::string> videoDriver;
    // The window (by its place in windows) that has the keyboard, if any.
    std::optional<size_t> keyboardWindow;
    // Variables set or unset by the test.
    std::map<std::string, std::optional<std::string>> environment;
    // Checks of which window has the keyboard still to answer "none" before
    // keyboardWindow has it.
    int checksBeforeKeyboard = 0;
    // The clock, in milliseconds: it moves only when the backend waits, and
    // then at once by as much as the wait would take.
    int64_t now = 0;
    // What is due at a time of the clock, in the order it was arranged: a
    // key's event, or (no key) the mouse stream's next motion.
    struct Due {
        int64_t at = 0;
        std::optional<std::pair<int, KeyEvent>> key;
    };
    std::vector<Due> due;
    // The mouse stream's gaps (empty: none runs) and the next of them.
    std::vector<int> gaps;
    size_t nextGap = 0;
    // Waits in a row through the desktop that neither moved the clock nor
    // brought an event, and reads of the clock in a row with no wait through
    // the desktop: either run, grown long, is a wait spinning for ever.
    int stillWaits = 0;
    int readsWithoutWait = 0;
};
std::optional<DesktopState> desktop;

DesktopState& Running() {
    if (!desktop) throw std::logic_error("no TestDesktop: its clock is what times this");
    return *desktop;
}

// What falls due first: of two at one time, the one arranged first, which
// stands first in the list.
std::vector<DesktopState::Due>::iterator NextDue() {
    return std::min_element(desktop->due.begin(), desktop->due.end(),
                            [](const auto& a, const auto& b) { return a.at < b.at; });
}

void QueueMotion() {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 10;
    e.motion.xrel = 1;
    SDL_PushEvent(&e);
}

// A wait that no test lets end would otherwise spin for ever without a
// moment of real time passing: it fails instead, at a minute of the clock,
// far beyond any test's waits and a fraction of a second of real time.
constexpr int64_t kClockLimitMs = 60'000;

// Moves the clock to `to`, queuing what falls due on the way, each at its
// own time, in order.
void Advance(int64_t to) {
    for (auto next = NextDue(); next != desktop->due.end() && next->at <= to; next = NextDue()) {
        const DesktopState::Due due = *next;
        desktop->due.erase(next);
        desktop->now = std::max(desktop->now, due.at);
        if (due.key) {
            QueueKey(due.key->first, due.key->second);
        } else {
            QueueMotion();
            const int gap = desktop->gaps[desktop->nextGap];
            desktop->nextGap = (desktop->nextGap + 1) % desktop->gaps.size();
            desktop->due.push_back({.at = desktop->now + gap, .key = std::nullopt});
        }
    }
    desktop->now = std::max(desktop->now, to);
    if (desktop->now > kClockLimitMs)
        throw std::runtime_error("the test desktop's clock ran a minute: a wait never ended");
}

// A wait that asks for no time (a showing never due, so every wait for
// events gets a limit of 0) leaves the clock standing and, with no event,
// would spin for ever: it fails after this many such waits in a row, where
// the backend's own waits make none.
constexpr int kStillWaitsLimit = 1000;
// A wait past the desktop (SDL_Delay called directly) never moves the clock
// either, and the desktop sees only the backend's reads of the clock: a pass
// of a wait reads it once or twice, and this many reads, a real 15 ms pause
// each, fail such a wait within 1.5 s.
constexpr int kReadsWithoutWaitLimit = 100;

// After each wait through the desktop (`what` and its `ms`): one that moved
// the clock or brought an event ends a run of still waits.
void Waited(int64_t before, bool gotEvent, const char* what, int64_t ms) {
    desktop->readsWithoutWait = 0;
    if (desktop->now != before || gotEvent) {
        desktop->stillWaits = 0;
        return;
    }
    if (++desktop->stillWaits < kStillWaitsLimit) return;
    desktop->stillWaits = 0;
    throw std::runtime_error(std::to_string(kStillWaitsLimit) +
                             " waits in a row through the test desktop left its clock standing and brought no event "
                             "(the last: " +
                             what + " " + std::to_string(ms) + " ms): a wait that never waits would spin for ever");
}

Uint64 Ticks() {
    if (++desktop->readsWithoutWait >= kReadsWithoutWaitLimit) {
        desktop->readsWithoutWait = 0;
        throw std::runtime_error("the backend read the test desktop's clock " + std::to_string(kReadsWithoutWaitLimit) +
                                 " times in a row and never waited through it (pause, waitEvent), so the clock "
                                 "stood still: a wait not going through the desktop (SDL_Delay or "
                                 "SDL_WaitEventTimeout called directly) is the likely cause");
    }
    return static_cast<Uint64>(desktop->now);
}

void Pause(Uint32 ms) {
    const int64_t before = desktop->now;
    Advance(desktop->now + ms);
    Waited(before, false, "pause of", ms);
}

// As SDL's: an event queued now comes at once, one due now too, even with
// a limit of 0; else the clock goes on to the first thing due within the
// limit, or to the limit.
int WaitForEvent(SDL_Event* event, int timeoutMs) {
    if (SDL_PollEvent(event) != 0) return 1;
    const auto next = NextDue();
    if (timeoutMs < 0 && next == desktop->due.end()) {
        throw std::logic_error("a wait for an event with no limit, and no event will come");
    }
    const int64_t limit = timeoutMs < 0 ? next->at : desktop->now + timeoutMs;
    Advance(next != desktop->due.end() ? std::min(limit, next->at) : limit);
    return SDL_PollEvent(event);
}

int WaitEvent(SDL_Event* event, int timeoutMs) {
    const int64_t before = desktop->now;
    const int got = WaitForEvent(event, timeoutMs);
    Waited(before, got != 0, "waitEvent with a limit of", timeoutMs);
    return got;
}

// SDL's windows that were made through the desktop, shown or hidden.
int WindowsExisting() {
    return static_cast<int>(std::count_if(desktop->windows.begin(), desktop->windows.end(),
                                          [](Uint32 id) { return SDL_GetWindowFromID(id) != nullptr; }));
}

// As SDL queues it when the window's close button is pressed: the close, and
// after it the request to end when no other window exists (hidden ones
// count).
void QueueWindowClose(Uint32 windowId) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = windowId;
    SDL_PushEvent(&e);
    if (SDL_GetWindowFromID(windowId) != nullptr && WindowsExisting() == 1 &&
        SDL_GetHintBoolean(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, SDL_TRUE)) {
        QueueQuit();
    }
}

// Every read counts down each held key's reads, and the reads before a
// window's close.
const Uint8* HeldKeyboardState(int* keys) {
    if (keys != nullptr) *keys = SDL_NUM_SCANCODES;
    for (size_t sc = 0; sc < desktop->keyboard.size(); ++sc) {
        desktop->keyboard[sc] = desktop->readsLeft[sc] > 0 ? 1 : 0;
        if (desktop->readsLeft[sc] > 0) --desktop->readsLeft[sc];
    }
    if (desktop->readsToClose > 0 && --desktop->readsToClose == 0 && desktop->windowToClose < desktop->windows.size()) {
        QueueWindowClose(desktop->windows[desktop->windowToClose]);
    }
    return desktop->keyboard.data();
}

// The id of the window-th window made through the desktop (0: the first).
Uint32 WindowId(int window) {
    if (window < 0 || static_cast<size_t>(window) >= desktop->windows.size()) throw std::logic_error("no such window");
    return desktop->windows[static_cast<size_t>(window)];
}

SDL_Window* KeyboardWindow() {
    const std::optional<size_t> place = desktop->keyboardWindow;
    if (!place || *place >= desktop->windows.size()) return nullptr;
    SDL_Window* window = SDL_GetWindowFromID(desktop->windows[*place]);
    if (window == nullptr) return nullptr;
    if (desktop->checksBeforeKeyboard > 0) {
        --desktop->checksBeforeKeyboard;
        return nullptr;
    }
    return window;
}

int DisplayBoundsUnlessRefused(int displayIndex, SDL_Rect* rect) {
    if (desktop->refuse == TestDesktop::Refuse::DisplayBounds) return SDL_SetError("no display bounds for this test");
    if (displayIndex != 0 || !desktop->display) return SDL_GetDisplayBounds(displayIndex, rect);
    *rect = *desktop->display;
    return 0;
}

SDL_Window* WindowUnlessRefused(const char* title, int x, int y, int w, int h, Uint32 flags) {
    const bool fullScreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    desktop->asked.push_back(
        {.x = x, .y = y, .w = w, .h = h, .fullScreen = fullScreen, .resizable = (flags & SDL_WINDOW_RESIZABLE) != 0});
    if (desktop->refuse == TestDesktop::Refuse::Windows ||
        ((flags & SDL_WINDOW_FULLSCREEN) != 0 && desktop->refuse == TestDesktop::Refuse::FullScreenWindows)) {
        SDL_SetError("no window for this test");
        return nullptr;
    }
    // SDL's dummy driver makes a full-screen window the size of its own
    // display, 1024 x 768: one of a size set here is made as a plain window,
    // which the backend draws in just the same.
    SDL_Window* window = desktop->windowSize
                             ? SDL_CreateWindow(title, x, y, desktop->windowSize->first, desktop->windowSize->second,
                                                flags & ~static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP))
                             : SDL_CreateWindow(title, x, y, w, h, flags);
    if (window != nullptr) desktop->windows.push_back(SDL_GetWindowID(window));
    if (desktop->refuse == TestDesktop::Refuse::SurfacesWithoutReason) SDL_SetError("an older error");
    return window;
}

SDL_Surface* SurfaceUnlessRefused(SDL_Window* window) {
    if (desktop->refuse == TestDesktop::Refuse::Surfaces) {
        SDL_SetError("no surface for this test");
        return nullptr;
    }
    if (desktop->refuse == TestDesktop::Refuse::SurfacesWithoutReason) return nullptr;
    return SDL_GetWindowSurface(window);
}

// Kept as SDL holds it: a copy of the bytes is cheap enough for every
// showing of the game's window, a conversion is made only when asked for.
int CountedUpdate(SDL_Window* window) {
    const Uint32 id = SDL_GetWindowID(window);
    desktop->showings[id].push_back(desktop->now);
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s != nullptr && (!SDL_MUSTLOCK(s) || SDL_LockSurface(s) == 0)) {
        DesktopState::Shown& shown = desktop->lastShown[id];
        shown.format = s->format->format;
        shown.width = s->w;
        shown.height = s->h;
        shown.pitch = s->pitch;
        const auto* pixels = static_cast<const uint8_t*>(s->pixels);
        shown.bytes.assign(pixels, pixels + static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h));
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    }
    return SDL_UpdateWindowSurface(window);
}

int CatchBox(Uint32, const char*, const char* text, SDL_Window*) {
    desktop->boxes.emplace_back(text);
    return 0;
}

const char* ChosenVideoDriver() {
    return desktop->videoDriver ? desktop->videoDriver->c_str() : SDL_GetCurrentVideoDriver();
}

char* Environment(const char* name) {
    const auto it = desktop->environment.find(name);
    if (it == desktop->environment.end()) return SDL_getenv(name);
    return it->second ? it->second->data() : nullptr;
}

}  // namespace

TestDesktop::TestDesktop() {
    if (desktop) throw std::logic_error("one TestDesktop at a time");
    desktop.emplace();
    Desktop() = SdlDesktop{.keyboardState = HeldKeyboardState,
                           .keyboardFocus = KeyboardWindow,
                           .displayBounds = DisplayBoundsUnlessRefused,
                           .createWindow = WindowUnlessRefused,
                           .windowSurface = SurfaceUnlessRefused,
                           .updateWindowSurface = CountedUpdate,
                           .messageBox = CatchBox,
                           .videoDriver = ChosenVideoDriver,
                           .environment = Environment,
                           .ticks = Ticks,
                           .waitEvent = WaitEvent,
                           .pause = Pause};
}

TestDesktop::~TestDesktop() {
    Desktop() = SdlDesktop{};
    desktop.reset();
}

void TestDesktop::HoldKey(int virtualKey, int reads) { desktop->readsLeft[ScancodeOf(virtualKey)] = reads; }

int TestDesktop::ReadsHeldLeft(int virtualKey) const { return desktop->readsLeft[ScancodeOf(virtualKey)]; }

void TestDesktop::CloseWindow(int window, int atRead) {
    if (window < 0) throw std::logic_error("no such window");
    if (atRead > 0) {
        desktop->windowToClose = static_cast<size_t>(window);
        desktop->readsToClose = atRead;
        return;
    }
    if (static_cast<size_t>(window) >= desktop->windows.size()) throw std::logic_error("no such window yet");
    QueueWindowClose(desktop->windows[static_cast<size_t>(window)]);
}

void TestDesktop::RefuseFromNow(Refuse what) { desktop->refuse = what; }

void TestDesktop::PlaceDisplay(int x, int y, int w, int h) { desktop->display = SDL_Rect{x, y, w, h}; }

void TestDesktop::MakeWindowsAt(int w, int h) {
    if (w <= 0 || h <= 0) throw std::logic_error("a window needs a size");
    desktop->windowSize = std::make_pair(w, h);
}

void TestDesktop::GiveKeyboardTo(int window, int afterChecks) {
    if (window < 0) throw std::logic_error("no such window");
    if (afterChecks < 0) throw std::logic_error("a number of checks cannot be negative");
    desktop->keyboardWindow = static_cast<size_t>(window);
    desktop->checksBeforeKeyboard = afterChecks;
}

void QueueKeyAfter(int virtualKey, KeyEvent kind, int milliseconds) {
    DesktopState& state = Running();
    if (milliseconds < 0) throw std::logic_error("a key cannot come before now");
    state.due.push_back({.at = state.now + milliseconds, .key = std::make_pair(virtualKey, kind)});
}

MotionStream::MotionStream(std::vector<int> gapsMs) {
    DesktopState& state = Running();
    if (gapsMs.empty() || std::any_of(gapsMs.begin(), gapsMs.end(), [](int gap) { return gap <= 0; })) {
        throw std::logic_error("a stream needs gaps of 1 ms or more");
    }
    if (!state.gaps.empty()) throw std::logic_error("one MotionStream at a time");
    state.gaps = std::move(gapsMs);
    state.nextGap = 1 % state.gaps.size();
    state.due.push_back({.at = state.now + state.gaps[0], .key = std::nullopt});
}

MotionStream::~MotionStream() {
    if (!desktop) return;
    // Its next motion, still arranged, goes with it.
    std::erase_if(desktop->due, [](const DesktopState::Due& due) { return !due.key; });
    desktop->gaps.clear();
}

int64_t Millis() { return Running().now; }

void TestDesktop::PaintSurface(int window, uint32_t colour) {
    SDL_Window* w = SDL_GetWindowFromID(WindowId(window));
    SDL_Surface* s = w != nullptr ? SDL_GetWindowSurface(w) : nullptr;
    if (s == nullptr) throw std::logic_error("no surface to paint");
    const Uint8 r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    if (SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b)) != 0) throw std::runtime_error(SDL_GetError());
}

void TestDesktop::UseVideoDriver(const std::string& name) { desktop->videoDriver = name; }

void TestDesktop::SetEnvironment(const std::string& name, const char* value) {
    desktop->environment[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

const std::vector<std::string>& TestDesktop::Boxes() const { return desktop->boxes; }

int TestDesktop::SurfaceUpdates(int window) const { return static_cast<int>(Showings(window).size()); }

std::vector<int64_t> TestDesktop::Showings(int window) const {
    const auto it = desktop->showings.find(WindowId(window));
    return it == desktop->showings.end() ? std::vector<int64_t>{} : it->second;
}

Surface TestDesktop::LastShown(int window) const {
    const auto it = desktop->lastShown.find(WindowId(window));
    if (it == desktop->lastShown.end()) return {};
    const DesktopState::Shown& shown = it->second;
    SDL_PixelFormat* format = SDL_AllocFormat(shown.format);
    if (format == nullptr) throw std::runtime_error(SDL_GetError());
    Surface picture(shown.width, shown.height);
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) picture.At(x, y) = RgbAt(shown.bytes.data(), shown.pitch, format, x, y);
    }
    SDL_FreeFormat(format);
    return picture;
}

int TestDesktop::WindowsMade() const { return static_cast<int>(desktop->windows.size()); }

const std::vector<WindowAsked>& TestDesktop::WindowsAsked() const { return desktop->asked; }

int TestDesktop::WindowsOpen() const { return WindowsExisting() - WindowsKept(); }

int TestDesktop::WindowsKept() const {
    return static_cast<int>(std::count_if(desktop->windows.begin(), desktop->windows.end(), [](Uint32 id) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        return w != nullptr && (SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN) != 0;
    }));
}

static_assert(kCentred == SDL_WINDOWPOS_CENTERED);

static_assert(kHatUp == SDL_HAT_UP && kHatRight == SDL_HAT_RIGHT && kHatDown == SDL_HAT_DOWN &&
              kHatLeft == SDL_HAT_LEFT && kHatCentred == SDL_HAT_CENTERED);

namespace {

// SDL's own handle, which the values are set through.
SDL_Joystick* PluggedIn(int instance) {
    SDL_Joystick* js = instance >= 0 ? SDL_JoystickFromInstanceID(instance) : nullptr;
    if (js == nullptr) throw std::logic_error("the test joystick is unplugged");
    return js;
}

void Check(int result) {
    if (result != 0) throw std::runtime_error(SDL_GetError());
}

}  // namespace

TestJoystick::TestJoystick(int buttons) : buttons_(buttons) { PlugIn(); }

TestJoystick::~TestJoystick() {
    const int index = Index();
    if (index < 0) return;
    SDL_JoystickClose(SDL_JoystickFromInstanceID(instance_));
    SDL_JoystickDetachVirtual(index);
}

int TestJoystick::Index() const {
    if (instance_ < 0) return -1;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == instance_) return i;
    }
    return -1;
}

void TestJoystick::SetStick(int x, int y) {
    Check(SDL_JoystickSetVirtualAxis(PluggedIn(instance_), 0, static_cast<Sint16>(x)));
    Check(SDL_JoystickSetVirtualAxis(PluggedIn(instance_), 1, static_cast<Sint16>(y)));
}

void TestJoystick::SetHat(int directions) {
    Check(SDL_JoystickSetVirtualHat(PluggedIn(instance_), 0, static_cast<Uint8>(directions)));
}

void TestJoystick::SetButton(int button, bool down) {
    Check(SDL_JoystickSetVirtualButton(PluggedIn(instance_), button, down ? SDL_PRESSED : SDL_RELEASED));
}

void TestJoystick::Unplug() {
    SDL_Joystick* js = PluggedIn(instance_);
    const int index = Index();
    instance_ = -1;
    SDL_JoystickClose(js);
    Check(SDL_JoystickDetachVirtual(index));
}

void TestJoystick::PlugIn() {
    if (instance_ >= 0) throw std::logic_error("the test joystick is plugged in already");
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, buttons_, 1);
    if (index < 0) throw std::runtime_error(SDL_GetError());
    SDL_Joystick* js = SDL_JoystickOpen(index);
    if (js == nullptr) {
        const std::string problem = SDL_GetError();
        SDL_JoystickDetachVirtual(index);
        throw std::runtime_error(problem);
    }
    instance_ = SDL_JoystickInstanceID(js);
}

}  // namespace vemi::sdl_test_events
