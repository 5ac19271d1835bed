#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/freetype_text.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/lost_display.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/no_display.h"
#include "platform/sdl/surface_pixels.h"
#include "platform/sdl/video_driver.h"

namespace vemi {

namespace {

// Milestones for the smoke and footprint scripts in tools/: with
// VEMI_STARTUP_TRACE set, a line "vemi-trace NAME MICROSECONDS" (wall clock)
// goes to stderr when the start-up question is first shown ("question"),
// each time it is shown again by its own clock ("question-shown-again",
// about ten times a second: it is still waiting), when a key or click
// answers it ("question-answered": a key sent from then on may reach the
// game), when its window closes ("answer": once the keys pressed in it are
// released, see KeepUntilReleased), when the first game frame is shown
// ("first-frame"), at each game frame shown, the first too ("frame", after
// "first-frame": a span of time with frames all through it is one the game
// ran through), when the title and play on a floor are first shown
// ("title", "play"), and when a message window is shown ("message") and
// closed ("message-closed"), and each time a message is shown again by its
// own clock while it waits for the player ("message-shown-again", as the
// question's).
// A key sent to a window before the window has the keyboard is lost, so
// each window says when it first has it ("question-keyboard",
// "game-keyboard", "message-keyboard"); and a key the game reads once a
// frame can fall between two frames, so each change of a key the game read
// is said too ("pad-z-held", "pad-z-released", with the key's name).
bool Tracing() { return Desktop().environment("VEMI_STARTUP_TRACE") != nullptr; }
void TraceMilestone(const char* name) {
    if (!Tracing()) return;
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    std::fprintf(stderr, "vemi-trace %s %lld\n", name, static_cast<long long>(us.count()));
}

// Says NAME once, the first time it is checked while the window has the
// keyboard.
class KeyboardMilestone {
public:
    explicit KeyboardMilestone(const char* name) : name_(name) {}
    void Check(SDL_Window* window) {
        if (traced_ || window == nullptr || Desktop().keyboardFocus() != window) return;
        traced_ = true;
        TraceMilestone(name_);
    }

private:
    const char* name_;
    bool traced_ = false;
};

// Shows a picture of 0x00BBGGRR pixels in a window through the window's own
// surface, scaled by the largest whole multiple that fits (at least 1),
// nearest-neighbour, centred on black. No renderer: a renderer would load a
// graphics driver, which costs far more time and memory than the copy.
class WindowPresenter {
public:
    void Show(SDL_Window* window, const uint32_t* pixels, int width, int height) {
        SDL_Surface* target = Desktop().windowSurface(window);
        if (target == nullptr) return;
        const int scale = std::max(1, std::min(target->w / width, target->h / height));
        SDL_Rect frame{(target->w - width * scale) / 2, (target->h - height * scale) / 2, width * scale,
                       height * scale};
        shown_ = {frame, scale, target->w, target->h, width, height};
        if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
        FillBorders(target, frame);
        const SDL_PixelFormat& f = *target->format;
        if (f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0) {
            ScaleInto(target, frame, pixels, width, scale);
        } else {
            // An unusual window format (not eight bits a channel in four
            // bytes): SDL converts and stretches.
            SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                                     width * 4, SDL_PIXELFORMAT_XBGR8888);
            if (source != nullptr) {
                if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
                SDL_BlitScaled(source, nullptr, target, &frame);
                SDL_FreeSurface(source);
                Desktop().updateWindowSurface(window);
                return;
            }
        }
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        Desktop().updateWindowSurface(window);
    }

