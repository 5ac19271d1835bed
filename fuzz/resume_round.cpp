#include "fuzz/resume_round.h"

#include <iterator>
#include <map>
#include <string>

namespace vemi::fuzz {

namespace {

// The loaded numbers through the popups and the stats: a kill's experience,
// then, for a living player, a hit, healing of both kinds (the second
// raising the skill-point maximum when full) and a level-up; then frames,
// each drawn, that move and draw the popups.
void KillHitHealAndLevelUp(Form1& g) {
    g.AwardKillExperience(0);
    if (g.Player.Hp > 0) {
        double hit = 1;
        g.DamagePlayer(hit, 0);
    }
    if (g.Player.Hp > 0) {
        double hp = g.Player.HpMax;
        g.HealPlayer(hp, 0);
        double sp = static_cast<double>(g.Player.SpMax) + 15;
        g.HealPlayer(sp, 1);
        g.HealPlayer(sp, 1);
        g.LevelUpPlayer(1);
    }
    g.FastForward = 0;
    g.GameState = Play;
    for (int f = 0; f < 6; ++f) g.RunTurn();
}

void PlayResumedRun(FuzzGame& fg) {
    Form1& g = *fg.game;
    // Whatever the profile said, a living player's run is resumed; a dead
    // player's run has ended, and the title offers only a new one.
    Require(g.Resumable == 0 || g.Player.Hp > 0, "a run whose player is dead loads as resumable");
    if (g.Player.Hp == 0) return;
    // Two title frames: nothing held, then the decision on the first entry.
    g.Resumable = 1;
    g.Player.MenuCursor = 0;
    fg.input.script = ScriptedInput::Parse("-\n90\n");
    fg.input.position = 0;
    g.RunTurn();
    g.RunTurn();
    Require(g.GameState == Pause, "the resumed run does not open on the pause menu");
    // The menus over the loaded inventory (the item list, an item's actions,
    // back out), then play frames drawn one in five: running, jumping and
    // attacking. Questions are answered by the cancel presses.
    fg.input.script = ScriptedInput::Parse(
        "-\n90\n-\n40\n40 90\n-\n88\n-\n88\n-\n67\n-\n39\n39 88\n39 90\n37\n37 88 90\n-\n");
    fg.input.position = 0;
    for (int f = 0; f < 11; ++f) g.RunTurn();
    g.FastForward = 1;
    for (int f = 0; f < 24; ++f) g.RunTurn();
    const Long state = g.GameState;
    if (state != Play && state != Pause && state != ItemList && state != ItemAction && state != ItemTarget) {
        return;  // the run has ended
    }
    KillHitHealAndLevelUp(g);
}

}  // namespace

void ClearRound(FuzzGame& fg) {
    std::map<std::string, MemoryFiles::File>& files = fg.files.files;
    for (auto it = files.begin(); it != files.end();) {
        it = it->first == "itable.dat" || it->first == "etable.dat" ? std::next(it) : files.erase(it);
    }
    std::vector<std::string>().swap(fg.display.messages);
}

bool PlayResumedRound(FuzzGame& fg, const uint8_t* profile, size_t size) {
    Form1& g = *fg.game;
    // The same start for every input, so a finding replays alone. The table
    // files stay from the last round when it left them as they were.
    ClearRound(fg);
    for (const char* name : {"itable.dat", "etable.dat"}) {
        const auto it = fg.files.files.find(name);
        if (it == fg.files.files.end() || it->second.behindImage || it->second.bytes != ProgramFile(name)) {
            fg.files.Put(name, ProgramFile(name));
        }
    }
    fg.files.PutBehindImage("sound/stageBgm.wav", profile, size);
    fg.files.Put("save.dat", std::vector<uint8_t>(800, 0));
    fg.system.seed = 1;
    fg.system.reseeds = 0;
    g.FrameCounter = 0;
    g.FastForward = 0;
    g.GameState = Title;
    g.BuildTitleMap();
    g.LoadOrCreateProfile();
    for (const auto& entry : fg.files.files) {
        if (entry.first.find(".bad") != std::string::npos) return false;  // set aside: a new profile
    }
    try {
        PlayResumedRun(fg);
    } catch (const ShutdownSignal&) {
        // An item that suspends the run saves and ends the program; the
        // save below writes the same profile again.
    }
    // Play may stop at any moment with a save: the suspend, say.
    g.SaveProfile();
    return true;
}

std::vector<uint8_t> SavedProfile(FuzzGame& fg) {
    const MemoryFiles::File& file = fg.files.files.at(MemoryFiles::Key("sound/stageBgm.wav"));
    if (file.behindImage) return file.bytes;
    return std::vector<uint8_t>(file.bytes.begin() + static_cast<std::ptrdiff_t>(Form1::kStageWavBytes),
                                file.bytes.end());
}

}  // namespace vemi::fuzz
