// The headless backend: a fake clock whose sleeps advance time and are
// recorded, scripted input, a recording sound device and an in-memory
// display. Tests, benchmarks and the headless driver use it.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/disk_files.h"
#include "platform/freetype_text.h"
#include "platform/platform.h"

namespace vemi {

class HeadlessClock : public IClock {
public:
    int64_t Millis() override { return now; }
    void Sleep(int32_t ms) override {
        sleeps.push_back(ms);
        if (ms > 0) now += ms;
    }
    int64_t now = 0;
    std::vector<int32_t> sleeps;
};

// Input from a script: one entry per pad read (the virtual keys held), and
// key-down events delivered at the next event processing.
class ScriptedInput : public IInput {
public:
    struct Step {
        std::vector<int> held;
        std::vector<int> keyDowns;  // delivered after this pad read
    };
    // Parses the script format of the headless driver: one line per pad
    // read with the held keys ("37 90") or "-" for none; a line "key N"
    // adds a key-down event after the preceding pad read. Blank lines and
    // lines starting with '#' are skipped.
    static std::vector<Step> Parse(const std::string& text);

    void SamplePad() override;
    bool KeyHeld(int virtualKey) override { return held_.count(virtualKey) != 0; }
    void PumpEvents(std::vector<int>& keyDowns, bool& closeRequested) override;
    int JoystickCount() override { return joystickCount; }
    bool QueryJoystick(int id, JoyReading& out) override;

    std::vector<Step> script;
    size_t position = 0;
    // Keys held after the script ends (or for tests that set them directly).
    std::set<int> held_;
    std::deque<int> pendingKeys;
    bool closeRequested = false;
    int joystickCount = 0;
    bool joystickOk = true;
    JoyReading joystick;
    bool useScript = true;
    // Called at every pad read after the script has ended (nothing is held
    // then); the headless driver ends a run here when the read comes from a
    // modal loop, which would otherwise wait for an answer for ever.
    std::function<void()> onReadPastScript;
};

class HeadlessDisplay : public IDisplay {
public:
    bool AskYesNo(const std::string& question) override {
        lastQuestion = question;
        return answer;
    }
    void OpenWindow(bool isWindowed, const std::string& captionUtf8) override {
        opened = true;
        windowed = isWindowed;
        caption = captionUtf8;
    }
    void Present(const Surface& screen) override {
        ++presents;
        lastFrame = screen;
    }
    void PresentedScene(Scene scene) override { scenes.push_back({scene, presents}); }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    // A scene the game said it presented, and the Present it followed (by
    // the count of presents then): where the game tells the start-up trace
    // that it reached the title and play.
    struct PresentedSceneCall {
        Scene scene = Scene::Title;
        long present = 0;
        bool operator==(const PresentedSceneCall&) const = default;
    };
    std::vector<PresentedSceneCall> scenes;
    std::vector<std::string> messages;
    bool answer = true;
    bool opened = false;
    bool windowed = false;
    std::string caption;
    std::string lastQuestion;
    long presents = 0;
    Surface lastFrame;
};

// FNV-1a over bytes, as RecordingAudio hashes the samples it would play.
uint64_t HashSampleBytes(const std::vector<uint8_t>& bytes);

class RecordingAudio : public IAudio {
public:
    struct Event {
        std::string op;  // "play" or "stop"
        int slot = 0;
        std::string path;
        bool loop = false;
        // What would be decoded: the wave's own sample bytes, counted and
        // hashed (FNV-1a); 0 and 0 when the file is unusable.
        size_t sampleBytes = 0;
        uint64_t sampleHash = 0;
    };
    bool PlayWave(int slot, const std::string& path, bool loop) override;
    void Stop(int slot) override { events.push_back({"stop", slot, "", false, 0, 0}); }
    std::vector<Event> events;
};

class HeadlessSystem : public ISystem {
public:
    std::string DateTimeText() override { return dateTime; }
    void SeedRandomFromClock() override;
    double NextSystemRandom() override { return random.Next(); }
    std::string dateTime = "2026/12/14 8:05:09";
    uint64_t seed = 0;
    uint64_t reseeds = 0;
    SystemRandomSource random;
};

// Disk files with fault injection for tests: while failAfterBytes is 0 or
// more, WriteAll puts only that many bytes into the temporary file and
// fails before the rename, as a save killed midway or a full disk would.
// The folder is claimed only with claimsFolder set, as the headless driver
// sets it: a test may start a second game in its folder while the first
// still lives.
class HeadlessFiles : public DiskFiles {
public:
    using DiskFiles::DiskFiles;
    bool WriteAll(const std::string& name, const std::vector<uint8_t>& bytes) override;
    Claim ClaimFolder(std::string& problem) override {
        return claimsFolder ? DiskFiles::ClaimFolder(problem) : Claim::Taken;
    }
    long failAfterBytes = -1;
    bool claimsFolder = false;
};

class HeadlessPlatform {
public:
    // dir empty: a fresh temporary program folder, removed on destruction.
    explicit HeadlessPlatform(const std::string& dir = "");
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // Declared first: the file service is built from them.
    std::string dir;
    bool ownsDir = false;

    HeadlessClock clock;
    ScriptedInput input;
    HeadlessDisplay display;
    RecordingAudio audio;
    std::unique_ptr<HeadlessFiles> files;
    HeadlessSystem system;
    FreeTypeTextRenderer text;
    Platform platform;

private:
    static HeadlessFiles* MakeFiles(const std::string& dir, bool& owns, std::string& resolved);
};

}  // namespace vemi