    // The picture last shown, read back from the window's surface (one pixel
    // of every scale x scale block), as 0x00BBGGRR. False when nothing was
    // shown or the window has changed size since: its surface's contents are
    // undefined then.
    bool Capture(SDL_Window* window, Surface& out) const {
        SDL_Surface* target = Desktop().windowSurface(window);
        if (target == nullptr || shown_.scale == 0 || target->w != shown_.targetWidth ||
            target->h != shown_.targetHeight) {
            return false;
        }
        if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
        out.Resize(shown_.width, shown_.height);
        const auto* pixels = static_cast<const uint8_t*>(target->pixels);
        for (int y = 0; y < shown_.height; ++y) {
            const int wy = shown_.frame.y + y * shown_.scale;
            if (wy < 0 || wy >= target->h) continue;
            for (int x = 0; x < shown_.width; ++x) {
                const int wx = shown_.frame.x + x * shown_.scale;
                if (wx < 0 || wx >= target->w) continue;
                out.At(x, y) = RgbAt(pixels, target->pitch, target->format, wx, wy);
            }
        }
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        return true;
    }

    // The picture's pixel under a point of the window, if any.
    bool ToPicture(int windowX, int windowY, int& x, int& y) const {
        if (shown_.scale == 0 || windowX < shown_.frame.x || windowY < shown_.frame.y) return false;
        x = (windowX - shown_.frame.x) / shown_.scale;
        y = (windowY - shown_.frame.y) / shown_.scale;
        return x < shown_.width && y < shown_.height;
    }

private:
    // Where and how the last picture was shown.
    struct Shown {
        SDL_Rect frame{};
        int scale = 0;
        int targetWidth = 0;
        int targetHeight = 0;
        int width = 0;
        int height = 0;
    };

    static void FillBorders(SDL_Surface* target, const SDL_Rect& frame) {
        const Uint32 black = SDL_MapRGB(target->format, 0, 0, 0);
        const int right = frame.x + frame.w;
        const int bottom = frame.y + frame.h;
        const SDL_Rect bands[4] = {{0, 0, target->w, std::max(0, frame.y)},
                                   {0, bottom, target->w, std::max(0, target->h - bottom)},
                                   {0, frame.y, std::max(0, frame.x), frame.h},
                                   {right, frame.y, std::max(0, target->w - right), frame.h}};
        for (const SDL_Rect& band : bands) {
            if (band.w > 0 && band.h > 0) SDL_FillRect(target, &band, black);
        }
    }

    // Every source pixel becomes a scale x scale block; what falls outside a
    // window smaller than the picture is left out.
    void ScaleInto(SDL_Surface* target, const SDL_Rect& frame, const uint32_t* pixels, int width, int scale) {
        const SDL_PixelFormat& f = *target->format;
        const int x0 = std::max(0, frame.x);
        const int x1 = std::min(target->w, frame.x + frame.w);
        const int y0 = std::max(0, frame.y);
        const int y1 = std::min(target->h, frame.y + frame.h);
        if (x0 >= x1 || y0 >= y1) return;
        row_.resize(static_cast<size_t>(x1 - x0));
        int builtFor = -1;
        for (int y = y0; y < y1; ++y) {
            const int sy = (y - frame.y) / scale;
            if (sy != builtFor) {
                const uint32_t* src = pixels + static_cast<size_t>(sy) * width;
                for (int x = x0; x < x1; ++x) {
                    const uint32_t p = src[(x - frame.x) / scale];  // 0x00BBGGRR
                    const Uint32 r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
                    row_[static_cast<size_t>(x - x0)] = (r << f.Rshift) | (g << f.Gshift) | (b << f.Bshift) | f.Amask;
                }
                builtFor = sy;
            }
            auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                    static_cast<size_t>(y) * target->pitch) +
                        x0;
            std::copy(row_.begin(), row_.end(), out);
        }
    }

    std::vector<uint32_t> row_;
    Shown shown_;
};

// Draws one of our own pictures (a message, the start-up question as its
// keys are released) now and again while the window waits for the player.
// A compositor may drop what a window presents before it has configured the
// window (Wayland's do), and tells nobody: no exposure follows, and a
// picture drawn only once and on exposures may never be seen.
class Repainter {
public:
    static constexpr Uint32 kEveryMs = 100;

