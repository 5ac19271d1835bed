// The monsters' behaviour patterns: each case sets the two bodies (and the
// shots or the map) up, queues the random numbers, runs one think and
// checks the pad, the gaze, the pattern and the number of draws. Every
// other field of both records must come out as it went in.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "creatures/creature_file.h"
#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

// Table-driven tests for RunMonsterAi, one think per case. Run resets the game, applies Baseline,
// the case's pattern and its setup, and seeds the random table. It then builds the expected
// monster from the set-up copy plus the Want fields, runs the think, and checks the pad buttons, X
// and Y, gaze, pattern and draw count one by one. Last it compares the serialized monster and
// player records byte for byte, so any other field that moves fails the case. The barrage test
// instead runs one monster through several thinks and watches only its pattern. kIndex is the
// monster slot every case uses, inside the 200 records Run allocates.
constexpr size_t kIndex = 3;

// Pad values no pattern would choose, so a field a pattern leaves alone
// shows.
constexpr Long kX = 5, kY = 6, kAttack = 7, kJump = 8, kL = 9;
// Starting gaze. Want.gaze defaults to it, so a case that names no gaze asserts the think never
// touched it.
constexpr double kGaze = 123.5;
// Marker in Want meaning "whatever the setup left", for prevAttack and pattern only; Run tests
// against it before overriding the expected record.
constexpr Long kSame = -1;

// The direction of (x, y) seen from (fromX, fromY), 0..360, worked out with
// atan2 rather than the game's own helper.
double Dir(double x, double y, double fromX, double fromY) {
    const double a = std::atan2(y - fromY, x - fromX) * 180 / 3.14159265358979323846;
    // atan2 gives (-180, 180]; adding 360 to the negative half maps the result onto the 0..360
    // range the gaze values use.
    return a < 0 ? a + 360 : a;
}

// Handed to every setup function. Run binds m to Monsters[kIndex] and p to Player, so writes
// through it change the live game state before the think.
struct Scene {
    Form1& game;
    Creature& m;
    Creature& p;
};

// Expected outcome of one think. Every default equals the Baseline sentinel, so designated
// initializers only name what the pattern should change. draws defaults to 0, which asserts that
// no random number was consumed.
struct Want {
    Long x = kX;
    Long y = kY;
    Long attack = kAttack;
    Long jump = kJump;
    Long l = kL;
    Long prevAttack = kSame;  // PrevButtons(DecideAttack) after the think
    double gaze = kGaze;
    Long pattern = kSame;
    Long draws = 0;
};

// setup is a plain function pointer, so the lambdas in the tables must not capture. draws lists
// the values fed to the think in order; a case may list more than it expects to be consumed.
struct Case {
    const char* name;
    Long pattern;
    void (*setup)(Scene&);
    std::vector<double> draws;
    Want want;
};

// Setup for cases that run on the Baseline scene alone.
void Nothing(Scene&) {}

// The monster stands level with the player, 200 pixels to its left (centres
// (208, 308) and (408, 308)), with the player looking right, away from it.
void Baseline(Scene& s) {
    Creature& m = s.m;
    // Only Near == 1 makes the monster think; the no-think test shows both 0 and 2 leave
    // everything alone.
    m.Near = 1;
    m.X = 200;
    m.Y = 300;
    m.Width = 16;
    m.Height = 16;
    m.SpriteSize = 32;
    m.Facing = 1;
    m.EyeOffsetY = 4;
    // Full health. Patterns that gate on wounds (11, 19, 26) change Hp in their setups against
    // this HpMax.
    m.Hp = m.HpMax = 100;
    // Half points. The point gates of patterns 13, 23, 25 and 30 are probed by moving Sp around
    // this SpMax.
    m.Sp = 50;
    m.SpMax = 100;
    // Wind-up length. Cases for 14 and 17 shorten it to 30 to cross the thresholds their names
    // give.
    m.ChargeLength = 100;
    // Step for pattern 22: its cases move the gaze by exactly 5 per think.
    m.GazeTurnSpeed = 5;
    m.GazeAngle = kGaze;
    m.Pad.X = kX;
    m.Pad.Y = kY;
    // The extra values 11 and 12 here, and 13 to 17 below, sit in slots no field check reads. Only
    // the record byte comparison would catch a change to them.
    m.Pad.Buttons = {kAttack, kJump, 11, kL, 12};
    m.Pad.PrevButtons = {0, 13, 14, 15, 16};
    m.Pad.PrevX = 0;
    m.Pad.PrevY = 17;
    m.Level = 4;
    m.Exp = 321;
    Creature& p = s.p;
    p.X = 400;
    p.Y = 300;
    p.Width = 16;
    p.Height = 16;
    // Puts the player's eye at (408, 304) and the monster's at (208, 304); many expected gazes are
    // Dir calls from that monster eye.
    p.EyeOffsetX = 8;
    p.EyeOffsetY = 4;
    p.GazeAngle = 0;
    // With GazeAngle 0 the player looks right, away from the monster at 180. The cone cases probe
    // its edge by turning the gaze to 115 or 120.
    p.ViewCone = 120;
    p.Hp = p.HpMax = 100;
    p.Sp = 50;
    p.SpMax = 100;
}

// Player variants.
void PlayerLooksAtMonster(Scene& s) { s.p.GazeAngle = 180; }
// Centres move to (308, 408) against the monster's (208, 308).
void PlayerLowerRight(Scene& s) {  // 100 right and 100 down: aim 45
    s.p.X = 300;
    s.p.Y = 400;
}
// Monster centre (308, 208) against the player's (408, 308); "gap" here and below is the
// horizontal distance between centres.
void MonsterHighLeft(Scene& s) {  // 100 left and 100 up, gap 100: aim 45
    s.m.X = 300;
    s.m.Y = 200;
}
// Centre (208, 208): 200 left and 100 up, so Dir gives atan2(100, 200), about 26.57, which pattern
// 24 expects rounded to 27.
void MonsterAbove(Scene& s) { s.m.Y = 200; }
void MonsterRightAbove(Scene& s) {  // centres in one column, 100 up: aim 90
    s.m.X = 400;
    s.m.Y = 200;
}
// Centres 208 and 258.
void PlayerNear(Scene& s) { s.p.X = 250; }      // gap 50
// Boxes 200..216 and 210..226 share 6 pixels.
void PlayerOverlaps(Scene& s) { s.p.X = 210; }  // gap 10, boxes overlap
// Nonzero marks the monster as hurt; cases use 3 and 1, and hurt cases expect one or more extra
// jitter draws.
void Hurt(Scene& s) { s.m.HurtTimer = 3; }
// Activates one slot of the player's shot pool with size 8. Callers pick the slot and, where it
// matters, also set PlayerShotFirst.
void ShotAt(Scene& s, size_t slot, double x, double y) {
    Shot& shot = s.game.PlayerShots[slot];
    shot.State = ShotActive;
    shot.X = x;
    shot.Y = y;
    shot.Size = 8;
}

