// Sound effects on a ring of 200 voices, and the looping music.
#include <cstdio>

#include "shell/form1.h"

namespace vemi {

namespace {
constexpr int kMusicSlot = 200;
const char* BgmName(Long id) {
    switch (id) {
        case BgmStage: return "StageBGM";
        case BgmMenu: return "MenuBGM";
        default: return "deadBGM";
    }
}
}  // namespace

void Form1::PlaySound(const std::string& name) {
    if (name == LastSoundName) return;
    if (EffectTrace) TraceEffect("PlaySound " + name);
    SoundRing = SoundRing >= 199 ? 0 : SoundRing + 1;
    const std::string file = "sound\\" + name + ".wav";
    if (!platform.audio.PlayWave(SoundRing, platform.files.Resolve(file), false)) WarnMissingSound(file);
    LastSoundName = name;
}

void Form1::PlayBgm(Long id) {
    if (id == CurrentBgm) return;
    CurrentBgm = id;
    const std::string file = std::string("sound\\") + BgmName(id) + ".wav";
    platform.audio.Stop(kMusicSlot);
    if (!platform.audio.PlayWave(kMusicSlot, platform.files.Resolve(file), true)) WarnMissingSound(file);
}

void Form1::WarnMissingSound(const std::string& file) {
    // One warning per name; play goes on without the sound.
    if (!WarnedSounds.insert(file).second) return;
    std::fprintf(stderr, "vemi: cannot play \"%s\"\n", file.c_str());
}

}  // namespace vemi