    // Draws it at once. Each drawing that comes only because kEveryMs have
    // passed is traced as `again`, if given: a script can count them to
    // tell that the window went on waiting by its own clock.
    explicit Repainter(std::function<void()> show, const char* again = nullptr)
        : show_(std::move(show)), again_(again) {
        Now();
    }
    void Now() {
        show_();
        last_ = Desktop().ticks();
    }
    // Draws again once kEveryMs have passed since the last drawing.
    void IfDue() {
        if (MsUntilDue() != 0) return;
        Now();
        if (again_ != nullptr) TraceMilestone(again_);
    }
    // How long until the next drawing is due: what a wait for events may
    // take without putting it off.
    Uint32 MsUntilDue() const {
        const Uint64 since = Desktop().ticks() - last_;
        return since >= kEveryMs ? 0 : static_cast<Uint32>(kEveryMs - since);
    }

private:
    std::function<void()> show_;
    const char* again_;
    Uint64 last_ = 0;
};

// The pause between two passes of a wait that reads the keyboard's state
// (the question's, and the wait for its keys' release): short enough that a
// key is seen at once, long enough to leave the CPU alone.
constexpr Uint32 kPassMs = 15;

// Keys that went down while one of our own windows (the question, a
// message) had the keyboard stay hidden from the game until they are
// released: the key that answered or closed the window acts only there, its
// repeats do not reach the game (a repeated Esc would quit), and a key still
// held is no fresh press in the next pad read.
class HiddenKeys {
public:
    void Down(SDL_Scancode sc) {
        if (sc > SDL_SCANCODE_UNKNOWN && sc < SDL_NUM_SCANCODES) hidden_[sc] = true;
    }
    void Up(SDL_Scancode sc) {
        if (sc > SDL_SCANCODE_UNKNOWN && sc < SDL_NUM_SCANCODES) hidden_[sc] = false;
    }
    bool Hidden(SDL_Scancode sc) const { return sc > SDL_SCANCODE_UNKNOWN && sc < SDL_NUM_SCANCODES && hidden_[sc]; }
    // Whether a hidden key is still down in the keyboard's state.
    bool AnyDown(const Uint8* state) const {
        for (size_t sc = 0; sc < hidden_.size(); ++sc) {
            if (hidden_[sc] && state[sc] != 0) return true;
        }
        return false;
    }

private:
    std::array<bool, SDL_NUM_SCANCODES> hidden_{};
};

// What our own windows leave for the game's input: the keys to hide, and a
// request to end that arrived while one was open (the game's window closed,
// SIGTERM), for the next processing of window events.
struct ModalLeftovers {
    HiddenKeys keys;
    bool closeRequested = false;
};

// Why the window has no drawing surface; empty when it has one.
std::string SurfaceProblem(SDL_Window* w) {
    SDL_ClearError();  // SDL may give no reason, and an older one is not it
    if (Desktop().windowSurface(w) != nullptr) return {};
    return NoSurfaceProblem(Desktop().videoDriver(), SDL_GetError());
}

// Closes a window of the game's: destroyed, or only hidden where the video
// driver cannot take a window destroyed in mid-run (see HidesClosedWindows).
void CloseWindow(SDL_Window* w) {
    if (HidesClosedWindows(Desktop().videoDriver())) {
        SDL_HideWindow(w);
    } else {
        SDL_DestroyWindow(w);
    }
}

// One of our own windows (the question, a message), closed however the wait
// in it ends: answered, or left by an exception (the player asking to end).
struct WindowCloser {
    void operator()(SDL_Window* w) const { CloseWindow(w); }
};
using OwnWindow = std::unique_ptr<SDL_Window, WindowCloser>;

