// The narrow interfaces through which the game logic reaches the machine.
// Two backends implement them: SDL2 for the real game, and an in-memory
// headless one for tests, benchmarks and the headless driver.
#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace vemi {

// Millisecond clock (64-bit, no wrap) and sleep.
class IClock {
public:
    virtual ~IClock() = default;
    virtual int64_t Millis() = 0;
    virtual void Sleep(int32_t ms) = 0;
};

// One joystick reading, already digitised to the positions the game decodes
// (0, 32767, 65535) and the low button bits.
struct JoyReading {
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t buttons = 0;
};

// Keyboard state by virtual-key code, key-down events, joystick.
class IInput {
public:
    virtual ~IInput() = default;
    // Called at the start of every pad read; the headless backend advances
    // its script here, the real one reads the keyboard state.
    virtual void SamplePad() = 0;
    virtual bool KeyHeld(int virtualKey) = 0;
    // Processes pending window events: key-down codes (virtual-key codes)
    // in arrival order; closeRequested is set when the window was closed or
    // the process asked to end.
    virtual void PumpEvents(std::vector<int>& keyDowns, bool& closeRequested) = 0;
    virtual int JoystickCount() = 0;
    // False when the query fails.
    virtual bool QueryJoystick(int id, JoyReading& out) = 0;
};

// The window, the start-up question and presenting the drawing surface.
class IDisplay {
public:
    virtual ~IDisplay() = default;
    // The yes/no start-up question; true = yes.
    virtual bool AskYesNo(const std::string& questionUtf8) = 0;
    virtual void OpenWindow(bool windowed, const std::string& captionUtf8) = 0;
    virtual void Present(const Surface& screen) = 0;
    // Follows a Present whose picture was the title, or play on a floor:
    // where a start has got to, for the start-up trace. Every time; the
    // default does nothing.
    enum class Scene { Title, Play };
    virtual void PresentedScene(Scene) {}
    // Tells the player something that needs no answer (a damaged profile set
    // aside, a save that failed, a start-up failure) and returns once it was
    // acknowledged. The default writes it to standard error.
    virtual void ShowMessage(const std::string& textUtf8) { std::fprintf(stderr, "vemi: %s\n", textUtf8.c_str()); }
};

// Sound: a wave file played in a numbered voice. Slots 0..199 are the
// effect ring, 200 the music.
class IAudio {
public:
    virtual ~IAudio() = default;
    // Loads the wave at path into slot (replacing and stopping what was
    // there) and plays it once or looping. False when the file is unusable.
    virtual bool PlayWave(int slot, const std::string& path, bool loop) = 0;
    virtual void Stop(int slot) = 0;
};

// The two faces of the game's texts: "ＭＳ ゴシック" (fixed pitch) and
// "ＭＳ Ｐゴシック" (proportional).
enum class FontFace { Gothic, PGothic };

// Text drawn onto a surface: solid glyphs without anti-aliasing on a
// transparent background, the top-left of the character cell at (x, y),
// the size in points at 96 dpi. The surface's clip region is honoured.
class ITextRenderer {
public:
    virtual ~ITextRenderer() = default;
    // False (with a message naming what to install) when a font is missing.
    virtual bool Ready(std::string& problem) = 0;
    virtual void DrawText(Surface& target, int x, int y, const std::string& utf8, int pointSize, uint32_t colour,
                          FontFace face) = 0;
    // The width in pixels of what DrawText draws of utf8 (0 for nothing).
    virtual int TextWidth(const std::string& utf8, int pointSize, FontFace face) = 0;
};

// Files in the program's folder. Names use '\' or '/' as separators; a name
// under "sound" is looked up ignoring case.
class IFiles {
public:
    virtual ~IFiles() = default;
    virtual std::string ProgramDir() = 0;
    // Full path of a name in the program folder (resolving case for sound/).
    virtual std::string Resolve(const std::string& name) = 0;
    virtual bool Exists(const std::string& name) = 0;
    virtual std::optional<std::vector<uint8_t>> ReadAll(const std::string& name) = 0;
    // Replaces the file as a whole: written to a temporary file in the same
    // folder, flushed, then renamed over the old one.
    virtual bool WriteAll(const std::string& name, const std::vector<uint8_t>& bytes) = 0;
    virtual bool Append(const std::string& name, const std::vector<uint8_t>& bytes) = 0;
    // True when the file is gone afterwards, also when there was none.
    virtual bool Remove(const std::string& name) = 0;
    // Claims the program folder for this process alone until it ends,
    // however it ends: Taken, or Busy while another holder (another copy of
    // the game) has it.
    // Unclaimed (why in problem, in English) where the folder cannot be
    // locked, as on a file system that takes no locks. The default claims
    // nothing: a folder that no other process sees.
    enum class Claim { Taken, Busy, Unclaimed };
    virtual Claim ClaimFolder(std::string& /*problem*/) { return Claim::Taken; }
};

// Date-time text and the system random generator.
class ISystem {
public:
    virtual ~ISystem() = default;
    // Short date and long time separated by a blank, e.g. "2026/12/14 8:05:09".
    virtual std::string DateTimeText() = 0;
    // Reseeds the system generator "from the clock".
    virtual void SeedRandomFromClock() = 0;
    // Next value in [0, 1).
    virtual double NextSystemRandom() = 0;
};

// Thrown by a backend when the user or the system asks the program to end
// before the game loop runs (e.g. SIGTERM at the start-up question).
struct QuitRequested {};

struct Platform {
    IClock& clock;
    IInput& input;
    IDisplay& display;
    IAudio& audio;
    IFiles& files;
    ISystem& system;
    ITextRenderer& text;
};

// Deterministic generator behind the system random source (splitmix64).
class SystemRandomSource {
public:
    void Seed(uint64_t seed) { state_ = seed; }
    double Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    uint64_t state_ = 0;
};

}  // namespace vemi