class MonsterAiTest : public GameTest {
protected:
    // 16-pixel cells. Case names such as "within two cells" and the wall positions set with
    // Map.Set are laid out against this size.
    void SetUp() override { game->CellSize = 16; }

    // Runs one case from a clean state, so the order of cases in a table does not matter.
    void Run(const Case& c) {
        // Every failure inside the case is reported with its pattern and name.
        SCOPED_TRACE(::testing::Message() << "pattern " << c.pattern << ": " << c.name);
        // Fresh records for all monsters, so only slot kIndex carries set-up values.
        game->Monsters.assign(200, Creature{});
        game->Player = Creature{};
        // No shot is active unless a setup adds one, and both pool indices start at 0.
        game->PlayerShots.assign(kShotPoolSize, Shot{});
        game->PlayerShotFirst = game->PlayerShotLast = 0;
        game->Map = MapGrid{};
        // Every unseeded draw reads 0.5, so a think that draws more than the case lists still
        // behaves predictably and shows up in the draw count.
        game->RandomTable.assign(100000, 0.5);
        game->RandomIndex = 0;
        // Seeded values fill index 1 onward, while RandomIndex starts at 0. The number of draws a
        // think makes is then read back from RandomIndex.
        for (size_t i = 0; i < c.draws.size(); ++i) game->RandomTable[i + 1] = c.draws[i];
        Scene s{*game, game->Monsters[kIndex], game->Player};
        // Order matters: Baseline first, then the pattern, then the case setup, so a setup can
        // override any Baseline field.
        Baseline(s);
        s.m.AiPattern = c.pattern;
        c.setup(s);

        // Snapshot taken after setup, so setup changes count as inputs that must survive; only the
        // Want fields are then overwritten.
        Creature expected = s.m;
        const Creature player = s.p;
        expected.Pad.X = c.want.x;
        expected.Pad.Y = c.want.y;
        expected.Pad.Buttons[DecideAttack] = c.want.attack;
        expected.Pad.Buttons[CancelJump] = c.want.jump;
        expected.Pad.Buttons[PadL] = c.want.l;
        // PrevButtons[DecideAttack] is expected unchanged unless the case names a value; pattern
        // 23 and 19 cases expect a previous press cleared to 0.
        if (c.want.prevAttack != kSame) expected.Pad.PrevButtons[DecideAttack] = c.want.prevAttack;
        expected.AiPattern = c.want.pattern == kSame ? c.pattern : c.want.pattern;
        expected.GazeAngle = 0;

        game->RunMonsterAi(static_cast<Long>(kIndex));

        const Creature& m = game->Monsters[kIndex];
        EXPECT_EQ(m.Pad.X, c.want.x);
        EXPECT_EQ(m.Pad.Y, c.want.y);
        EXPECT_EQ(m.Pad.Buttons[DecideAttack], c.want.attack);
        EXPECT_EQ(m.Pad.Buttons[CancelJump], c.want.jump);
        EXPECT_EQ(m.Pad.Buttons[PadL], c.want.l);
        EXPECT_EQ(m.Pad.PrevButtons[DecideAttack], expected.Pad.PrevButtons[DecideAttack]);
        EXPECT_NEAR(m.GazeAngle, c.want.gaze, 1e-9);
        EXPECT_EQ(m.AiPattern, expected.AiPattern);
        // Exact count of random numbers consumed, zero included; this pins the order and number of
        // draws each branch makes.
        EXPECT_EQ(game->RandomIndex, c.want.draws);

        // Nothing else of the monster, and nothing of the player, changes.
        Creature rest = m;
        // Matches the zeroed gaze in expected, so a gaze difference is only reported by the
        // EXPECT_NEAR above.
        rest.GazeAngle = 0;
        // Compares the records as AppendCreatureRecord writes them, covering fields the checks
        // above do not name.
        EXPECT_EQ(Bytes(rest), Bytes(expected));
        EXPECT_EQ(Bytes(game->Player), Bytes(player));
    }

    // Serializes one creature into a byte vector so two records can be compared with a single
    // equality.
    static std::vector<uint8_t> Bytes(const Creature& c) {
        std::vector<uint8_t> out;
        AppendCreatureRecord(out, c);
        return out;
    }
};

