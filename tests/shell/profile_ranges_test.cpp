// What a loaded profile may hold: a value just outside its range is set
// aside like a cut file, the edge inside it loads. The good profile is one
// a run leaves: a player made and saved.
#include <cmath>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "data/item_codes.h"
#include "tests/support/game_fixture.h"
#include "tests/support/file_bytes.h"

namespace vemi::testing {
namespace {

// The extremes of Long, for values no play reaches.
constexpr Long kLongMax = std::numeric_limits<Long>::max();
constexpr Long kLongMin = std::numeric_limits<Long>::min();

class ProfileRangesTest : public GameTest {
protected:
    // The good profile is a just-made player saved by the game itself.
    void SetUp() override {
        Start();
        // CreatePlayer(1, 0) is the player every case starts from; the species, body and inventory
        // cases edit fields relative to it.
        game->CreatePlayer(1, 0);
        // ASSERT stops the test before good would be read from a failed save.
        ASSERT_TRUE(game->SaveProfile());
        // good holds the whole file, so each case can restore it byte for byte.
        good = ReadFileBytes(Wav());
    }

    // The file the profile is saved to and loaded from.
    std::string Wav() const { return Path("sound/stageBgm.wav"); }

    // The good profile changed by change and saved: does it load again?
    bool LoadsAfter(void (*change)(Form1&)) {
        // Restoring the good bytes first keeps every case independent of the ones before it;
        // edited must load them, so the change is made to a loaded profile rather than a fresh
        // game.
        WriteBytes(Wav(), good);
        EXPECT_TRUE(edited.LoadProfile());
        // change may set fields to values play never sets, such as Facing 0 or MoveState 3.
        change(edited);
        // The file is rebuilt by hand: the stage WAV image edited holds, followed by its encoded
        // profile, so the changed values are what the loader reads.
        std::vector<uint8_t> file = edited.StageWavImage;
        const std::vector<uint8_t> profile = edited.EncodeProfile();
        file.insert(file.end(), profile.begin(), profile.end());
        WriteBytes(Wav(), file);
        // Cleared so the count below sees only this load's messages.
        hp->display.messages.clear();
        // A second Form1 does the load, so nothing edited holds in memory can make it pass.
        const bool loads = loaded.LoadProfile();
        // A refusal is told, and only a refusal.
        EXPECT_EQ(hp->display.messages.size(), loads ? 0u : 1u);
        // A wrong message count fails on its own; the result still goes back for the caller to
        // compare with the case.
        return loads;
    }

