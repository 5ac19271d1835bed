// What the fuzz targets share: a game object on in-memory files (no disk
// is touched while fuzzing), the built program files, and a check that
// stops the run loudly so the fuzzer keeps the input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless_platform.h"
#include "shell/form1.h"

namespace vemi::fuzz {

// The wave image the profile targets put in front of every profile: as
// long as the game's and all zero bytes (the loader only keeps it to write
// it back). Made once.
const std::vector<uint8_t>& WaveImage();

// Files held in memory by name. Names are compared with '\' read as '/'
// and ignoring case, as the game spells "sound\stageBgm.wav" both ways.
// A file that begins with the wave image holds only what follows it: the
// profile targets put, read, write back and set aside the megabytes of image
// for every input, and copying them would take most of their time.
class MemoryFiles : public IFiles {
public:
    struct File {
        bool behindImage = false;  // the wave image comes first, then bytes
        std::vector<uint8_t> bytes;
    };

    std::string ProgramDir() override { return "memory:"; }
    std::string Resolve(const std::string& name) override { return "memory:/" + Key(name); }
    bool Exists(const std::string& name) override { return files.count(Key(name)) != 0; }
    std::optional<std::vector<uint8_t>> ReadAll(const std::string& name) override;
    bool WriteAll(const std::string& name, const std::vector<uint8_t>& bytes) override;
    bool Append(const std::string& name, const std::vector<uint8_t>& bytes) override;
    bool Remove(const std::string& name) override {
        files.erase(Key(name));
        return true;
    }

    void Put(const std::string& name, std::vector<uint8_t> bytes);
    // Puts the wave image followed by size bytes of profile.
    void PutBehindImage(const std::string& name, const uint8_t* profile, size_t size);
    static std::string Key(const std::string& name);
    std::map<std::string, File> files;
};

// A script that starts again from its first pad read when it ends, so a
// menu or question waiting for a press always gets one.
class LoopingInput : public ScriptedInput {
public:
    void SamplePad() override {
        if (position >= script.size()) position = 0;
        ScriptedInput::SamplePad();
    }
};

// Sound that is accepted and never loaded: the files live in memory.
class SilentAudio : public IAudio {
public:
    bool PlayWave(int, const std::string&, bool) override { return true; }
    void Stop(int) override {}
};

// The headless backend with memory files, and a game object on it.
struct FuzzGame {
    FuzzGame();
    HeadlessClock clock;
    LoopingInput input;
    HeadlessDisplay display;
    SilentAudio audio;
    MemoryFiles files;
    HeadlessSystem system;
    FreeTypeTextRenderer text;
    Platform platform{clock, input, display, audio, files, system, text};
    std::unique_ptr<Form1> game;

    // The real start-up on the built table files and a fresh profile.
    void Start();
};

// A file of the build's program folder ("itable.dat", "sound/stageBgm.wav"),
// read once; the run stops when it is missing.
const std::vector<uint8_t>& ProgramFile(const std::string& name);

// Stops the run (abort) with the message when ok is false: a property of
// the loader does not hold for this input.
void Require(bool ok, const std::string& what);

inline std::vector<uint8_t> Bytes(const uint8_t* data, size_t size) { return std::vector<uint8_t>(data, data + size); }

}  // namespace vemi::fuzz