// A window of our own that can be drawn in, or none with the reason in
// problem: a window without its drawing surface would wait for a key on a
// blank screen.
OwnWindow OpenOwnWindow(int width, int height, std::string& problem) {
    OwnWindow w(Desktop().createWindow("Vemi体験版", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0));
    if (w == nullptr) {
        problem = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    problem = SurfaceProblem(w.get());
    if (!problem.empty()) return nullptr;
    return w;
}

// Whether an event asks the game to end: a request to end (SIGTERM), or any
// window of the game's closed. The rule SDL itself follows while a window is
// the only one (it sends the request to end after its close), kept whatever
// other windows exist: closing the start-up question, or the message before
// the game's window, means as much as closing the game's.
bool EndsGame(const SDL_Event& e) {
    return e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
}

class SdlClock : public IClock {
public:
    int64_t Millis() override { return static_cast<int64_t>(SDL_GetTicks64()); }
    void Sleep(int32_t ms) override {
        if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
    }
};

class SdlInput : public IInput {
public:
    explicit SdlInput(ModalLeftovers& leftovers) : leftovers_(leftovers) {}
    ~SdlInput() override {
        for (auto& [id, js] : joysticks_) SDL_JoystickClose(js);
    }
    void SamplePad() override {}
    bool KeyHeld(int vk) override {
        const SDL_Scancode sc = ScancodeOf(vk);
        if (sc == SDL_SCANCODE_UNKNOWN) return false;
        const bool held = !leftovers_.keys.Hidden(sc) && Desktop().keyboardState(nullptr)[sc] != 0;
        if (held != read_[sc] && Tracing()) {
            std::string name = std::string("pad-") + SDL_GetScancodeName(sc) + (held ? "-held" : "-released");
            std::transform(name.begin(), name.end(), name.begin(), [](char c) {
                return c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            });
            TraceMilestone(name.c_str());
        }
        read_[sc] = held;
        return held;
    }
    void PumpEvents(std::vector<int>& keyDowns, bool& closeRequested) override;
    int JoystickCount() override { return SDL_NumJoysticks(); }
    bool QueryJoystick(int id, JoyReading& out) override {
        SDL_JoystickUpdate();
        SDL_Joystick* js = Open(id);
        if (js == nullptr) return false;
        // Analog sticks and hats become the three digital positions.
        auto digitise = [](int v) -> uint32_t { return v < -16384 ? 0 : (v > 16384 ? 65535 : 32767); };
        int ax = SDL_JoystickNumAxes(js) > 0 ? SDL_JoystickGetAxis(js, 0) : 0;
        int ay = SDL_JoystickNumAxes(js) > 1 ? SDL_JoystickGetAxis(js, 1) : 0;
        if (SDL_JoystickNumHats(js) > 0) {
            const Uint8 hat = SDL_JoystickGetHat(js, 0);
            if (hat & SDL_HAT_LEFT) ax = -32768;
            if (hat & SDL_HAT_RIGHT) ax = 32767;
            if (hat & SDL_HAT_UP) ay = -32768;
            if (hat & SDL_HAT_DOWN) ay = 32767;
        }
        out.x = digitise(ax);
        out.y = digitise(ay);
        out.buttons = 0;
        const int n = SDL_JoystickNumButtons(js);
        for (int b = 0; b < n && b < 15; ++b) {
            if (SDL_JoystickGetButton(js, b)) out.buttons |= 1u << b;
        }
        return true;
    }

private:
    // The device at that place now. A pad unplugged and plugged in again
    // comes back as a new device, and the handle kept for it before stays
    // detached, reading centred with nothing held for good; when another
    // pad has moved into the place, the kept one is no longer there.
    SDL_Joystick* Open(int id) {
        if (id < 0 || id >= SDL_NumJoysticks()) return nullptr;
        auto it = joysticks_.find(id);
        if (it != joysticks_.end()) {
            if (SDL_JoystickGetAttached(it->second) &&
                SDL_JoystickInstanceID(it->second) == SDL_JoystickGetDeviceInstanceID(id)) {
                return it->second;
            }
            SDL_JoystickClose(it->second);
            joysticks_.erase(it);
        }
        SDL_Joystick* js = SDL_JoystickOpen(id);
        if (js != nullptr) joysticks_[id] = js;
        return js;
    }
    ModalLeftovers& leftovers_;
    std::map<int, SDL_Joystick*> joysticks_;
    // Each key as last read.
    std::array<bool, SDL_NUM_SCANCODES> read_{};
};

class SdlDisplay : public IDisplay {
public:
    SdlDisplay(ITextRenderer& text, ModalLeftovers& leftovers) : text_(text), leftovers_(leftovers) {}
    ~SdlDisplay() override {
        if (window_) CloseWindow(window_);
    }
    bool AskYesNo(const std::string& question) override;
    void OpenWindow(bool windowed, const std::string& caption) override {
        Uint32 flags = SDL_WINDOW_RESIZABLE;
        SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480};
        if (!windowed) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            // Made over the whole display, the one SDL centres windows on:
            // SDL leaves full screen to the window manager, and without one
            // (a bare X server) the window stays as made while SDL draws for
            // the display's size, so a smaller one shows only a corner of
            // the picture. Where a window manager or a compositor makes it
            // full screen, it covers the display either way.
            SDL_Rect display{};
            if (Desktop().displayBounds(0, &display) == 0) place = display;
        }
        window_ = Desktop().createWindow(caption.c_str(), place.x, place.y, place.w, place.h, flags);
        if (window_ == nullptr && !windowed) {
            // Full screen failed: fall back to a window.
            window_ = Desktop().createWindow("Vemi体験版", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                             SDL_WINDOW_RESIZABLE);
        }
        if (window_ == nullptr) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
        // Smaller, the whole-multiple scaling would crop the picture.
        SDL_SetWindowMinimumSize(window_, 640, 480);
        const std::string problem = SurfaceProblem(window_);
        if (!problem.empty()) {
            // A window nothing can be drawn in goes: the message saying so
            // would wait for a key on a blank window.
            CloseWindow(window_);
            window_ = nullptr;
            throw std::runtime_error(problem);
        }
        if (!windowed) SDL_ShowCursor(SDL_DISABLE);
    }
    void Present(const Surface& screen) override {
        if (window_ == nullptr || screen.Width() != 640 || screen.Height() != 480) return;
        presenter_.Show(window_, screen.Pixels().data(), 640, 480);
        keyboard_.Check(window_);
        if (!shownFrame_) {
            shownFrame_ = true;
            TraceMilestone("first-frame");
        }
        TraceMilestone("frame");
    }
    void PresentedScene(Scene scene) override {
        if (window_ == nullptr) return;
        bool& traced = scene == Scene::Title ? tracedTitle_ : tracedPlay_;
        if (traced) return;
        traced = true;
        TraceMilestone(scene == Scene::Title ? "title" : "play");
    }
    void ShowMessage(const std::string& text) override;