    // Both games share the fixture's platform, and so the same files and display.
    Form1 edited{hp->platform};
    // loaded is reused across cases; each case's answer comes from its own LoadProfile call.
    Form1 loaded{hp->platform};
    // Bytes of the file as SaveProfile left it in SetUp.
    std::vector<uint8_t> good;
};

// One edit of the good profile and whether the loader must accept it afterwards.
struct Case {
    const char* what;
    void (*change)(Form1&);
    // True for the edge inside a range, false for a value just outside it or one the game never
    // keeps.
    bool loads;
};

// Creature fields by the shortest path.
Creature& P(Form1& g) { return g.Player; }

// Values that overflowed in play once loaded, and others the game never
// keeps; each beside the edge that loads.
const Case kPlayerCases[] = {
    {"level 2147483647", [](Form1& g) { P(g).Level = kLongMax; }, false},
    {"level 1000001", [](Form1& g) { P(g).Level = 1000001; }, false},
    {"level 1000000", [](Form1& g) { P(g).Level = 1000000; }, true},
    {"level -1", [](Form1& g) { P(g).Level = -1; }, false},
    {"hp -2147483563", [](Form1& g) { P(g).Hp = -2147483563; }, false},
    {"hp -1", [](Form1& g) { P(g).Hp = -1; }, false},
    {"hp above its maximum", [](Form1& g) { P(g).Hp = P(g).HpMax + 1; }, false},
    {"dead, hp 0", [](Form1& g) { P(g).Hp = 0; }, true},
    {"hp maximum 0", [](Form1& g) { P(g).HpMax = P(g).Hp = 0; }, false},
    {"hp maximum 100000000", [](Form1& g) { P(g).HpMax = P(g).Hp = 100000000; }, true},
    {"hp maximum 100000001", [](Form1& g) { P(g).HpMax = P(g).Hp = 100000001; }, false},
    {"sp above its maximum", [](Form1& g) { P(g).Sp = static_cast<Single>(P(g).SpMax + 1); }, false},
    {"sp -1", [](Form1& g) { P(g).Sp = -1; }, false},
    {"sp not a number", [](Form1& g) { P(g).Sp = std::numeric_limits<Single>::quiet_NaN(); }, false},
    {"sp 0", [](Form1& g) { P(g).Sp = 0; }, true},
    // Kills by shots still flying after a death go on adding experience,
    // and the death notice saves it.
    {"dead with experience 5000", [](Form1& g) { P(g).Hp = 0, P(g).Exp = 5000; }, true},
    {"experience 100000000", [](Form1& g) { P(g).Exp = 100000000; }, true},
    {"experience 100000001", [](Form1& g) { P(g).Exp = 100000001; }, false},
    {"experience -1", [](Form1& g) { P(g).Exp = -1; }, false},
    {"attack 10000000", [](Form1& g) { P(g).Attack = 10000000; }, true},
    {"attack 10000001", [](Form1& g) { P(g).Attack = 10000001; }, false},
    {"special power 10000001", [](Form1& g) { P(g).SpecialPower = 10000001; }, false},
    {"guard -1", [](Form1& g) { P(g).Guard = -1; }, false},
    {"sp cost 10000001", [](Form1& g) { P(g).SpCost = 10000001; }, false},
    {"sp bonus 100000001", [](Form1& g) { P(g).SpMaxBonus = 100000001; }, false},
    {"stomp combo 10", [](Form1& g) { P(g).StompCombo = 10; }, true},
    {"stomp combo 11", [](Form1& g) { P(g).StompCombo = 11; }, false},
    // A dash upward just before a death leaves the fall frames below 0.
    {"fall frames -10000000", [](Form1& g) { P(g).FallFrames = -10000000; }, true},
    {"fall frames 10000001", [](Form1& g) { P(g).FallFrames = 10000001; }, false},
    {"hurt timer 1000001", [](Form1& g) { P(g).HurtTimer = 1000001; }, false},
    {"attack cooldown -1", [](Form1& g) { P(g).AttackCooldown = -1; }, false},
    {"held L and R 10000", [](Form1& g) { P(g).LrHoldFrames = 10000; }, true},
    {"held L and R 10001", [](Form1& g) { P(g).LrHoldFrames = 10001; }, false},
    {"move state 3", [](Form1& g) { P(g).MoveState = 3; }, false},
    {"facing 0", [](Form1& g) { P(g).Facing = 0; }, false},
    {"facing left", [](Form1& g) { P(g).Facing = -1; }, true},
    {"draw counter 8", [](Form1& g) { P(g).DrawCounter = 8; }, false},
    {"on ground 2", [](Form1& g) { P(g).OnGround = 2; }, false},
    {"throw armed 2", [](Form1& g) { P(g).ThrowArmed = 2; }, false},
    {"walking frame past the last", [](Form1& g) { P(g).AnimFrame = P(g).AnimLastFrame + 1; }, false},
    {"walking frame the last", [](Form1& g) { P(g).AnimFrame = P(g).AnimLastFrame; }, true},
    {"offering bonus above its cap", [](Form1& g) { P(g).OfferingBonus = 0.5f; }, false},
    {"monster pattern 34", [](Form1& g) { P(g).AiPattern = 34; }, false},
    // The body comes whole from the species.
    {"sprite size 2147483647", [](Form1& g) { P(g).SpriteSize = kLongMax; }, false},
    {"width of another species", [](Form1& g) { P(g).Width += 1; }, false},
    {"sprite offset of another species", [](Form1& g) { P(g).SpriteOffsetY -= 1; }, false},
    {"eye offset of another species", [](Form1& g) { P(g).EyeOffsetX += 0.5; }, false},
    {"frame times of another species", [](Form1& g) { P(g).FrameTimes[10] = 1; }, false},
    {"charge length of another species", [](Form1& g) { P(g).ChargeLength += 1; }, false},
    {"species 64 as made",
     [](Form1& g) {
         // The player is made from species 64 as BuiltInSpecies gives it, so every body field
         // matches that species; setting only SpeciesId to 64, two cases below, keeps species 1's
         // body and is refused.
         g.SpeciesTable[64] = BuiltInSpecies(64);
         g.CreatePlayer(64, 0);
     },
     true},
    {"species 65", [](Form1& g) { P(g).SpeciesId = 65; }, false},
    {"species 64 with the body of 1", [](Form1& g) { P(g).SpeciesId = 64; }, false},
    {"special kind 42", [](Form1& g) { P(g).SpecialKind = 42; }, false},
    {"special kind 201", [](Form1& g) { P(g).SpecialKind = 201; }, false},
    {"special kind 214", [](Form1& g) { P(g).SpecialKind = 214; }, true},
    {"no special kind", [](Form1& g) { P(g).SpecialKind = 0; }, true},
    // Positions and speeds: finite, within reach of the widest map.
    {"x not a number", [](Form1& g) { P(g).X = std::numeric_limits<double>::quiet_NaN(); }, false},
    {"y infinite", [](Form1& g) { P(g).Y = std::numeric_limits<double>::infinity(); }, false},
    {"x 8192", [](Form1& g) { P(g).X = 8192; }, true},
    {"x 8192.5", [](Form1& g) { P(g).X = 8192.5; }, false},
    {"eye y -4097", [](Form1& g) { P(g).EyeY = -4097; }, false},
    {"frame start x 1e300", [](Form1& g) { P(g).FrameStartX = 1e300; }, false},
    {"speed -4096", [](Form1& g) { P(g).VX = -4096; }, true},
    {"speed 4097", [](Form1& g) { P(g).VY = 4097; }, false},
    {"gaze 360", [](Form1& g) { P(g).GazeAngle = 360; }, true},
    {"gaze 360.5", [](Form1& g) { P(g).GazeAngle = 360.5; }, false},
    {"gaze -0.5", [](Form1& g) { P(g).GazeAngle = -0.5; }, false},
    {"run speed -100000", [](Form1& g) { P(g).RunSpeed = -100000; }, true},
    {"run speed 100001", [](Form1& g) { P(g).RunSpeed = 100001; }, false},
    {"gaze turn speed infinite", [](Form1& g) { P(g).GazeTurnSpeed = -std::numeric_limits<double>::infinity(); },
     false},
    {"jump rise 100001", [](Form1& g) { P(g).JumpRise = 100001; }, false},
    {"sight after a death", [](Form1& g) { P(g).Sight = P(g).ViewCone = 360; }, true},
    {"view cone 100001", [](Form1& g) { P(g).ViewCone = 100001; }, false},
    // The pad.
    {"pad x 2", [](Form1& g) { P(g).Pad.X = 2; }, false},
    {"previous pad y -2", [](Form1& g) { P(g).Pad.PrevY = -2; }, false},
    {"pad button 2", [](Form1& g) { P(g).Pad.Buttons[PadL] = 2; }, false},
    {"pad direction 12", [](Form1& g) { P(g).Pad.Direction = 12; }, false},
    {"pad direction -11", [](Form1& g) { P(g).Pad.Direction = -11; }, true},
    {"pad repeat 10000", [](Form1& g) { P(g).Pad.RepeatFrames = 10000; }, true},
    {"pad repeat 10001", [](Form1& g) { P(g).Pad.RepeatFrames = 10001; }, false},
    // Status levels and timers.
    {"poison 2147483647", [](Form1& g) { P(g).Status.Level[Poison] = kLongMax; }, false},
    {"attack modifier -2147483648", [](Form1& g) { P(g).Status.Level[AttackMod] = kLongMin; }, false},
    {"poison 9", [](Form1& g) { P(g).Status.Level[Poison] = 9; }, true},
    {"poison 10", [](Form1& g) { P(g).Status.Level[Poison] = 10; }, false},
    {"hallucination -1", [](Form1& g) { P(g).Status.Level[Hallucination] = -1; }, false},
    {"sight modifier -9", [](Form1& g) { P(g).Status.Level[SightMod] = -9; }, true},
    {"speed modifier -10", [](Form1& g) { P(g).Status.Level[SpeedMod] = -10; }, false},
    // The devil's potion sets timers above what infliction reaches.
    {"status timer 9999", [](Form1& g) { P(g).Status.Timer[GuardMod] = 9999; }, true},
    {"status timer 10000", [](Form1& g) { P(g).Status.Timer[Poison] = 10000; }, false},
    {"status timer -1", [](Form1& g) { P(g).Status.Timer[JumpMod] = -1; }, false},
    {"status timer 2147483647", [](Form1& g) { P(g).Status.Timer[Paralysis] = kLongMax; }, false},
    // The inventory.
    {"item level 2147483647", [](Form1& g) { P(g).Items[0] = 5, P(g).ItemLevels[0] = kLongMax, P(g).ItemCount = 1; },
     false},
    {"item level 99", [](Form1& g) { P(g).Items[0] = 305, P(g).ItemLevels[0] = 99, P(g).ItemCount = 1; }, true},
    {"item level 100", [](Form1& g) { P(g).Items[0] = 305, P(g).ItemLevels[0] = 100, P(g).ItemCount = 1; }, false},
    {"item level -1", [](Form1& g) { P(g).Items[0] = 5, P(g).ItemLevels[0] = -1, P(g).ItemCount = 1; }, false},
    {"core level 9999", [](Form1& g) { P(g).Items[0] = 612, P(g).ItemLevels[0] = 9999, P(g).ItemCount = 1; }, true},
    {"core level 10000", [](Form1& g) { P(g).Items[0] = 612, P(g).ItemLevels[0] = 10000, P(g).ItemCount = 1; }, false},
    {"item code 526", [](Form1& g) { P(g).Items[0] = 526, P(g).ItemCount = 1; }, false},
    {"item code 600", [](Form1& g) { P(g).Items[0] = 600, P(g).ItemCount = 1; }, false},
    {"core 664", [](Form1& g) { P(g).Items[0] = 664, P(g).ItemCount = 1; }, true},
    {"core 665", [](Form1& g) { P(g).Items[0] = 665, P(g).ItemCount = 1; }, false},
    {"an unknown code past the count", [](Form1& g) { P(g).Items[99] = 37; }, false},
    {"item known 2", [](Form1& g) { P(g).ItemKnown[3] = 2; }, false},
    // The duplicate switch may fill one slot past the capacity.
    {"count one past the capacity", [](Form1& g) { P(g).ItemCount = P(g).ItemCapacity + 1; }, true},
    {"count two past the capacity", [](Form1& g) { P(g).ItemCount = P(g).ItemCapacity + 2; }, false},
    {"capacity 100", [](Form1& g) { P(g).ItemCapacity = 100, P(g).ItemCount = 100; }, true},
    {"capacity 101", [](Form1& g) { P(g).ItemCapacity = 101; }, false},
    // The end of a run empties the inventory and leaves the worn slots.
    {"worn slot past the count", [](Form1& g) { P(g).EquippedSlot[1] = P(g).ItemCapacity; }, true},
    {"worn slot past the capacity", [](Form1& g) { P(g).EquippedSlot[1] = P(g).ItemCapacity + 1; }, false},
    {"worn slot -2", [](Form1& g) { P(g).EquippedSlot[2] = -2; }, false},
    {"item cursor -1", [](Form1& g) { P(g).ItemCursor = -1; }, true},
    {"menu cursor 4", [](Form1& g) { P(g).MenuCursor = 4; }, false},
    {"item used 0", [](Form1& g) { P(g).UsingItemCode = 0; }, true},
    {"item used 37", [](Form1& g) { P(g).UsingItemCode = 37; }, false},
    {"item used at level 10000", [](Form1& g) { P(g).UsingItemLevel = 10000; }, false},
};

// Cases outside the player record: home cores and storage, seen items, monster flags, best floors,
// bonus points, the floor and the worn effects. The duplicate case relies on the good profile's
// first core being 601; core codes 600 and 799 are refused, 664 loads, and a slot past CoreCount
// must stay empty.
const Case kProfileCases[] = {
    {"core code 799", [](Form1& g) { g.Home.CoreCodes[0] = 799; }, false},
    {"core code 600", [](Form1& g) { g.Home.CoreCodes[0] = 600; }, false},
    {"core 664 added", [](Form1& g) { g.Home.CoreCodes[1] = 664, g.Home.CoreCount = 2; }, true},
    {"a core listed twice", [](Form1& g) { g.Home.CoreCodes[1] = 601, g.Home.CoreCount = 2; }, false},
    {"a core past the list", [](Form1& g) { g.Home.CoreCodes[1] = 602; }, false},
    {"a core at level 1", [](Form1& g) { g.Home.CoreLevels[0] = 1; }, false},
    {"no core", [](Form1& g) { g.Home.CoreCodes[0] = 0, g.Home.CoreCount = 0; }, true},
    {"core count 65",
     [](Form1& g) {
         // Codes 601 to 664 fill slots 0 to 63, s=1 giving 601 and s=64 giving 664; a count of 65
         // claims one core more than the 64 listed.
         for (Long s = 1; s <= 64; ++s) g.Home.CoreCodes[static_cast<size_t>(s - 1)] = 600 + s;
         g.Home.CoreCount = 65;
     },
     false},
    {"all 64 cores",
     [](Form1& g) {
         // The same 64 codes with a count of 64 is the edge that loads.
         for (Long s = 1; s <= 64; ++s) g.Home.CoreCodes[static_cast<size_t>(s - 1)] = 600 + s;
         g.Home.CoreCount = 64;
     },
     true},
    {"storage out of order",
     [](Form1& g) {
         // Slot 0 keeps the good profile's head; after it, 300 then 5 runs downward, which the
         // loader refuses.
         HomeState& h = g.Home;
         h.StorageCodes[1] = 300, h.StorageCodes[2] = 5, h.StorageCount = 3;
     },
     false},
    {"storage in order after its head",
     [](Form1& g) {
         // 5, 5, 300 after the head loads, so equal neighbours count as in order.
         HomeState& h = g.Home;
         h.StorageCodes[1] = 5, h.StorageCodes[2] = 5, h.StorageCodes[3] = 300, h.StorageCount = 4;
     },
     true},
    {"a core in storage", [](Form1& g) { g.Home.StorageCodes[1] = 601, g.Home.StorageCount = 2; }, false},
    {"storage level 100", [](Form1& g) { g.Home.StorageLevels[0] = 100; }, false},
    {"999 stored",
     [](Form1& g) {
         // Slots 1 to 998 get 1 plus i/30, a rising run: i=1 to 29 give 1, i=30 gives 2, i=998
         // gives 34, so only the count sits at its edge.
         for (size_t i = 1; i < 999; ++i) g.Home.StorageCodes[i] = 1 + static_cast<Long>(i / 30);
         // 999 counts slot 0's head and slots 1 to 998.
         g.Home.StorageCount = 999;
     },
     true},
    {"1000 stored",
     [](Form1& g) {
         // The same pattern out to slot 999, which gives 34 again, so the order still holds and
         // only the count of 1000 can be refused.
         for (size_t i = 1; i < 1000; ++i) g.Home.StorageCodes[i] = 1 + static_cast<Long>(i / 30);
         g.Home.StorageCount = 1000;
     },
     false},
    {"storage count -1", [](Form1& g) { g.Home.StorageCount = -1; }, false},
    {"profile tier 1", [](Form1& g) { g.ProfileTier = 1; }, false},
    {"item seen 2", [](Form1& g) { g.ItemSeen[7] = 2; }, false},
    {"item seen on the second plane", [](Form1& g) { g.ItemSeen[600 + 7] = 1; }, false},
    {"monster flag -1", [](Form1& g) { g.MonsterFlags[699] = -1; }, false},
    {"best floor 99999", [](Form1& g) { g.BestFloor[1] = 99999; }, true},
    {"best floor 100000", [](Form1& g) { g.BestFloor[1] = 100000; }, false},
    {"resumable 2", [](Form1& g) { g.Resumable = 2; }, false},
    {"bonus points 99", [](Form1& g) { g.Bonus.Points[12] = 99; }, true},
    {"bonus points -1", [](Form1& g) { g.Bonus.Points[0] = -1; }, false},
    {"bonus spent 1000001", [](Form1& g) { g.BonusSpent = 1000001; }, false},
    {"bonus totals as they come", [](Form1& g) { g.BonusAvailable = kLongMin, g.BonusTotal = kLongMax; }, true},
    {"floor 99999", [](Form1& g) { g.FloorNo = 99999; }, true},
    {"floor 100000", [](Form1& g) { g.FloorNo = 100000; }, false},
    {"home screen and cursors as they come", [](Form1& g) { g.Home.Screen = kLongMin, g.Home.Cursor[3] = -5; }, true},
    // The worn items' effects.
    {"gloves' kind 213", [](Form1& g) { g.EquipEffects[0].SpecialKind = 213; }, true},
    {"gloves' kind 201", [](Form1& g) { g.EquipEffects[0].SpecialKind = 201; }, false},
    {"shoe mode 3", [](Form1& g) { g.EquipEffects[2].ShoeMode = 3; }, false},
    {"worn hit points 1000000", [](Form1& g) { g.EquipEffects[1].HpMax = 1000000; }, true},
    {"worn hit points 1000001", [](Form1& g) { g.EquipEffects[1].HpMax = 1000001; }, false},
    {"worn attack -1", [](Form1& g) { g.EquipEffects[2].Attack = -1; }, false},
    {"worn special power 10000001", [](Form1& g) { g.EquipEffects[0].SpecialPower = 10000001; }, false},
    {"worn stomp experience 2", [](Form1& g) { g.EquipEffects[2].StompExp = 2; }, false},
    {"worn run speed -2", [](Form1& g) { g.EquipEffects[2].RunSpeed = -2; }, true},
    {"worn run speed not a number",
     [](Form1& g) { g.EquipEffects[2].RunSpeed = std::numeric_limits<double>::quiet_NaN(); }, false},
    {"worn sight -100001", [](Form1& g) { g.EquipEffects[1].Sight = -100001; }, false},
};

// Each player case runs against a freshly restored good profile; the message names the case whose
// answer differs.
TEST_F(ProfileRangesTest, ThePlayerRecordLoadsOnlyWithinItsRanges) {
    for (const Case& c : kPlayerCases) EXPECT_EQ(LoadsAfter(c.change), c.loads) << c.what;
}

// The same check for the cases outside the player record.
TEST_F(ProfileRangesTest, TheRestOfTheProfileLoadsOnlyWithinItsRanges) {
    for (const Case& c : kProfileCases) EXPECT_EQ(LoadsAfter(c.change), c.loads) << c.what;
}

// A change that does nothing must load: it shows the hand-rebuilt file is readable, so the
// refusals above come from the edited values rather than the rebuild.
TEST_F(ProfileRangesTest, TheUnchangedProfileLoads) {
    EXPECT_TRUE(LoadsAfter([](Form1&) {}));
}

}  // namespace
}  // namespace vemi::testing