// clang-format off
const std::vector<Case>& BehaviourCases() {
    // Built once on first call and shared by the behaviour test. The draw lists feed each
    // pattern's thresholds; for example, pattern 1 strikes on 0.2 and not on 0.5.
    static const std::vector<Case> cases = {
        // 1: chases, hops nine times in ten, strikes one think in three when level.
        {"level: no hop, strike", 1, Nothing, {0.05, 0.2}, {.x = 1, .attack = 1, .jump = 0, .gaze = 0, .draws = 2}},
        {"level: hop, no strike", 1, Nothing, {0.5, 0.5}, {.x = 1, .attack = 0, .jump = 1, .gaze = 0, .draws = 2}},
        {"100 above: one draw, attack released", 1, MonsterHighLeft, {0.5},
         {.x = 1, .attack = 0, .jump = 1, .gaze = 45, .draws = 1}},

        // 2: turns to face, steps while the direction changes.
        {"facing away turns, level and apart: strike drawn", 2, [](Scene& s) {
             // Facing left with the player to its right forces the turn. PrevX 1 equals the X the
             // think sets, and this case expects L pressed.
             s.m.Facing = -1;
             s.m.Pad.PrevX = 1;
         }, {0.5, 0.1}, {.x = 1, .attack = 1, .jump = 1, .l = 1, .gaze = 0, .draws = 2}},
        {"facing the player keeps X; hurt jitter", 2, Hurt, {0.7, 0.2, 0.9},
         {.x = 1, .attack = 0, .jump = 0, .l = 0, .gaze = 0, .draws = 3}},
        {"gap 30: attack kept, no strike drawn", 2, [](Scene& s) {
             // Player centre 238, 30 from the monster's 208; the case expects attack left at its
             // sentinel and one draw.
             s.m.Facing = -1;
             s.p.X = 230;
         }, {0.5}, {.x = 1, .jump = 1, .l = 0, .gaze = 0, .draws = 1}},
        {"equal centres turn a right-facing monster left", 2, [](Scene& s) {
             // Both centres at x 208 with the player 200 below, so the gaze is 90 and only facing
             // decides whether X is written.
             s.p.X = 200;
             s.p.Y = 500;
         }, {0.5, 0.5}, {.x = -1, .jump = 1, .l = 0, .gaze = 90, .draws = 1}},
        {"equal centres leave a left-facing monster", 2, [](Scene& s) {
             s.m.Facing = -1;
             s.p.X = 200;
             s.p.Y = 500;
         }, {0.5}, {.x = kX, .jump = 1, .l = 0, .gaze = 90, .draws = 1}},

        // 3: rush direction.
        {"running right at 1 keeps its course past the player", 3, [](Scene& s) {
             // Already moving right with X 1 while the player sits left at centre 108; the case
             // expects X kept at 1.
             s.m.VX = 1;
             s.m.Pad.X = 1;
             s.p.X = 100;
         }, {0.5, 0.5}, {.x = 1, .attack = 0, .jump = 1, .gaze = 180, .draws = 2}},
        {"running left re-aims", 3, [](Scene& s) {
             // Velocity pointing left, unlike the X of 1, so the case expects a re-aim to -1
             // toward the player.
             s.m.VX = -3;
             s.m.Pad.X = 1;
             s.p.X = 100;
         }, {0.2, 0.2}, {.x = -1, .attack = 1, .jump = 0, .gaze = 180, .draws = 2}},
        {"running right with X 0 re-aims", 3, [](Scene& s) {
             // Moving right but with X 0; the case expects the same re-aim as a leftward run.
             s.m.VX = 4;
             s.m.Pad.X = 0;
             s.p.X = 100;
         }, {0.5, 0.5}, {.x = -1, .attack = 0, .jump = 1, .gaze = 180, .draws = 2}},
        {"hurt: jitter draws first", 3, Hurt, {0.3, 0.5, 0.9},
         {.x = -1, .attack = 0, .jump = 1, .gaze = 0, .draws = 3}},

        // 4: skirmish.
        {"player lower: toward, attack kept", 4, PlayerLowerRight, {0.8},
         {.x = 1, .jump = 1, .gaze = 45, .draws = 1}},
        {"far: rare strike", 4, Nothing, {0.02, 0.9}, {.x = 1, .attack = 1, .jump = 0, .gaze = 0, .draws = 2}},
        {"far: no strike", 4, Nothing, {0.5, 0.5}, {.x = 1, .attack = 0, .jump = 1, .gaze = 0, .draws = 2}},
        {"near and overlapping: backs off, strikes", 4, PlayerOverlaps, {0.7, 0.5},
         {.x = -1, .attack = 1, .jump = 1, .gaze = 0, .draws = 2}},
        {"near without overlap: attack kept", 4, PlayerNear, {0.5}, {.x = -1, .jump = 1, .gaze = 0, .draws = 1}},
        {"wall turns it back; running right it hops less", 4, [](Scene& s) {
             // Wall contact flips X to -1, and moving right at 3 the 0.5 draw no longer gives a
             // hop.
             s.m.HitWall = 1;
             s.m.VX = 3;
         }, {0.5, 0.5}, {.x = -1, .attack = 0, .jump = 0, .gaze = 0, .draws = 2}},

        // 5: rushes, keeps away when near, four draws always.
        {"far: reversal releases and turns; the rare press", 5, Nothing, {0.5, 0.5, 0.05, 0.0005},
         {.x = -1, .attack = 1, .jump = 0, .gaze = 0, .draws = 4}},
        {"near: away, hurt jitter, hop one in twenty", 5, [](Scene& s) {
             // Near (gap 50) and hurt together; five draws are expected, one more than the plain
             // pattern 5 case.
             PlayerNear(s);
             Hurt(s);
         }, {0.9, 0.1, 0.01, 0.5, 0.5}, {.x = 1, .attack = 1, .jump = 1, .gaze = 0, .draws = 5}},
        {"near but player lower: stays on course", 5, [](Scene& s) { s.p.X = 250; s.p.Y = 350; },
         {0.9, 0.5, 0.5, 0.5}, {.x = 1, .attack = 0, .jump = 0, .gaze = Dir(258, 358, 208, 308), .draws = 4}},

        // 6: keeps away.
        {"player lower: toward, attack kept", 6, PlayerLowerRight, {0.9}, {.x = 1, .jump = 0, .gaze = 45, .draws = 1}},
        {"overlapping: away, strike drawn", 6, PlayerOverlaps, {0.9, 0.5},
         {.x = -1, .attack = 0, .jump = 1, .gaze = 0, .draws = 2}},
        {"apart and hurt: attack kept, jitter last", 6, Hurt, {0.5, 0.9},
         {.x = 1, .jump = 1, .gaze = 0, .draws = 2}},

        // 7 and 8: random presses; the gaze is never touched.
        {"stands", 7, Nothing, {0.2, 0.7}, {.x = 0, .attack = 1, .jump = 0, .draws = 2}},
        {"wanders right", 8, Nothing, {0.9, 0.7, 0.2}, {.x = 1, .attack = 0, .jump = 1, .draws = 3}},
        {"wanders nowhere", 8, Nothing, {0.5, 0.2, 0.7}, {.x = 0, .attack = 1, .jump = 0, .draws = 3}},

        // 9: turns its gaze by one degree a think, fires when on target.
        {"on target", 9, [](Scene& s) { s.m.GazeAngle = 10; }, {0.5, 0.2},
         {.x = 1, .attack = 1, .jump = 1, .gaze = 9, .draws = 2}},
        {"off target: released, nothing drawn", 9, [](Scene& s) { s.m.GazeAngle = 200; }, {0.05},
         {.x = 1, .attack = 0, .jump = 0, .gaze = 201, .draws = 1}},
        {"target 360 against a gaze near 360: off by the plain difference", 9, [](Scene& s) {
             // Gaze 359.5 and target just under 360; the case expects no strike, and the stored
             // gaze wraps to 0.
             s.m.GazeAngle = 359.5;
             s.p.X = 391;  // 359.7 degrees away: t = 360
             s.p.Y = 299;
         }, {0.5}, {.x = 1, .attack = 0, .jump = 1, .gaze = 0, .draws = 1}},

        // 10: strikes while leaping up at the player.
        {"rising fast below the player's feet", 10, [](Scene& s) { s.m.VY = -5; }, {0.05},
         {.x = 1, .attack = 1, .jump = 0, .gaze = 0, .draws = 1}},
        {"rising at 4 does not strike", 10, [](Scene& s) { s.m.VY = -4; }, {0.5},
         {.x = 1, .attack = 0, .jump = 1, .gaze = 0, .draws = 1}},
        {"above the player's feet does not strike", 10, [](Scene& s) {
             // Monster box 420..436 by 320..336 against the player's 400..416 by 300..316; centres
             // (428, 328) and (408, 308) give an aim of 225.
             s.m.VY = -5;
             s.m.X = 420;
             s.m.Y = 320;
         }, {0.5}, {.x = -1, .attack = 0, .jump = 1, .gaze = Dir(408, 308, 428, 328), .draws = 1}},

        // 11: dormant at full health; gaze from half a cell over its head to
        // the player's feet.
        {"full health: only the strike is drawn", 11, [](Scene& s) { s.p.X = 232; }, {0.1},
         {.attack = 1, .gaze = 45, .draws = 1}},
        {"wounded and near: away, ties right", 11, [](Scene& s) {
             // Player centre 240, 32 right of the monster, which is two 16-pixel cells.
             s.p.X = 232;
             s.m.Hp = 50;
         }, {0.05, 0.5}, {.x = -1, .attack = 0, .jump = 1, .gaze = 45, .draws = 2}},
        {"wounded and far: toward", 11, [](Scene& s) {
             // One point below HpMax already counts as wounded. The monster top moves to 132, 168
             // above the player.
             s.m.Y = 132;
             s.m.Hp = 99;
         }, {0.5, 0.2}, {.x = 1, .attack = 1, .jump = 0, .gaze = 45, .draws = 2}},
        {"wounded, equal centres: away, ties right goes right", 11, [](Scene& s) {
             // Equal centres with the player 100 below; the case expects X 1 for a tie and gaze
             // 90.
             s.p.X = 200;
             s.p.Y = 400;
             s.m.Hp = 50;
         }, {0.5, 0.5}, {.x = 1, .attack = 0, .jump = 0, .gaze = 90, .draws = 2}},

        // 16: level shot along its facing, whatever the player's position.
        {"facing right, not rising: attack kept", 16, [](Scene& s) { s.p.X = 100; }, {0.5},
         {.x = -1, .jump = 1, .gaze = 0, .draws = 1}},
        {"facing left, rising: strike drawn", 16, [](Scene& s) {
             // Facing left and rising at 2; the case expects X 1, a drawn strike and gaze 180.
             s.m.Facing = -1;
             s.m.VY = -2;
         }, {0.2, 0.2}, {.x = 1, .attack = 1, .jump = 0, .gaze = 180, .draws = 2}},

        // 18: random hops; chases while rising.
        {"not rising: random X, eye aim", 18, [](Scene& s) {
             // Eye at (208, 302) against player centre (408, 502): 200 across and 200 down, so 45.
             s.m.EyeOffsetY = 2;
             s.p.Y = 494;
         }, {0.7, 0.2, 0.1}, {.x = -1, .attack = 0, .jump = 1, .gaze = 45, .draws = 3}},
        {"rising: toward", 18, [](Scene& s) {
             // The same geometry while rising at 1; the case expects X toward the player and only
             // two draws.
             s.m.VY = -1;
             s.m.EyeOffsetY = 2;
             s.p.Y = 494;
         }, {0.2, 0.7}, {.x = 1, .attack = 1, .jump = 0, .gaze = 45, .draws = 2}},

        // 22: swivels its gaze by GazeTurnSpeed per think.
        {"level, walking right: turns toward 0", 22, [](Scene& s) { s.m.GazeAngle = 20; }, {0.5, 0.7},
         {.x = 1, .attack = 1, .jump = 1, .gaze = 15, .draws = 2}},
        {"level, walking left: turns toward 180", 22, [](Scene& s) {
             // Player centre 108 to the left; the gaze steps 5 from 170 to 175, toward 180.
             s.m.GazeAngle = 170;
             s.p.X = 100;
         }, {0.1, 0.2}, {.x = -1, .attack = 0, .jump = 0, .gaze = 175, .draws = 2}},
        {"level and hurt: the jitter's direction turns the gaze", 22, [](Scene& s) {
             // Same start as the case above, but hurt. The jitter's X of 1 makes the gaze step the
             // other way, 170 to 165.
             s.m.GazeAngle = 170;
             s.m.HurtTimer = 1;
             s.p.X = 100;
         }, {0.5, 0.7, 0.2, 0.2}, {.x = 1, .attack = 0, .jump = 0, .gaze = 165, .draws = 4}},
        {"100 above and 100 across: turns toward the player, attack kept", 22, [](Scene& s) {
             // Target aim is 45; from 30 one step of 5 gives 35, short of the target.
             MonsterHighLeft(s);
             s.m.GazeAngle = 30;
         }, {0.5}, {.x = 1, .jump = 1, .gaze = 35, .draws = 1}},
        {"above and close, hurt: jitter and a second hop", 22, [](Scene& s) {
             // Centre (358, 258) against (408, 308): 50 across and 50 up, aim 45, reached from 40
             // in one step.
             s.m.X = 350;
             s.m.Y = 250;
             s.m.GazeAngle = 40;
             Hurt(s);
         }, {0.5, 0.2, 0.2, 0.7}, {.x = -1, .attack = 1, .jump = 0, .gaze = 45, .draws = 4}},

        // 23: fires at every think, over the player's head when close.
        {"close, standing: whole degrees over the head", 23, [](Scene& s) { s.m.Pad.PrevButtons[0] = 1; }, {},
         {.attack = 1, .prevAttack = 0, .gaze = 332}},
        {"close, moving: the exact direction", 23, [](Scene& s) { s.m.VX = 0.5; }, {},
         {.attack = 1, .gaze = Dir(408, 200, 208, 308)}},
        {"far, moving: at the player's centre", 23, [](Scene& s) {
             // Player centre 608, 400 away; the case expects the gaze at the player's centre, 0.
             s.m.VX = 0.5;
             s.p.X = 600;
         }, {}, {.attack = 1, .gaze = 0}},
        {"overlapping ahead from above: aim", 23, MonsterRightAbove, {}, {.attack = 1, .gaze = 90}},
        {"overlapping ahead from below: left of the point over the head", 23, [](Scene& s) { s.m.X = 400; },
         {0.2}, {.attack = 1, .gaze = 180, .draws = 1}},
        {"overlapping ahead from below: right of it", 23, [](Scene& s) { s.m.X = 400; }, {0.7},
         {.attack = 1, .gaze = 0, .draws = 1}},
        {"points below a tenth: switches to 25", 23, [](Scene& s) { s.m.Sp = 9.9f; }, {},
         {.attack = 1, .gaze = 332, .pattern = 25}},
        {"points at a tenth as a Single: stays", 23, [](Scene& s) {
             // In double arithmetic 0.7f lies just below 7 / 10, so a double test would count this
             // as below a tenth; the case expects pattern 23 to stay.
             s.m.SpMax = 7;
             s.m.Sp = 0.7f;
         }, {}, {.attack = 1, .gaze = 332}},

        // 25: skirmishes without the wall turn until the points refill.
        {"wall hit does not turn it", 25, [](Scene& s) { s.m.HitWall = 1; }, {0.5, 0.5},
         {.x = 1, .attack = 0, .jump = 1, .gaze = 0, .draws = 2}},
        {"points above max / 1.1: back to 23", 25, [](Scene& s) { s.m.Sp = 91; }, {0.5, 0.5},
         {.x = 1, .attack = 0, .jump = 1, .gaze = 0, .pattern = 23, .draws = 2}},
        {"points at max / 1.1 as a Single: stays", 25, [](Scene& s) {
             // In double, 110 / 1.1 is 99.99999999999999, so 100 would count as above it. In
             // Single, 110 / 1.1 rounds to exactly 100, which is the no-switch result this case
             // expects.
             s.m.SpMax = 110;
             s.m.Sp = 100;
         }, {0.5, 0.5}, {.x = 1, .attack = 0, .jump = 1, .gaze = 0, .draws = 2}},
        {"player lower: attack kept", 25, PlayerLowerRight, {0.5}, {.x = 1, .jump = 1, .gaze = 45, .draws = 1}},

        // 26: attacks only when wounded; gaze at the player's top edge.
        {"player lower, unhurt: attack kept", 26, [](Scene& s) { s.m.Y = 292; }, {0.9},
         {.x = 1, .jump = 0, .gaze = 0, .draws = 1}},
        {"near and wounded: away, attack drawn", 26, [](Scene& s) {
             PlayerNear(s);
             s.m.Hp = 66;
         }, {0.5, 0.7}, {.x = -1, .attack = 1, .jump = 1, .gaze = Dir(258, 300, 208, 308), .draws = 2}},
        {"near at two thirds: attack kept", 26, [](Scene& s) {
             PlayerNear(s);
             s.m.Hp = 67;
         }, {0.5}, {.x = -1, .jump = 1, .gaze = Dir(258, 300, 208, 308), .draws = 1}},

        // 27: backs off and fires backwards when near.
        {"far: toward and at the player", 27, Nothing, {0.7, 0.5},
         {.x = 1, .attack = 1, .jump = 1, .gaze = Dir(408, 300, 208, 304), .draws = 2}},
        {"near: away, backwards in whole degrees, released", 27, PlayerNear, {0.9},
         {.x = -1, .attack = 0, .jump = 0, .gaze = 175, .draws = 1}},

        // 29: runs to the point beside the player its input points to.
        {"player's X 0: its centre", 29, Nothing, {}, {.x = 1, .jump = 0}},
        {"beside on the left, under it: hop and turn", 29, [](Scene& s) {
             // The player's input points left, its centre is 218 and the monster is 10 lower; the
             // case expects a hop from the 0.7 draw.
             s.p.Pad.X = -1;
             s.p.X = 210;
             s.m.Y = 310;
         }, {0.7}, {.x = 1, .jump = 1, .draws = 1}},
        {"hurt against a wall", 29, [](Scene& s) {
             // Hurt and against a wall; the case expects a jitter draw ahead of the wall hop draw.
             Hurt(s);
             s.m.HitWall = 1;
         }, {0.2, 0.85}, {.x = -1, .jump = 1, .draws = 2}},
        {"against a wall: hops nine in ten", 29, [](Scene& s) { s.m.HitWall = 1; }, {0.95},
         {.x = 1, .jump = 0, .draws = 1}},

        // 30: presses only with full points.
        {"full", 30, [](Scene& s) { s.m.Sp = 100; }, {0.7}, {.attack = 1, .draws = 1}},
        {"a hair below full: nothing", 30, [](Scene& s) { s.m.Sp = 99.99f; }, {}, {}},

        // 33: rushes, strikes at close quarters.
        {"far: reverses, attack kept", 33, Nothing, {0.01, 0.05}, {.x = -1, .jump = 1, .gaze = 0, .draws = 2}},
        {"close and hurt: strike drawn", 33, [](Scene& s) {
             // Centres (228, 318) and (208, 308) are close. Hurt adds draws, four in all.
             s.p.X = 220;
             s.p.Y = 310;
             Hurt(s);
         }, {0.2, 0.5, 0.5, 0.7}, {.x = -1, .attack = 1, .jump = 0, .gaze = Dir(228, 318, 208, 308), .draws = 4}},
    };
    return cases;
}