private:
    bool ShowInOwnWindow(const MessagePicture& picture, std::string& problem);
    void ShowOverGame(const MessagePicture& picture);
    void WaitForClose(SDL_Window* window, Repainter& repaint, const std::function<bool(int, int)>& onMessage);
    bool KeepUntilReleased(SDL_Window* window, Repainter& repaint);
    void ShowPlainMessage(const std::string& text, const std::string& problem);

    ITextRenderer& text_;
    ModalLeftovers& leftovers_;
    SDL_Window* window_ = nullptr;
    WindowPresenter presenter_;
    bool shownFrame_ = false;
    KeyboardMilestone keyboard_{"game-keyboard"};
    bool tracedTitle_ = false;
    bool tracedPlay_ = false;
};

void SdlInput::PumpEvents(std::vector<int>& keyDowns, bool& closeRequested) {
    if (leftovers_.closeRequested) {
        leftovers_.closeRequested = false;
        closeRequested = true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (EndsGame(e)) closeRequested = true;
        if (e.type == SDL_KEYUP) leftovers_.keys.Up(e.key.keysym.scancode);
        if (e.type == SDL_KEYDOWN) {
            // A fresh press means the key was released meanwhile.
            if (e.key.repeat == 0) leftovers_.keys.Up(e.key.keysym.scancode);
            if (leftovers_.keys.Hidden(e.key.keysym.scancode)) continue;
            const int vk = VirtualKeyOf(e.key.keysym.sym);
            if (vk != 0) keyDowns.push_back(vk);
        }
    }
}

