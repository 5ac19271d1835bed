// A loaded profile put to use: the start-up's loading, the title frames
// with the loaded player, the suspended run resumed one floor deeper, its
// menus and item list, a few frames of play, then the popups and stat
// changes of a kill, a hit, healing and a level-up, drawn. Slower than the
// plain profile target; it finds values the loader lets through that the
// game cannot handle.
#include "fuzz/fuzz_support.h"

using namespace vemi;
using namespace vemi::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame* fg = [] {
        auto* made = new FuzzGame();
        made->Start();
        return made;
    }();
    Form1& g = *fg->game;
    // The same start for every input, so a finding replays alone.
    fg->files.files.clear();
    fg->display.messages.clear();
    fg->files.Put("itable.dat", ProgramFile("itable.dat"));
    fg->files.Put("etable.dat", ProgramFile("etable.dat"));
    std::vector<uint8_t> file(Form1::kStageWavBytes, 0);
    file.insert(file.end(), data, data + size);
    fg->files.Put("sound/stageBgm.wav", std::move(file));
    fg->files.Put("save.dat", std::vector<uint8_t>(800, 0));
    fg->system.seed = 1;
    fg->system.reseeds = 0;
    g.FrameCounter = 0;
    g.FastForward = 0;
    g.GameState = Title;
    g.BuildTitleMap();
    g.LoadOrCreateProfile();
    for (const auto& entry : fg->files.files) {
        if (entry.first.find(".bad") != std::string::npos) return 0;  // refused: a new profile
    }

    try {
        // Two title frames: nothing held, then the decision on the first entry.
        g.Resumable = 1;
        g.Player.MenuCursor = 0;
        fg->input.script = ScriptedInput::Parse("-\n90\n");
        fg->input.position = 0;
        g.RunTurn();
        g.RunTurn();
        Require(g.GameState == Pause, "the resumed run does not open on the pause menu");
        // The menus over the loaded inventory (the item list, an item's
        // actions, back out), then play frames drawn one in five: running,
        // jumping and attacking. Questions are answered by the cancel presses.
        fg->input.script = ScriptedInput::Parse(
            "-\n90\n-\n40\n40 90\n-\n88\n-\n88\n-\n67\n-\n39\n39 88\n39 90\n37\n37 88 90\n-\n");
        fg->input.position = 0;
        for (int f = 0; f < 11; ++f) g.RunTurn();
        g.FastForward = 1;
        for (int f = 0; f < 24; ++f) g.RunTurn();

        // The loaded numbers through the popups and the stats: a kill's
        // experience, then, for a living player, a hit, healing of both
        // kinds (the second raising the skill-point maximum when full) and a
        // level-up; then frames, each drawn, that move and draw the popups.
        const Long state = g.GameState;
        if (state != Play && state != Pause && state != ItemList && state != ItemAction && state != ItemTarget) {
            return 0;  // the run has ended
        }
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
    } catch (const ShutdownSignal&) {
        // An item that suspends the run ends the program: that is all.
    }
    return 0;
}