const std::vector<Case>& SightCases() {
    // Built once on first call and shared by the sight, shot and terrain test; each Run resets
    // state before a case.
    static const std::vector<Case> cases = {
        // 12: flees the player's view cone, closes in unseen.
        {"above and apart: hop drawn, toggle", 12, MonsterAbove, {0.7, 0.5},
         {.x = 1, .attack = 1, .jump = 1, .gaze = Dir(408, 308, 208, 208), .draws = 2}},
        {"above, right over it: nothing drawn in step 1; random X", 12, MonsterRightAbove, {0.1, 0.9},
         {.x = 1, .gaze = 90, .draws = 2}},
        {"unseen: hops, attack kept", 12, Nothing, {0.5, 0.5}, {.x = 1, .jump = 1, .gaze = 0, .draws = 2}},
        {"unseen, no hop: toggles", 12, [](Scene& s) { s.m.Pad.PrevButtons[0] = 1; }, {0.1, 0.5},
         {.x = 1, .attack = 0, .jump = 0, .gaze = 0, .draws = 2}},
        {"seen and far: away, random X, hop", 12, PlayerLooksAtMonster, {0.5, 0.7, 0.5},
         {.x = 0, .jump = 1, .gaze = 0, .draws = 3}},
        {"seen and near: away, no random X", 12, [](Scene& s) {
             // Seen and within 50; the case expects only two draws, with no random X.
             PlayerLooksAtMonster(s);
             PlayerNear(s);
         }, {0.9, 0.5}, {.x = -1, .jump = 0, .gaze = 0, .draws = 2}},
        {"63 degrees off the gaze is outside the half cone", 12, [](Scene& s) { s.p.GazeAngle = 115; }, {0.5, 0.5},
         {.x = 1, .jump = 1, .gaze = 0, .draws = 2}},

        // 13: as 12, the attack from the points gate.
        {"above and apart: hop drawn, attack kept", 13, MonsterAbove, {0.7},
         {.x = 1, .jump = 1, .gaze = Dir(408, 308, 208, 208), .draws = 1}},
        {"above, within two cells: toggles", 13, MonsterRightAbove, {}, {.x = -1, .attack = 1, .gaze = 90}},
        {"unseen: hop drawn, no toggle", 13, Nothing, {0.1}, {.x = 1, .jump = 0, .gaze = 0, .draws = 1}},
        {"seen and far: away, random X, hop", 13, PlayerLooksAtMonster, {0.9, 0.7},
         {.x = 1, .jump = 1, .gaze = 0, .draws = 2}},
        {"points above 95%: toggles", 13, [](Scene& s) {
             // 95.5 is above 95% of 100. With a previous press of 1, the toggle releases to 0.
             s.m.Sp = 95.5f;
             s.m.Pad.PrevButtons[0] = 1;
         }, {0.5}, {.x = 1, .attack = 0, .jump = 1, .gaze = 0, .draws = 1}},
        {"points at 95% as a Single: kept", 13, [](Scene& s) {
             // 95% of 7 is 6.65; held as the Single 6.65f, the case expects no toggle.
             s.m.SpMax = 7;
             s.m.Sp = 6.65f;
         }, {0.5}, {.x = 1, .jump = 1, .gaze = 0, .draws = 1}},
        {"wall hit: toggles", 13, [](Scene& s) { s.m.HitWall = 1; }, {0.5},
         {.x = 1, .attack = 1, .jump = 1, .gaze = 0, .draws = 1}},
        {"hurt: toggles", 13, [](Scene& s) { s.m.HurtTimer = 1; }, {0.5},
         {.x = 1, .attack = 1, .jump = 1, .gaze = 0, .draws = 1}},
        {"weak and seen: toggles and presses on", 13, [](Scene& s) {
             // Hp 33 with the player seen; the case expects a toggle and a press on toward the
             // player.
             PlayerLooksAtMonster(s);
             s.m.Hp = 33;
         }, {0.5, 0.7}, {.x = 1, .attack = 1, .jump = 1, .gaze = 0, .draws = 2}},
        {"weak and seen, player at full points: flees", 13, [](Scene& s) {
             // The same scene with the player's points full; X becomes 0 in place of the press on.
             PlayerLooksAtMonster(s);
             s.m.Hp = 33;
             s.p.Sp = 100;
         }, {0.5, 0.7}, {.x = 0, .attack = 1, .jump = 1, .gaze = 0, .draws = 2}},

        // 14: mirrors the player while seen; the gaze is never touched.
        {"seen: mirrors X and copies the jump button", 14, [](Scene& s) {
             // Player input 1 is mirrored to -1 and its jump button is copied; no draws are
             // expected.
             PlayerLooksAtMonster(s);
             s.p.Pad.X = 1;
             s.p.Pad.Buttons[CancelJump] = 1;
         }, {}, {.x = -1, .attack = 1, .jump = 1}},
        {"63 degrees off the gaze is inside its wider cone", 14, [](Scene& s) {
             // The 115 gaze that is outside pattern 12's cone is inside this one. The previous
             // press of 1 toggles to 0.
             s.p.GazeAngle = 115;
             s.m.Pad.PrevButtons[0] = 1;
         }, {}, {.x = 0, .attack = 0, .jump = 0}},
        {"seen from the unmirrored eye of a player facing left", 14, [](Scene& s) {
             // Eye x is 400 + 2 = 402, exactly the monster's centre column at x 402, straight
             // below (gaze 90). With a 1.8-degree cone only the offset added as is, not mirrored
             // for Facing -1, sees the monster.
             s.p.Facing = -1;
             s.p.EyeOffsetX = 2;
             s.p.GazeAngle = 90;
             s.p.ViewCone = 1.8;
             s.p.Pad.X = -1;
             s.m.X = 394;
             s.m.Y = 500;
         }, {}, {.x = 1, .attack = 1, .jump = 0}},
        {"unseen above and apart: toward, hop drawn", 14, MonsterAbove, {0.7}, {.x = 1, .attack = 1, .jump = 1, .draws = 1}},
        {"unseen above within two cells: jump kept", 14, [](Scene& s) {
             // Monster centre 388 against 408: 20 apart, within two cells, so the jump button
             // keeps its sentinel.
             s.m.X = 380;
             s.m.Y = 200;
         }, {}, {.x = 1, .attack = 1}},
        {"unseen level and far: random X, hop drawn", 14, [](Scene& s) { s.m.Pad.PrevButtons[0] = 1; }, {0.1, 0.9},
         {.x = -1, .attack = 0, .jump = 0, .draws = 2}},
        {"unseen level and near, hurt: X kept, then jitter", 14, [](Scene& s) {
             // Near and hurt; X is kept, then the jitter draw follows.
             PlayerNear(s);
             Hurt(s);
         }, {0.5, 0.7}, {.x = 1, .attack = 1, .jump = 1, .draws = 2}},
        {"wind-up shorter than 40: closes in even when idle", 14, [](Scene& s) {
             // Wind-up 30 with a seen, moving player; the case expects X 1 toward it with no
             // draws.
             PlayerLooksAtMonster(s);
             s.p.Pad.X = 1;
             s.m.ChargeLength = 30;
         }, {}, {.x = 1, .attack = 1, .jump = 0}},

        // 15: strikes unseen while the player stands still.
        {"unseen, player still: strikes; L held on no change", 15, [](Scene& s) {
             // Facing left and PrevX 1, as in pattern 2; this case also expects L pressed when X
             // does not change.
             s.m.Facing = -1;
             s.m.Pad.PrevX = 1;
         }, {0.7}, {.x = 1, .attack = 1, .jump = 1, .l = 1, .gaze = Dir(408, 308, 208, 304), .draws = 1}},
        {"seen: no strike", 15, [](Scene& s) {
             // Seen, so no strike; the one draw is still consumed.
             s.m.Facing = -1;
             PlayerLooksAtMonster(s);
         }, {0.2}, {.x = 1, .attack = 0, .jump = 0, .l = 0, .gaze = Dir(408, 308, 208, 304), .draws = 1}},
        {"unseen, player moving at 2: no strike", 15, [](Scene& s) {
             // Unseen but moving at 2, which the case expects to block the strike.
             s.m.Facing = -1;
             s.p.VY = -2;
         }, {0.2}, {.x = 1, .attack = 0, .jump = 0, .l = 0, .gaze = Dir(408, 308, 208, 304), .draws = 1}},
        {"hurt: jitter, then the attack drawn over the test", 15, Hurt, {0.2, 0.7, 0.7},
         {.x = -1, .attack = 1, .jump = 1, .l = 0, .gaze = Dir(408, 308, 208, 304), .draws = 3}},

        // 17: positions itself during its wind-up.
        {"wind-up, under the player: stands; close, strike drawn", 17, [](Scene& s) {
             // Winding up at 70 of 100; the gaze comes from the eye at (368, 304).
             s.m.Charge = 70;
             s.m.X = 360;
         }, {0.7, 0.2}, {.x = 0, .attack = 1, .jump = 1, .gaze = Dir(408, 308, 368, 304), .draws = 2}},
        {"wind-up, apart: toward", 17, [](Scene& s) { s.m.Charge = 70; }, {0.2, 0.7},
         {.x = 1, .attack = 0, .jump = 0, .gaze = Dir(408, 308, 208, 304), .draws = 2}},
        {"wind-up shorter than 35 holds when idle", 17, [](Scene& s) { s.m.ChargeLength = 30; }, {0.2, 0.7},
         {.x = 1, .attack = 0, .jump = 0, .gaze = Dir(408, 308, 208, 304), .draws = 2}},
        {"no wind-up, under the player: away, ties right", 17, [](Scene& s) {
             // No wind-up, 10 lower, eye (368, 314); the case expects a tie to move X to -1.
             s.m.X = 360;
             s.m.Y = 310;
         }, {0.7, 0.2}, {.x = -1, .attack = 1, .jump = 1, .gaze = Dir(408, 308, 368, 314), .draws = 2}},
        {"no wind-up, apart and far: stands, released", 17, [](Scene& s) { s.p.X = 600; }, {},
         {.x = 0, .attack = 0, .gaze = Dir(608, 308, 208, 304)}},
        {"edges touching are not under it; hurt", 17, [](Scene& s) {
             // Eight pixels left of the 360 position; the case treats this as edges touching and
             // not under the player, and hurt adds a third draw.
             s.m.X = 352;
             s.m.Y = 310;
             Hurt(s);
         }, {0.7, 0.2, 0.7}, {.x = 1, .attack = 0, .jump = 0, .gaze = Dir(408, 308, 360, 314), .draws = 3}},

        // 19: fires into the player's view while healthy, out of it wounded.
        {"healthy and seen: forced press only", 19, [](Scene& s) {
             // Hp 200 is above HpMax. The forced press also clears the previous press, hence
             // prevAttack 0.
             s.m.Hp = 200;
             s.m.Pad.PrevButtons[0] = 1;
             PlayerLooksAtMonster(s);
         }, {}, {.attack = 1, .prevAttack = 0}},
        {"healthy and unseen: hop, toward", 19, [](Scene& s) { s.m.Hp = 200; }, {0.7}, {.x = 1, .jump = 1, .draws = 1}},
        {"healthy, unseen, under the player: X kept", 19, [](Scene& s) {
             // The case expects the pad X sentinel kept and one jump draw.
             s.m.Hp = 200;
             s.m.X = 360;
         }, {0.2}, {.jump = 0, .draws = 1}},
        {"healthy at exactly half the cone: not seen", 19, [](Scene& s) {
             s.m.Hp = 200;
             s.p.GazeAngle = 120;
         }, {0.7}, {.x = 1, .jump = 1, .draws = 1}},
        {"at 150 and unseen: forced press", 19, [](Scene& s) { s.m.Hp = 150; }, {}, {.attack = 1}},
        {"at 150 and seen, under the player: away, ties right", 19, [](Scene& s) {
             // Seen while under the player at Hp 150; the case expects a tie to move X to -1.
             s.m.Hp = 150;
             s.m.X = 360;
             PlayerLooksAtMonster(s);
         }, {0.7}, {.x = -1, .jump = 1, .draws = 1}},
        {"at 150, exactly half the cone is seen; rising: toward", 19, [](Scene& s) {
             s.m.Hp = 150;
             s.m.X = 360;
             s.m.VY = -1;
             s.p.GazeAngle = 120;
         }, {0.2}, {.x = 1, .jump = 0, .draws = 1}},

        // 20: fires when the player's shot comes near; the gaze is never touched.
        {"no shot", 20, Nothing, {0.1}, {.x = 1, .attack = 0, .jump = 0, .draws = 1}},
        {"shot 36 pixels away", 20, [](Scene& s) { ShotAt(s, 0, 240, 300); }, {0.5},
         {.x = 1, .attack = 1, .jump = 1, .draws = 1}},
        {"shot exactly 100 pixels away", 20, [](Scene& s) { ShotAt(s, 0, 304, 304); }, {0.5},
         {.x = 1, .attack = 0, .jump = 1, .draws = 1}},
        {"a shot in another slot is ignored", 20, [](Scene& s) {
             ShotAt(s, 5, 240, 300);
             s.game.PlayerShotFirst = 5;
         }, {0.5}, {.x = 1, .attack = 0, .jump = 1, .draws = 1}},
        {"hurt: jitter and a second hop", 20, Hurt, {0.5, 0.2, 0.7}, {.x = -1, .attack = 0, .jump = 1, .draws = 3}},

        // 21: fires while falling with open space over its head; the gaze is
        // never touched.
        {"falling, open above: forced press", 21, [](Scene& s) { s.m.VY = 2; }, {0.7},
         {.x = 0, .attack = 1, .jump = 1, .draws = 1}},
        {"falling under a wall: attack kept", 21, [](Scene& s) {
             // Wall in the map above the monster; the case expects no forced press.
             s.m.VY = 2;
             s.game.Map.Set(0, 13, 16, MapTile::Wall);
         }, {0.2}, {.x = 0, .jump = 0, .draws = 1}},
        {"falling at 1: attack kept", 21, [](Scene& s) { s.m.VY = 1; }, {0.7}, {.x = 0, .jump = 1, .draws = 1}},
        {"player just ahead: released", 21, [](Scene& s) {
             // Player box 214..230 moving left at 2, just ahead of the monster's 200..216; the
             // case expects a release.
             s.m.VY = 2;
             s.p.X = 214;
             s.p.VX = -2;
         }, {0.7}, {.x = 0, .attack = 0, .jump = 1, .draws = 1}},
        {"probe above the map counts as wall", 21, [](Scene& s) {
             // Monster top at 10, so the probe over its head falls outside the map, and the case
             // expects that to act as wall.
             s.m.VY = 2;
             s.m.Y = 10;
             s.p.Y = 10;
         }, {0.7}, {.x = 0, .jump = 1, .draws = 1}},
        {"probe just under the top edge reads row 0", 21, [](Scene& s) {
             // Top at 20; the probe stays inside row 0, which is open, so the forced press
             // happens.
             s.m.VY = 2;
             s.m.Y = 20;
             s.p.Y = 20;
         }, {0.7}, {.x = 0, .attack = 1, .jump = 1, .draws = 1}},
        {"hurt: jitter", 21, [](Scene& s) {
             // Falling and hurt; the case expects the jitter to add a draw and set X 1.
             s.m.VY = 2;
             Hurt(s);
         }, {0.7, 0.2}, {.x = 1, .attack = 1, .jump = 0, .draws = 2}},

        // 24: as 12, diving from right above and dodging shots.
        {"right above: dives", 24, MonsterRightAbove, {0.5}, {.x = -1, .y = 1, .attack = 1, .gaze = 90, .draws = 1}},
        {"above and apart: hop, toggle", 24, [](Scene& s) {
             // Aim 26.57 from MonsterAbove is stored rounded as 27. The earlier press of 1 toggles
             // to 0.
             MonsterAbove(s);
             s.m.Pad.PrevButtons[0] = 1;
         }, {0.7, 0.5}, {.x = 1, .y = 0, .attack = 0, .jump = 1, .gaze = 27, .draws = 2}},
        {"unseen, no hop: toggles; random X", 24, Nothing, {0.1, 0.1, 0.9},
         {.x = 1, .y = 0, .attack = 1, .jump = 0, .gaze = 0, .draws = 3}},
        {"seen and far: away, random X, hop", 24, PlayerLooksAtMonster, {0.5, 0.7, 0.5},
         {.x = 0, .y = 0, .jump = 1, .gaze = 0, .draws = 3}},
        {"shot near: dodges away from it", 24, [](Scene& s) { ShotAt(s, 0, 240, 300); }, {0.5, 0.5, 0.7},
         {.x = -1, .y = 0, .attack = 1, .jump = 1, .gaze = 0, .draws = 3}},
        {"shot near on the left of the monster: dodges right", 24, [](Scene& s) {
             // Player to the left at centre 108, looking 180; the shot at (160, 300) is left of
             // the monster, so the case expects a dodge to X 1.
             s.p.X = 100;
             s.p.GazeAngle = 180;
             ShotAt(s, 0, 160, 300);
         }, {0.5, 0.5, 0.2}, {.x = 1, .y = 0, .attack = 0, .jump = 1, .gaze = 180, .draws = 3}},
        {"aim at 359.7 rounds to 0", 24, [](Scene& s) {
             // Player centre (399, 307) against (208, 308): atan2(-1, 191) is about -0.3, i.e.
             // 359.7, and the case expects the stored gaze 0.
             s.p.X = 391;
             s.p.Y = 299;
         }, {0.5, 0.5}, {.x = 1, .y = 0, .jump = 1, .gaze = 0, .draws = 2}},

        // 28: keeps its distance, fires when no wall is between.
        {"line clear, near: away, ties right", 28, Nothing, {0.7, 0.2},
         {.x = -1, .attack = 1, .jump = 0, .l = 0, .gaze = Dir(408, 308, 208, 304), .draws = 2}},
        {"far, line blocked at half way: released", 28, [](Scene& s) {
             // Player centre 508; the wall is placed for the case named "half way" along the line
             // from the monster.
             s.p.X = 500;
             s.game.Map.Set(0, 21, 18, MapTile::Wall);
         }, {0.3}, {.x = 1, .attack = 0, .jump = 0, .l = 0, .gaze = Dir(508, 308, 208, 304), .draws = 1}},
        {"wall at its own corner: blocked; hops three in five", 28, [](Scene& s) {
             // A wall at the monster's own corner already blocks the line; the case expects the
             // attack released.
             s.game.Map.Set(0, 12, 18, MapTile::Wall);
         }, {0.5}, {.x = -1, .attack = 0, .jump = 1, .l = 0, .gaze = Dir(408, 308, 208, 304), .draws = 1}},
        {"wall beyond the last point: clear", 28, [](Scene& s) {
             // A wall past the line's last point leaves it clear, so the strike is drawn.
             s.game.Map.Set(0, 25, 18, MapTile::Wall);
         }, {0.2, 0.7}, {.x = -1, .attack = 0, .jump = 1, .l = 0, .gaze = Dir(408, 308, 208, 304), .draws = 2}},
        {"points off the map's left edge: blocked", 28, [](Scene& s) {
             // Width 64 puts the monster centre at 32 with the player centre at 8. The case
             // expects line points left of the map to count as blocked.
             s.m.X = 0;
             s.m.Width = 64;
             s.p.X = 0;
         }, {0.5}, {.x = 1, .attack = 0, .jump = 1, .l = 0, .gaze = Dir(8, 308, 32, 304), .draws = 1}},
        {"winding up: toward; L on no change; hurt jitter last", 28, [](Scene& s) {
             // Charge 5 counts as winding up; PrevX 1 again expects L, and the jitter draw comes
             // last.
             s.m.Charge = 5;
             s.m.Pad.PrevX = 1;
             Hurt(s);
         }, {0.7, 0.7, 0.2}, {.x = -1, .attack = 1, .jump = 1, .l = 1, .gaze = Dir(408, 308, 208, 304), .draws = 3}},

        // 31: as 13, diving from above and dodging shots.
        {"above and apart: hop, attack kept", 31, MonsterAbove, {0.7},
         {.x = 1, .y = 0, .jump = 1, .gaze = Dir(408, 308, 208, 208), .draws = 1}},
        {"above within two cells: toggle and down", 31, MonsterRightAbove, {}, {.x = -1, .y = 1, .attack = 1, .gaze = 90}},
        {"unseen, shot at the first slot: dodges", 31, [](Scene& s) {
             // The shot sits in the slot PlayerShotFirst names, so the case expects a dodge.
             ShotAt(s, 2, 240, 300);
             s.game.PlayerShotFirst = 2;
         }, {0.1, 0.2}, {.x = -1, .y = 0, .attack = 0, .jump = 0, .gaze = 0, .draws = 2}},
        {"unseen, first slot free: no dodge", 31, [](Scene& s) {
             // The shot in slot 0 is not at PlayerShotFirst 2; the case expects no dodge.
             ShotAt(s, 0, 240, 300);
             s.game.PlayerShotFirst = 2;
         }, {0.5}, {.x = 1, .y = 0, .jump = 1, .gaze = 0, .draws = 1}},
        {"seen and far: away, random X, hop", 31, PlayerLooksAtMonster, {0.9, 0.7},
         {.x = 1, .y = 0, .jump = 1, .gaze = 0, .draws = 2}},

        // 32: as 24, the jump rule last, aiming straight up or down.
        {"dive: aims down", 32, MonsterRightAbove, {0.5, 0.9}, {.x = -1, .y = 1, .attack = 1, .jump = 0, .gaze = 90, .draws = 2}},
        {"unseen: the jump rule replaces the hop; aims up", 32, Nothing, {0.1, 0.5, 0.5},
         {.x = 1, .y = 0, .attack = 1, .jump = 1, .gaze = 270, .draws = 3}},
        {"shot near: dodges, aims up", 32, [](Scene& s) { ShotAt(s, 0, 240, 300); }, {0.5, 0.5, 0.2, 0.9},
         {.x = -1, .y = 0, .attack = 0, .jump = 0, .gaze = 270, .draws = 4}},
    };
    return cases;
}
// clang-format on

