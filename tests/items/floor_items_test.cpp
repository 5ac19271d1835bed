/*
 * Exercises the floor-item pool from spawning through each frame's physics, the pushing of
 * overlapping items apart, attraction to the player, pickup, hits on monsters and the drawing of
 * segments. Each test places items either with SpawnFloorItem or with the fixture's Lay, advances
 * the game with Frame, and then reads the item's fields, the player's inventory, the log and the
 * sounds. The pushing cases are judged with two strict box-overlap helpers: one compares two
 * items' squares and the other compares an item with the player's rectangle.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "data/item_codes.h"
#include "tests/items/items_fixture.h"

namespace vemi::testing {
namespace {

constexpr double kRestY = 480 - 16;  // an item resting on the floor row
constexpr Long kPlainGloves = 300;   // no effect of their own: thrown, a light hit

// Squares of side Size. Every comparison is strict, so two items whose edges only touch do not
// count as overlapping.
bool Overlaps(const FloorItem& a, const FloorItem& b) {
    return a.X < b.X + b.Size && a.X + a.Size > b.X && a.Y < b.Y + b.Size && a.Y + a.Size > b.Y;
}
// The same strict test, made against the player's Width by Height box instead of a second square.
bool OverlapsPlayer(const FloorItem& f, const Creature& p) {
    return f.X < p.X + p.Width && f.X + f.Size > p.X && f.Y < p.Y + p.Height && f.Y + f.Size > p.Y;
}

using FloorItemsTest = ItemsTest;

// A flying spawn gets a flight timer of 5 and a size of 15, and its position ends up exactly where
// it was asked for when the spot is in open air.
TEST_F(FloorItemsTest, SpawnSettlesTheItemAndAFullPoolIsReported) {
    const Long slot = game->SpawnFloorItem(200, 100, 12, 3, 1.5f, -2.5f, ItemFlying, 0, "adj");
    ASSERT_EQ(slot, 0);
    const FloorItem& f = game->FloorItems[0];
    EXPECT_EQ(f.State, ItemFlying);
    EXPECT_EQ(f.X, 200);  // nudged up-left and back in open air
    EXPECT_EQ(f.Y, 100);
    EXPECT_EQ(f.Vx, 1.5);
    EXPECT_EQ(f.Vy, -2.5);
    EXPECT_EQ(f.FlightTimer, 5);
    EXPECT_EQ(f.Size, 15);
    EXPECT_EQ(f.BlockHalf, 2.0f);
    EXPECT_EQ(f.Name, "adj");

    // Marking every slot resting leaves the pool with no free slot. SpawnFloorItemSlot reports
    // this as -1, while SpawnFloorItem returns 0 without writing anything, so slot 0 keeps code
    // 99.
    for (FloorItem& g : game->FloorItems) g.State = ItemResting;
    game->FloorItems[0].Code = 99;
    EXPECT_EQ(game->SpawnFloorItemSlot(10, 10, 5, 0, 0, 0, ItemFlying, 1, "x"), -1);
    EXPECT_EQ(game->SpawnFloorItem(10, 10, 5, 0, 0, 0, ItemFlying, 1, "x"), 0);
    EXPECT_EQ(game->FloorItems[0].Code, 99);
}

// Each Step holds the values read after that frame. Position moves by Int of the velocity before
// damping and gravity are applied, and Int rounds down. For example, frame 6 moves y from 70 by
// Int(-5.4) = -6 to 64, and x from 640 by Int(7.84) = 7 to 647.
TEST_F(FloorItemsTest, OpenAirThrowFrameByFrame) {
    game->SpawnFloorItem(600, 100, kPlainGloves, 0, 8.0f, -6.0f, ItemFlying, 1, "x");
    game->UpdateFloorItemRange();
    struct Step {
        double vx, vy;
        Long timer;
        double x, y;  // moved before the frame's gravity, Int(v) whole pixels
    };
    // No gravity and no damping while the flight timer runs (four updates),
    // then 0.6 down and x 0.98 every frame.
    const Step steps[] = {
        {8, -6, 4, 608, 94},          {8, -6, 3, 616, 88},
        {8, -6, 2, 624, 82},          {8, -6, 1, 632, 76},
        {7.84, -5.4, 0, 640, 70},     {7.6832, -4.8, 0, 647, 64},
        {7.529536, -4.2, 0, 654, 59}, {7.37894528, -3.6, 0, 661, 54},
    };
    const FloorItem& f = game->FloorItems[0];
    int frame = 0;
    for (const Step& s : steps) {
        ++frame;
        Frame();
        EXPECT_DOUBLE_EQ(f.Vx, s.vx) << frame;
        EXPECT_DOUBLE_EQ(f.Vy, s.vy) << frame;
        EXPECT_EQ(f.FlightTimer, s.timer) << frame;
        EXPECT_EQ(f.X, s.x) << frame;
        EXPECT_EQ(f.Y, s.y) << frame;
        EXPECT_EQ(f.State, ItemFlying) << frame;
    }
}

// A flight timer of 5 keeps gravity and damping off for the frame, so each expected speed comes
// from the edge, crumb or cap rule alone. Speeds of 0.5 and -0.6 survive, and 0.4 and 0.5 vanish
// only because the case is listed under crumbs.
TEST_F(FloorItemsTest, EdgesAndSpeedLimits) {
    struct Case {
        double x, vx, vy, wantVx, wantVy;
    };
    const Case cases[] = {
        {1, -3, 0, 0, 0},       // the left map edge
        {1580, 6, 0, 0, 0},     // the right edge: 1580 + 6 + 15 reaches 1600
        {500, 0.4, 0.5, 0, 0},  // crumbs of speed vanish
        {500, 0.5, -0.6, 0.5, -0.6},
        {500, 20, -20, 18, -18},  // fast items slow down
    };
    for (const Case& c : cases) {
        // Lay writes slot 0 each time, so every case starts from a freshly overwritten item.
        FloorItem& f = Lay(0, c.x, 200, ItemFlying, kPlainGloves);
        f.FlightTimer = 5;
        f.Vx = c.vx;
        f.Vy = c.vy;
        Frame();
        EXPECT_DOUBLE_EQ(f.Vx, c.wantVx) << c.x << " " << c.vx;
        EXPECT_DOUBLE_EQ(f.Vy, c.wantVy) << c.x << " " << c.vy;
    }
}

TEST_F(FloorItemsTest, TwoItemsOnOneSpotSpreadApart) {
    game->SpawnFloorItem(500, kRestY, 1, 0, 0, 0, ItemResting, 1, "a");
    game->SpawnFloorItem(500, kRestY, 2, 0, 0, 0, ItemResting, 1, "b");
    game->UpdateFloorItemRange();
    FloorItem& a = game->FloorItems[0];
    FloorItem& b = game->FloorItems[1];
    a.OnGround = b.OnGround = 1;

    // One push: the first goes left, the second right, both leave the ground.
    game->PushFloorItemsApart(0);
    EXPECT_DOUBLE_EQ(a.Vx, -3);
    EXPECT_NEAR(a.Vy, 0, 1e-12);
    EXPECT_DOUBLE_EQ(b.Vx, 3);
    EXPECT_NEAR(b.Vy, 0, 1e-12);
    EXPECT_EQ(a.OnGround, 0);
    EXPECT_EQ(b.OnGround, 0);

    // With speeds zeroed, only the per-frame pushing and gravity move the pair over the 40 frames.
    a.Vx = b.Vx = a.Vy = b.Vy = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        Frame();
        for (const FloorItem* f : {&a, &b}) {
            EXPECT_LE(std::fabs(f->Vx), 7) << frame;
            EXPECT_LE(std::fabs(f->Vy), 7.6) << frame;  // a push, then one frame's fall
        }
    }
    EXPECT_FALSE(Overlaps(a, b));
    EXPECT_LT(a.X, b.X);
    EXPECT_EQ(a.Y, kRestY);
    EXPECT_EQ(b.Y, kRestY);
    // An exact 0 shows that both items come fully to rest rather than creeping apart forever.
    EXPECT_EQ(a.Vx, 0);
    EXPECT_EQ(b.Vx, 0);
}

// An item dropping far within one frame lands on another that is pushed
// later in the same pass: the walk that skips far items must know where
// the first one is now, and push exactly as the walk over every pair does.
TEST_F(FloorItemsTest, AnItemLandingFarAwayIsPushedInTheSamePass) {
    // Item a starts 64 px above the floor with Vy 80, so one frame carries it down to kRestY
    // beside b, which rests 2 px to its right. The fast walk (plain 0) and the walk over every
    // pair (plain 1) must leave every one of the six recorded values bit-identical.
    struct Result {
        double ax, ay, avx, avy, bvx, bvy;
    };
    Result results[2];
    for (int plain = 0; plain < 2; ++plain) {
        // Reset is needed so that the second run starts from the same pool, player and random
        // state as the first.
        Reset();
        game->PlainPairWalks = plain == 1;
        FloorItem& a = Lay(0, 100, kRestY - 64, ItemFlying);
        a.Vy = 80;
        a.FlightTimer = 5;
        FloorItem& b = Lay(1, 102, kRestY, ItemResting);
        b.OnGround = 1;
        Frame();
        results[plain] = {a.X, a.Y, a.Vx, a.Vy, b.Vx, b.Vy};
        EXPECT_EQ(a.Y, kRestY) << plain;  // landed in this frame
        EXPECT_NE(b.Vx, 0) << plain;      // and pushed b aside
    }
    EXPECT_EQ(results[0].ax, results[1].ax);
    EXPECT_EQ(results[0].ay, results[1].ay);
    EXPECT_EQ(results[0].avx, results[1].avx);
    EXPECT_EQ(results[0].avy, results[1].avy);
    EXPECT_EQ(results[0].bvx, results[1].bvx);
    EXPECT_EQ(results[0].bvy, results[1].bvy);
}

// An upward speed of -3 with gravity 0.6 means the item rises for a few frames before falling to
// the floor row.
TEST_F(FloorItemsTest, ItemsFallAndRestOnTheFloor) {
    // As the floor generator lays them: resting, with a little upward speed.
    game->SpawnFloorItem(200, 300, 1, 0, 0, -3, ItemResting, 1, "a");
    game->UpdateFloorItemRange();
    const FloorItem& f = game->FloorItems[0];
    double highest = f.Y;
    for (int frame = 0; frame < 40; ++frame) {
        Frame();
        highest = std::min(highest, f.Y);
    }
    EXPECT_LT(highest, 300);  // up a little first
    EXPECT_EQ(f.Y, kRestY);
    EXPECT_EQ(f.OnGround, 1);
    EXPECT_EQ(f.Vy, 0.6);  // the landing stops it, then the frame's gravity
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_EQ(f.Y, kRestY);
    // X is still exactly 200, so landing and resting add no sideways drift.
    EXPECT_EQ(f.X, 200);
    EXPECT_EQ(f.State, ItemResting);
}

// Reach is 1 px normally and 16 px while L is held. A hurt timer of up to 20 still allows pickup,
// but a dead player (Hp 0) does not. A count of 10 is what this fixture treats as a full
// inventory.
TEST_F(FloorItemsTest, RestingItemIsDrawnWhenItTouchesAPlayerWhoCanTakeIt) {
    struct Case {
        const char* what;
        double gap;  // px between the player's right side and the item
        bool holdL;
        Long hurt, hp, count;
        bool attracted;
    };
    const Case cases[] = {
        {"1 px away", 1, false, 0, 100, 0, true},
        {"2 px away", 2, false, 0, 100, 0, false},
        {"16 px away holding L", 16, true, 0, 100, 0, true},
        {"17 px away holding L", 17, true, 0, 100, 0, false},
        {"hurt 20", 0, false, 20, 100, 0, true},
        {"hurt 21", 0, false, 21, 100, 0, false},
        {"dead", 0, false, 0, 0, 0, false},
        {"full", 0, false, 0, 100, 10, false},
    };
    for (const Case& c : cases) {
        Creature& p = game->Player;
        p.HurtTimer = c.hurt;
        p.Hp = c.hp;
        p.ItemCount = c.count;
        HoldL(c.holdL, c.holdL);
        // The item rests on the floor row, gap pixels to the right of the player's right edge.
        FloorItem& f = Lay(0, p.X + p.Width + c.gap, kRestY, ItemResting);
        Frame();
        EXPECT_EQ(f.State, c.attracted ? ItemAttracted : ItemResting) << c.what;
    }
}

// The item at (400, 200) with size 15 aims from (415, 215) at the speed of 10 px per frame used in
// the expectations.
TEST_F(FloorItemsTest, AttractedItemFliesAtThePlayerAndFallsBackWhenHeCannotTakeIt) {
    Creature& p = game->Player;
    FloorItem& f = Lay(0, 400, 200, ItemAttracted);
    Frame();
    // Straight at the player's centre (308, 468) from the item's lower-right corner.
    const double a = std::atan2(468 - 215.0, 308 - 415.0);
    EXPECT_NEAR(f.Vx, 10 * std::cos(a), 0.01);  // the table's tenth of a degree
    EXPECT_NEAR(f.Vy, 10 * std::sin(a), 0.01);
    EXPECT_EQ(f.State, ItemAttracted);

    // Filling the inventory while the item is in flight drops it back to resting, and the state
    // change alone happens within the frame.
    p.ItemCount = p.ItemCapacity;
    f.Vx = 2;
    f.Vy = 1;
    Frame();
    EXPECT_EQ(f.State, ItemResting);
    EXPECT_EQ(f.Vx, 2);  // its velocity is kept
    EXPECT_EQ(f.Vy, 1);
}

// Only a fresh press, now held but not held before, catches a flying item within 1 px. A landed
// item that slows down gets the normal 1 px reach test after its own move.
TEST_F(FloorItemsTest, FlyingItemIsCaughtByAnLPressOrSettlesIntoThePlayersHands) {
    struct Case {
        const char* what;
        bool now, before;
        double gap;
        bool landed;  // slow on the ground, the flight timer run out
        Long state;
    };
    const Case cases[] = {
        {"L pressed, 1 px away", true, false, 1, false, ItemAttracted},
        {"L pressed, 2 px away", true, false, 2, false, ItemFlying},
        {"L held from before", true, true, 1, false, ItemFlying},
        {"settled 2 px away", false, false, 1, true, ItemAttracted},  // a pixel further after its move
        {"settled 3 px away", false, false, 2, true, ItemResting},
    };
    for (const Case& c : cases) {
        HoldL(c.now, c.before);
        const Creature& p = game->Player;
        FloorItem& f = Lay(0, p.X + p.Width + c.gap, c.landed ? kRestY : p.Y, ItemFlying);
        if (c.landed) {
            f.OnGround = 1;
            f.Vx = 1.5;  // too fast to stop at once, slow enough to settle
        } else {
            f.FlightTimer = 5;
        }
        Frame();
        EXPECT_EQ(f.State, c.state) << c.what;
    }
}

// Slot 2 is the lower slot and is picked up first. Slot 5 then skips its whole update for that
// frame, so its X and Vx match the copy taken before the frame. FloorItemFirst moves to 5 because
// slot 2 is now free.
TEST_F(FloorItemsTest, OfTwoAttractedItemsOverThePlayerOnlyTheLowerSlotIsTaken) {
    // A tall player in the air, the two items over him one above the other.
    Creature& p = game->Player;
    p.Y = 400;
    p.Height = 40;
    Lay(2, p.X, 404, ItemAttracted, 15);
    const FloorItem second = Lay(5, p.X + 1, 420, ItemAttracted, 16);
    Frame();
    EXPECT_EQ(p.ItemCount, 1);
    EXPECT_EQ(p.Items[0], 15);
    EXPECT_EQ(game->FloorItems[2].State, ItemFree);
    // The item above it skipped its whole update.
    const FloorItem& later = game->FloorItems[5];
    EXPECT_EQ(later.State, ItemAttracted);
    EXPECT_EQ(later.X, second.X);
    EXPECT_EQ(later.Vx, second.Vx);
    EXPECT_EQ(game->FloorItemFirst, 5);

    Frame();
    EXPECT_EQ(p.ItemCount, 2);
    EXPECT_EQ(p.Items[1], 16);
    EXPECT_EQ(ActiveFloorItems(), 0);
}

// Unidentified items show their adjective and type name in 0xFFFF and stay unknown. The identify
// potion, escape switch EX and appraisal switch show their real names in 0xFFFFFF and count as
// known even when unidentified. ItemSeenAt is indexed by code / 100 and code % 100, so 202 becomes
// (2, 2).
TEST_F(FloorItemsTest, PickUpNamesTheItemInThePopupAndTheLog) {
    struct Case {
        Long code;
        Long identified;
        std::string name;
        std::string text;
        Long colour;
    };
    const std::string adjective = "あやしい";
    const std::vector<Case> cases = {
        {8, 0, adjective, adjective + "薬", 0xFFFF},
        {ItemCode::IdentifyPotion, 0, adjective, game->ItemTexts[4].Name, 0xFFFFFF},
        {ItemCode::EscapeSwitchEx, 0, adjective, game->ItemTexts[202].Name, 0xFFFFFF},
        {ItemCode::AppraisalSwitch, 0, adjective, game->ItemTexts[209].Name, 0xFFFFFF},
        {15, 1, game->ItemTexts[15].Name, game->ItemTexts[15].Name, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        Reset();
        const Creature& p = game->Player;
        Lay(0, p.X, p.Y + 4, ItemAttracted, c.code, 6, c.identified, c.name);
        Frame();
        ASSERT_EQ(p.ItemCount, 1) << c.code;
        EXPECT_EQ(p.Items[0], c.code);
        EXPECT_EQ(p.ItemLevels[0], 6);
        EXPECT_EQ(p.ItemKnown[0], c.colour == 0xFFFFFF ? 1 : 0) << c.code;
        EXPECT_EQ(game->ItemSeenAt(c.code / 100, c.code % 100, 0), c.colour == 0xFFFFFF ? 1 : 0) << c.code;
        const Popup& popup = game->Popups[0];
        EXPECT_EQ(popup.Text, c.text);
        EXPECT_EQ(popup.Colour, c.colour) << c.code;
        EXPECT_EQ(popup.Mode, PopupFullWidth);
        EXPECT_EQ(popup.Group, PopupNone);
        EXPECT_EQ(popup.Vx, 0);
        EXPECT_EQ(popup.Life, 30);
        EXPECT_EQ(popup.Size, 10);
        EXPECT_EQ(LogLines(), (std::vector<std::string>{c.text + "を手に入れた"}));
        EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"get"}));
    }
}

// A core laid at level 9 enters the inventory at level 4, and the floor item's own Level is
// rewritten to 4 as well, because the level is passed back through AddInventoryItem.
TEST_F(FloorItemsTest, ACoreIsTakenAtLevelFour) {
    const Creature& p = game->Player;
    FloorItem& f = Lay(0, p.X, p.Y + 4, ItemAttracted, 615, 9, 1, "core");
    Frame();
    EXPECT_EQ(p.ItemLevels[0], 4);
    EXPECT_EQ(f.Level, 4);
}

// With no room in the inventory, contact pushes the item away instead of attracting it. After 20
// frames it no longer overlaps the player and has not been taken.
TEST_F(FloorItemsTest, AFullInventoryPushesItemsOutOfThePlayersWay) {
    Creature& p = game->Player;
    p.ItemCount = p.ItemCapacity;
    FloorItem& f = Lay(0, p.X + 5, kRestY, ItemResting);
    Frame();
    EXPECT_EQ(f.State, ItemResting);
    EXPECT_GT(f.Vx, 0);  // away from the player's top-left corner
    EXPECT_EQ(f.OnGround, 0);
    for (int frame = 0; frame < 20; ++frame) {
        Frame();
        EXPECT_LE(std::fabs(f.Vx), 7) << frame;
    }
    EXPECT_FALSE(OverlapsPlayer(f, p));
    EXPECT_EQ(p.ItemCount, p.ItemCapacity);
    EXPECT_EQ(f.State, ItemResting);
}

// With ItemCount one past capacity, both a flying item and an attracted item drop to resting
// within a single frame.
TEST_F(FloorItemsTest, AnOverfullInventoryGroundsEveryItem) {
    Creature& p = game->Player;
    p.ItemCount = p.ItemCapacity + 1;
    FloorItem& flying = Lay(0, 800, 100, ItemFlying);
    flying.FlightTimer = 5;
    flying.Vx = 8;
    FloorItem& drawn = Lay(1, 900, 100, ItemAttracted);
    Frame();
    EXPECT_EQ(flying.State, ItemResting);
    EXPECT_EQ(drawn.State, ItemResting);
}

// The item at x 602 with size 15 overlaps both monsters, at 600 and 604. The lower slot, 3, takes
// the hit unless its hurt timer is running, in which case slot 7 is hit instead.
TEST_F(FloorItemsTest, AFlyingItemHitsTheFirstLiveMonsterItTouchesThatIsNotHurt) {
    struct Case {
        const char* what;
        Long hurtLow;
        Long hit;  // the monster slot hit, -1 none
    };
    const Case cases[] = {{"both touched: the lower slot", 0, 3}, {"the lower one is hurt", 5, 7}};
    for (const Case& c : cases) {
        Reset();
        PutMonster(3, 2, 600, 200).HurtTimer = c.hurtLow;
        PutMonster(7, 5, 604, 200);
        FloorItem& f = Lay(4, 602, 201, ItemFlying, kPlainGloves, 1, 0, "adj");
        f.FlightTimer = 5;
        Frame();
        EXPECT_EQ(f.State, ItemFree) << c.what;
        const Creature& hit = game->Monsters[static_cast<size_t>(c.hit)];
        const Creature& spared = game->Monsters[c.hit == 3 ? 7u : 3u];
        // Int(0.5 x 8) + 3 from the table's 0.5.
        EXPECT_EQ(hit.Hp, 1000 - 7) << c.what;
        EXPECT_EQ(spared.Hp, 1000) << c.what;
        const std::string& species = game->SpeciesTable[static_cast<size_t>(hit.SpeciesId)].Name;
        const std::vector<std::string> log = LogLines();
        ASSERT_EQ(log.size(), 2u) << c.what;
        EXPECT_EQ(log[0], species + "にadj手袋が当たった");
        EXPECT_EQ(log[1], species + "に7のダメージを与えた");
        const std::vector<std::string> sounds = SoundsPlayed();
        // Only the last sound is checked, and it must be the landing sound.
        EXPECT_EQ(sounds.back(), "land");
    }
}

// The monster has 1 hp, so the throw kills it. Its drop (code 10, level 2) takes slot 0, which the
// thrown item has just freed, and keeps level 2 rather than the thrown item's 5.
// UnidentifiedChance is set to 0 so the draw never makes the drop unidentified.
TEST_F(FloorItemsTest, AKillsDropTakingTheFreedSlotKeepsItsOwnLevel) {
    game->Bonus.Points[11] = 3;  // item levels + 3
    game->UnidentifiedChance = 0;
    Creature& m = PutMonster(0, 2, 600, 200);
    m.Hp = 1;
    m.Items.fill(10);
    m.ItemLevels.fill(2);
    FloorItem& f = Lay(0, 602, 201, ItemFlying, kPlainGloves, 5);
    f.FlightTimer = 5;
    Frame();
    EXPECT_EQ(m.Alive, 0);
    // The drop went into slot 0, the thrown item's own.
    EXPECT_EQ(f.State, ItemFlying);
    EXPECT_EQ(f.Code, 10);
    EXPECT_EQ(f.Level, 2);
}

TEST_F(FloorItemsTest, AnItemOnTheScreenCastsAOneFrameSegmentAcrossThePlayersLine) {
    // The segment list is cleared before each check so that only this frame's segment can be in
    // it.
    game->Segments.assign(kSegmentListSize, Segment{});
    Lay(0, 400, kRestY, ItemResting);
    Frame();
    const Segment& s = game->Segments[0];
    ASSERT_EQ(s.Used, 1);
    EXPECT_EQ(s.Life, 2);
    // Its midpoint is the centre of the 15 px item at (400, kRestY), and the segment is 4 long.
    EXPECT_NEAR((s.X1 + s.X2) / 2, 407.5, 1e-9);
    EXPECT_NEAR((s.Y1 + s.Y2) / 2, kRestY + 7.5, 1e-9);
    EXPECT_NEAR(std::hypot(s.X2 - s.X1, s.Y2 - s.Y1), 4, 1e-9);
    // Across the line to the player, which runs nearly level here.
    EXPECT_LT(std::fabs(s.X2 - s.X1), 0.5);
    EXPECT_EQ(game->Segments[1].Used, 0);

    game->Segments.assign(kSegmentListSize, Segment{});
    // A camera at 2000 puts the item off screen, so no segment is cast.
    game->CameraX = 2000;
    Frame();
    EXPECT_EQ(game->Segments[0].Used, 0);
}

}  // namespace
}  // namespace vemi::testing