// The start-up question, drawn by us: the question in the Japanese font and
// the two answers, painted on a surface by the game's own text output and
// shown through the window's surface. Enter or Y answers yes, Esc or N no;
// arrows move the choice and the mouse can click it. The window stays until
// the keys pressed in it are released.
bool SdlDisplay::AskYesNo(const std::string& question) {
    std::string problem;
    if (!text_.Ready(problem)) throw std::runtime_error(problem);
    constexpr int kWidth = QuestionPicture::kWidth, kHeight = QuestionPicture::kHeight;
    const OwnWindow w = OpenOwnWindow(kWidth, kHeight, problem);
    if (w == nullptr) throw std::runtime_error(problem);
    WindowPresenter presenter;
    Surface canvas(kWidth, kHeight);
    int choice = 0;  // 0 yes, 1 no
    QuestionPicture::Draw(canvas, text_, question, choice);
    // Drawn afresh when the choice moves, and shown again now and then: where
    // the compositor puts a renderer behind the window, every showing costs.
    Repainter repaint([&] { presenter.Show(w.get(), canvas.Pixels().data(), kWidth, kHeight); },
                      "question-shown-again");
    TraceMilestone("question");
    KeyboardMilestone keyboard("question-keyboard");
    const Uint32 id = SDL_GetWindowID(w.get());
    int answer = -1;
    while (answer < 0) {
        const int shownChoice = choice;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (EndsGame(e)) throw QuitRequested{};
            if (e.type == SDL_WINDOWEVENT && e.window.windowID == id &&
                (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
                repaint.Now();
            }
            if (e.type == SDL_KEYUP) leftovers_.keys.Up(e.key.keysym.scancode);
            if (e.type == SDL_KEYDOWN) {
                leftovers_.keys.Down(e.key.keysym.scancode);
                switch (e.key.keysym.sym) {
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                    case SDLK_SPACE: answer = choice; break;
                    case SDLK_y: answer = 0; break;
                    case SDLK_ESCAPE:
                    case SDLK_n: answer = 1; break;
                    case SDLK_LEFT:
                    case SDLK_RIGHT:
                    case SDLK_TAB: choice = 1 - choice; break;
                    default: break;
                }
            }
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (QuestionPicture::Answer(0).Contains(e.button.x, e.button.y)) answer = 0;
                if (QuestionPicture::Answer(1).Contains(e.button.x, e.button.y)) answer = 1;
            }
        }
        keyboard.Check(w.get());
        if (choice != shownChoice) {
            QuestionPicture::Draw(canvas, text_, question, choice);
            repaint.Now();
        } else {
            repaint.IfDue();
        }
        Desktop().pause(kPassMs);
    }
    TraceMilestone("question-answered");
    if (!KeepUntilReleased(w.get(), repaint)) {
        // Carried by the exception instead.
        leftovers_.closeRequested = false;
        throw QuitRequested{};
    }
    TraceMilestone("answer");
    return answer == 0;
}

// The message in our own window, drawn with the game's fonts: before the
// game's window exists in a window of its own, afterwards over the game's
// picture. Returns once the player has closed it.
void SdlDisplay::ShowMessage(const std::string& text) {
    IDisplay::ShowMessage(text);
    std::string problem;
    if (!text_.Ready(problem)) {
        ShowPlainMessage(text, problem);
        return;
    }
    const MessagePicture picture(text_, text);
    // Over the game's picture while its window can be drawn in, else in a
    // window of its own, else in the desktop's box.
    if (window_ != nullptr && Desktop().windowSurface(window_) != nullptr) {
        ShowOverGame(picture);
    } else if (!ShowInOwnWindow(picture, problem)) {
        ShowPlainMessage(text, problem);
        return;
    }
    TraceMilestone("message-closed");
}

// False, with the reason in problem, when no window can show it.
bool SdlDisplay::ShowInOwnWindow(const MessagePicture& picture, std::string& problem) {
    Surface canvas(picture.Width(), picture.Height());
    picture.Draw(canvas, 0, 0);
    const OwnWindow w = OpenOwnWindow(canvas.Width(), canvas.Height(), problem);
    if (w == nullptr) return false;
    WindowPresenter presenter;
    Repainter repaint([&] { presenter.Show(w.get(), canvas.Pixels().data(), canvas.Width(), canvas.Height()); },
                      "message-shown-again");
    WaitForClose(w.get(), repaint, [](int, int) { return true; });
    KeepUntilReleased(w.get(), repaint);
    return true;
}