TEST_F(MonsterAiTest, BehaviourPatternsSetPadGazeAndPatternWithTheirDraws) {
    // Each Run carries its own scoped trace, so a failure names the pattern and the case within
    // the one test.
    for (const Case& c : BehaviourCases()) Run(c);
}

TEST_F(MonsterAiTest, SightShotAndTerrainPatternsSetPadGazeAndPatternWithTheirDraws) {
    for (const Case& c : SightCases()) Run(c);
}

// A monster far from the player, or with a pattern that has no row, leaves
// its pad, its gaze and the random index alone.
TEST_F(MonsterAiTest, NoThinkWhenNotNearOrWithoutAPattern) {
    // Default Want keeps every sentinel and zero draws, asserting nothing at all is written.
    // Pattern 34 and the non-positive patterns have no behaviour row.
    const std::vector<Case> cases = {
        {"not near", 1, [](Scene& s) { s.m.Near = 0; }, {}, {}},
        {"near 2 is not near", 3, [](Scene& s) { s.m.Near = 2; }, {}, {}},
        {"pattern 0", 0, Nothing, {}, {}},
        {"pattern 34", 34, Nothing, {}, {}},
        {"pattern -1", -1, Nothing, {}, {}},
    };
    for (const Case& c : cases) Run(c);
}

