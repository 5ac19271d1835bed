#include "platform/sdl/test_events.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>

#include "platform/sdl/desktop.h"
#include "platform/sdl/keys.h"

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

namespace {

// The state behind the one TestDesktop.
struct Held {
    std::array<int, SDL_NUM_SCANCODES> readsLeft{};
    std::array<Uint8, SDL_NUM_SCANCODES> state{};
    TestDesktop::Refuse refuse = TestDesktop::Refuse::Nothing;
    std::vector<std::string> boxes;
    std::vector<Uint32> windows;
    std::optional<std::string> videoDriver;
    // Variables set or unset by the test.
    std::map<std::string, std::optional<std::string>> environment;
};
std::optional<Held> held;

// Every read counts down each held key's reads.
const Uint8* HeldKeyboardState(int* keys) {
    if (keys != nullptr) *keys = SDL_NUM_SCANCODES;
    for (size_t sc = 0; sc < held->state.size(); ++sc) {
        held->state[sc] = held->readsLeft[sc] > 0 ? 1 : 0;
        if (held->readsLeft[sc] > 0) --held->readsLeft[sc];
    }
    return held->state.data();
}

SDL_Window* WindowUnlessRefused(const char* title, int x, int y, int w, int h, Uint32 flags) {
    if (held->refuse == TestDesktop::Refuse::Windows) {
        SDL_SetError("no window for this test");
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title, x, y, w, h, flags);
    if (window != nullptr) held->windows.push_back(SDL_GetWindowID(window));
    return window;
}

SDL_Surface* SurfaceUnlessRefused(SDL_Window* window) {
    if (held->refuse == TestDesktop::Refuse::Surfaces) {
        SDL_SetError("no surface for this test");
        return nullptr;
    }
    return SDL_GetWindowSurface(window);
}

int CatchBox(Uint32, const char*, const char* text, SDL_Window*) {
    held->boxes.emplace_back(text);
    return 0;
}

const char* ChosenVideoDriver() { return held->videoDriver ? held->videoDriver->c_str() : SDL_GetCurrentVideoDriver(); }

char* Environment(const char* name) {
    const auto it = held->environment.find(name);
    if (it == held->environment.end()) return SDL_getenv(name);
    return it->second ? it->second->data() : nullptr;
}

}  // namespace

TestDesktop::TestDesktop() {
    if (held) throw std::logic_error("one TestDesktop at a time");
    held.emplace();
    Desktop() = SdlDesktop{HeldKeyboardState, WindowUnlessRefused, SurfaceUnlessRefused,
                           CatchBox,          ChosenVideoDriver,   Environment};
}

TestDesktop::~TestDesktop() {
    Desktop() = SdlDesktop{};
    held.reset();
}

void TestDesktop::HoldKey(int virtualKey, int reads) { held->readsLeft[ScancodeOf(virtualKey)] = reads; }

int TestDesktop::ReadsHeldLeft(int virtualKey) const { return held->readsLeft[ScancodeOf(virtualKey)]; }

void TestDesktop::RefuseFromNow(Refuse what) { held->refuse = what; }

void TestDesktop::UseVideoDriver(const std::string& name) { held->videoDriver = name; }

void TestDesktop::SetEnvironment(const std::string& name, const char* value) {
    held->environment[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

const std::vector<std::string>& TestDesktop::Boxes() const { return held->boxes; }

int TestDesktop::WindowsOpen() const {
    return static_cast<int>(std::count_if(held->windows.begin(), held->windows.end(),
                                          [](Uint32 id) { return SDL_GetWindowFromID(id) != nullptr; }));
}

}  // namespace vemi::sdl_test_events