// Over the game's picture as last shown, scaled as the game's picture is; in
// full screen too. The picture is put back as it was afterwards.
void SdlDisplay::ShowOverGame(const MessagePicture& picture) {
    Surface game;
    if (!presenter_.Capture(window_, game)) game.Resize(640, 480);
    Surface shown = game;
    const PixelRect where = picture.DrawOver(shown);
    const int cursor = SDL_ShowCursor(SDL_QUERY);
    SDL_ShowCursor(SDL_ENABLE);
    SDL_RaiseWindow(window_);
    Repainter repaint([&] { presenter_.Show(window_, shown.Pixels().data(), shown.Width(), shown.Height()); },
                      "message-shown-again");
    WaitForClose(window_, repaint, [&](int x, int y) {
        int px = 0, py = 0;
        return presenter_.ToPicture(x, y, px, py) && where.Contains(px, py);
    });
    SDL_ShowCursor(cursor);
    presenter_.Show(window_, game.Pixels().data(), game.Width(), game.Height());
}

// Waits until the message is closed: Enter, Z or Esc pressed afresh (a held
// key's repeats do not count), a click on the message, or the game asked to
// end (see EndsGame). repaint has drawn the message, and draws it again while
// it waits; onMessage tells whether a point of the window is on it.
void SdlDisplay::WaitForClose(SDL_Window* window, Repainter& repaint, const std::function<bool(int, int)>& onMessage) {
    TraceMilestone("message");
    KeyboardMilestone keyboard("message-keyboard");
    const Uint32 id = SDL_GetWindowID(window);
    bool pressedOnMessage = false;
    bool open = true;
    while (open) {
        keyboard.Check(window);
        SDL_Event e;
        // Waits no longer than until the next showing is due: a whole
        // kEveryMs after each event would put it off by up to as much again.
        for (bool got = Desktop().waitEvent(&e, static_cast<int>(repaint.MsUntilDue())) != 0; got;
             got = open && SDL_PollEvent(&e) != 0) {
            if (EndsGame(e)) {
                leftovers_.closeRequested = true;
                open = false;
                break;
            }
            switch (e.type) {
                case SDL_WINDOWEVENT:
                    if (e.window.windowID == id &&
                        (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
                        repaint.Now();
                    }
                    break;
                case SDL_KEYUP: leftovers_.keys.Up(e.key.keysym.scancode); break;
                case SDL_KEYDOWN: {
                    leftovers_.keys.Down(e.key.keysym.scancode);
                    const SDL_Keycode k = e.key.keysym.sym;
                    const bool closing = k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_ESCAPE || k == SDLK_z ||
                                         e.key.keysym.scancode == SDL_SCANCODE_Z;
                    if (closing && e.key.repeat == 0) open = false;
                    break;
                }
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) pressedOnMessage = onMessage(e.button.x, e.button.y);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && pressedOnMessage && onMessage(e.button.x, e.button.y)) {
                        open = false;
                    }
                    break;
                default: break;
            }
        }
        // Whether the wait timed out or a steady stream of events (the mouse
        // moved over the window) kept it from timing out.
        if (open) repaint.IfDue();
    }
}