// Pattern 23 fires until its points run low, 25 recovers, then 23 resumes.
TEST_F(MonsterAiTest, BarrageFireAndRecoverSwitchEachOther) {
    // No Run here: state carries across steps, RandomIndex is never reset, and only the pattern is
    // checked.
    game->RandomTable.assign(100000, 0.5);
    Creature& m = game->Monsters[kIndex];
    Scene s{*game, m, game->Player};
    Baseline(s);
    m.AiPattern = 23;
    // Worked path at SpMax 100: 50 stays 23; 9 is below a tenth (10), so 25; 50 stays 25; 90.9 is
    // under 100 / 1.1 = 90.909, so still 25. Then 91 is above it, back to 23, and 10 equals a
    // tenth, so 23 stays.
    const std::vector<std::pair<Single, Long>> steps = {{50, 23}, {9, 25}, {50, 25}, {90.9f, 25}, {91, 23}, {10, 23}};
    for (const auto& [sp, pattern] : steps) {
        m.Sp = sp;
        // Each call is one think on the same record, so the pattern set by one step is the input
        // to the next.
        game->RunMonsterAi(static_cast<Long>(kIndex));
        EXPECT_EQ(m.AiPattern, pattern) << "Sp " << sp;
    }
}

}  // namespace
}  // namespace vemi::testing