// Keeps one of our own windows until the keys that went down while one was
// open (the hidden keys) are released. Destroying a window while a key is
// down makes SDL forget the key with a key-up of its own, and the key's
// next auto-repeat reaches the next window as a fresh press: an Esc held
// through the start-up question would quit the game. Only the keyboard's
// state tells the real release; SDL keeps it true while the window has the
// keyboard, and clears it when the window loses the keyboard, which ends
// the wait too. False once the player asked to end (see EndsGame).
bool SdlDisplay::KeepUntilReleased(SDL_Window* window, Repainter& repaint) {
    const Uint32 id = SDL_GetWindowID(window);
    while (!leftovers_.closeRequested && leftovers_.keys.AnyDown(Desktop().keyboardState(nullptr))) {
        SDL_Event e;
        while (!leftovers_.closeRequested && SDL_PollEvent(&e)) {
            if (EndsGame(e)) leftovers_.closeRequested = true;
            if (e.type == SDL_WINDOWEVENT && e.window.windowID == id &&
                (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
                repaint.Now();
            }
            // A key pressed meanwhile went down in this window too.
            if (e.type == SDL_KEYDOWN) leftovers_.keys.Down(e.key.keysym.scancode);
            if (e.type == SDL_KEYUP) leftovers_.keys.Up(e.key.keysym.scancode);
        }
        repaint.IfDue();
        Desktop().pause(kPassMs);
    }
    return !leftovers_.closeRequested;
}

// The last resort when the fonts are missing or no window of ours can be
// drawn in: the desktop's own box. It draws with the desktop's fonts, which
// may have no Japanese: only a plain ASCII text is sure to read.
void SdlDisplay::ShowPlainMessage(const std::string& text, const std::string& problem) {
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const std::string shown = ascii ? text
                                    : "Vemi cannot show its message: " + problem +
                                          ". The message was written to standard error.";
    Desktop().messageBox(SDL_MESSAGEBOX_WARNING, "Vemi", shown.c_str(), window_);
}

class SdlSystem : public ISystem {
public:
    std::string DateTimeText() override {
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                      tm.tm_hour, tm.tm_min, tm.tm_sec);
        return buf;
    }
    void SeedRandomFromClock() override {
        random_.Seed(static_cast<uint64_t>(std::time(nullptr)) ^ (SDL_GetPerformanceCounter() << 1));
    }
    double NextSystemRandom() override { return random_.Next(); }

private:
    SystemRandomSource random_;
};

}  // namespace

struct SdlPlatform::Impl {
    explicit Impl(const std::string& dir) : display(text, leftovers), input(leftovers), files(dir) {}
    // First: the display draws its windows with them and the input reads
    // what they leave.
    FreeTypeTextRenderer text;
    ModalLeftovers leftovers;
    SdlClock clock;
    SdlDisplay display;
    SdlInput input;
    MixerAudio audio;
    DiskFiles files;
    SdlSystem system;
};

SdlPlatform::SdlPlatform(const std::string& programDir) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_EVENTS) != 0) {
        const auto env = [](const char* name) { return Desktop().environment(name); };
        throw std::runtime_error(
            SdlStartProblem(SDL_GetError(), {env("SDL_VIDEODRIVER"), env("DISPLAY"), env("WAYLAND_DISPLAY")}));
    }
    // Before any window: with no display SDL falls back to a driver that
    // shows nothing, and the start-up question would wait unseen for ever.
    const auto env = [](const char* name) { return Desktop().environment(name); };
    const std::string problem = NoDisplayProblem(Desktop().videoDriver(),
                                                 {env("SDL_VIDEODRIVER"), env("DISPLAY"), env("WAYLAND_DISPLAY")});
    if (!problem.empty()) {
        SDL_Quit();
        throw std::runtime_error(problem);
    }
    SayWhenTheDisplayIsLost(SDL_GetCurrentVideoDriver());
    // The windows show their pictures through their own surfaces. Where the
    // driver has a framebuffer of its own, SDL must not put a renderer (and a
    // graphics driver) behind them: it costs far more time and memory than
    // the copy; elsewhere the cheaper renderer (see WindowSurfaceRenderer).
    // Read at the first surface, so not too late here.
    if (const char* renderer = WindowSurfaceRenderer(Desktop().videoDriver())) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, renderer);
    }
    impl_ = std::make_unique<Impl>(programDir);
    platform_ = std::make_unique<Platform>(
        Platform{impl_->clock, impl_->input, impl_->display, impl_->audio, impl_->files, impl_->system, impl_->text});
}

SdlPlatform::~SdlPlatform() {
    platform_.reset();
    impl_.reset();
    SDL_Quit();
}

std::string ExecutableDir() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return ".";
    std::string dir(base);
    SDL_free(base);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace vemi
