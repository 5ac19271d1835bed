// What CountDrawn says the next frame draws, against what the layers then
// draw: one thing at a time on a plain view, counted when the layer changes
// a pixel; the darkness, pixel for pixel. Counting changes nothing.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "shots/shot_kinds.h"
#include "tests/render/darkness_fixture.h"

namespace vemi::testing {
namespace {

// The four pools that CountDrawn reports and that each have their own draw call; Counted and Draw
// map a Layer to each, so a case names only its layer.
enum class Layer { Monsters, HostileShots, FloorItems, PlayerShots };

// Each case puts at most one thing in slot 0 of one pool, asks CountDrawn for that layer, then
// draws the layer and checks whether any pixel changed. The two answers must agree.
class DrawnCountsTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A 32-pixel sheet of 7 columns facing both ways; shots of 3 and of
        // 36 columns, one facing both ways; an item icon; the beam's cells.
        ReplaceBuiltInPicture(PictureControl::PicC, 7, CodedSheet(7, 32, 32, 7, 4, 2));
        // Kind 3 differs from kind 2 only in its larger row arguments, which the left-facing shot
        // needs; kind 4's 36 columns serve drawing by heading.
        ReplaceBuiltInPicture(PictureControl::Picw, 2, CodedSheet(2, 16, 16, 3, 2, 1));
        ReplaceBuiltInPicture(PictureControl::Picw, 3, CodedSheet(3, 16, 16, 3, 4, 2));
        ReplaceBuiltInPicture(PictureControl::Picw, 4, CodedSheet(4, 16, 16, 36, 2, 1));
        ReplaceBuiltInPicture(PictureControl::Picw, 40, CodedSheet(40, 32, 32, 1, 2, 1));
        ReplaceBuiltInPicture(PictureControl::Picw, 39, CodedSheet(39, 64, 64, 36, 2, 1));
        // A 16-pixel icon: the resting item has Size 15, and raising it to 16 is expected to draw
        // nothing.
        ReplaceBuiltInPicture(PictureControl::PicI, 3, CodedSheet(3, 16, 16, 1, 2, 1));
        // Clear runs here and again before every case, so no case sees another's camera, Hp or
        // walk bounds.
        Clear();
    }
    // Empty pools walked over their first slot, the camera at the origin,
    // the player at full health.
    void Clear() {
        // Only slot 0 of each pool is reset. With First and Last both 0, each layer walks that one
        // slot, so what a case writes there is all the layer sees.
        Form1& g = *game;
        g.Monsters[0] = Creature();
        g.HostileShots[0] = Shot();
        g.PlayerShots[0] = Shot();
        g.FloorItems[0] = FloorItem();
        g.MonsterFirst = g.HostileShotFirst = g.PlayerShotFirst = g.FloorItemFirst = 0;
        g.MonsterLast = g.HostileShotLast = g.PlayerShotLast = g.FloorItemLast = 0;
        // With the camera at the origin, world and screen coordinates are equal, which the edge
        // cases' numbers depend on.
        g.CameraX = g.CameraY = 0;
        // At full health traps stay hidden; the trap cases drop Hp to 10 to show them.
        g.Player.Hp = g.Player.HpMax = 100;
    }

    // A walking monster at (200, 100) with its charge circle off.
    static void Monster(Form1& g) {
        Creature& m = g.Monsters[0];
        m = Creature();
        m.Alive = 1;
        // The "monster far" and "monster dead" cases each zero one of these two flags and expect
        // nothing drawn.
        m.Near = 1;
        // Species 7 uses the PicC sheet loaded as 7 in SetUp; species 999 has no sheet and draws
        // nothing.
        m.SpeciesId = 7;
        m.SpriteSize = 32;
        m.Directional = 1;
        m.Facing = 1;
        m.X = 200;
        m.Y = 100;
        m.VX = 1;
        // Frame 2 lies inside the sheet's 7 columns; frame 7 lies past them.
        m.AnimFrame = 2;
        m.AnimLastFrame = 3;
        m.RowAttackGround = 6;
    }
    // An animated 16-pixel shot at (100, 300).
    static void HostileShot(Form1& g) { ShotAt(g.HostileShots[0]); }
    static void PlayerShot(Form1& g) { ShotAt(g.PlayerShots[0]); }
    // One shot builder serves both pools, so the hostile and player layers start from the same
    // picture and place.
    static void ShotAt(Shot& s) {
        s = Shot();
        s.State = ShotActive;
        s.Behaviour = 1;
        // Kind 2 is the 3-column Picw sheet; Frame 1 of LastFrame 2 is inside it, and Frame 3 is
        // past it.
        s.Kind = 2;
        s.Size = 16;
        s.LastFrame = 2;
        s.Frame = 1;
        s.X = 100;
        s.Y = 300;
    }
    static void Item(Form1& g) {
        FloorItem& item = g.FloorItems[0];
        item = FloorItem();
        item.State = ItemResting;
        item.Code = 317;
        item.Size = 15;
        item.X = 40;
        item.Y = 30;
    }

    // CountDrawn reports all four layers at once; only the one asked for is returned.
    Long Counted(Layer layer) const {
        const Form1::DrawnCounts n = game->CountDrawn();
        switch (layer) {
            case Layer::Monsters: return n.Monsters;
            case Layer::HostileShots: return n.HostileShots;
            case Layer::FloorItems: return n.FloorItems;
            case Layer::PlayerShots: return n.PlayerShots;
        }
        // The switch covers all four Layer values, so this is not reached. A -1 could never equal
        // a case's 0 or 1.
        return -1;
    }
    void Draw(Layer layer) {
        switch (layer) {
            case Layer::Monsters: game->DrawMonsters(); break;
            case Layer::HostileShots: game->DrawHostileShots(); break;
            case Layer::FloorItems: game->DrawFloorItems(); break;
            case Layer::PlayerShots: game->DrawPlayerShots(); break;
        }
    }
};

TEST_F(DrawnCountsTest, EachThingIsCountedWhenItsLayerChangesTheView) {
    struct Case {
        std::string name;
        Layer layer;
        std::function<void(Form1&)> set;
        Long drawn;
    };
    // The 32-pixel monster cell at X -31 covers -31..0, so column 0 changes; at -32 it ends at -1.
    // At 639 its first column is the view's last; at 640 it starts past it. A camera at 232 moves
    // the monster at 200 to screen -32, the same spot as past the left.
    const Case cases[] = {
        {"monster", Layer::Monsters, [](Form1& g) { Monster(g); }, 1},
        // The cell's edge pixel just inside each side of the view, then just out.
        {"monster at the left", Layer::Monsters, [](Form1& g) { Monster(g), g.Monsters[0].X = -31; }, 1},
        {"monster past the left", Layer::Monsters, [](Form1& g) { Monster(g), g.Monsters[0].X = -32; }, 0},
        {"monster at the right", Layer::Monsters, [](Form1& g) { Monster(g), g.Monsters[0].X = 639; }, 1},
        {"monster past the right", Layer::Monsters, [](Form1& g) { Monster(g), g.Monsters[0].X = 640; }, 0},
        {"monster at the top", Layer::Monsters, [](Form1& g) { Monster(g), g.Monsters[0].Y = -31; }, 1},
        {"monster past the bottom", Layer::Monsters, [](Form1& g) { Monster(g), g.Monsters[0].Y = 480; }, 0},
        {"monster moved out by the camera", Layer::Monsters, [](Form1& g) { Monster(g), g.CameraX = 232; }, 0},
        {"monster moved out by its offset", Layer::Monsters,
         [](Form1& g) { Monster(g), g.Monsters[0].X = 10, g.Monsters[0].SpriteOffsetX = 42; }, 0},
        {"monster facing left", Layer::Monsters, [](Form1& g) { Monster(g), g.Monsters[0].Facing = -1; }, 1},
        {"monster attacking", Layer::Monsters,
         [](Form1& g) { Monster(g), g.Monsters[0].AttackCooldown = 3, g.Monsters[0].OnGround = 1; }, 1},
        {"monster blinking", Layer::Monsters, [](Form1& g) { Monster(g), g.Monsters[0].HurtTimer = 3; }, 0},
        {"monster far", Layer::Monsters, [](Form1& g) { Monster(g), g.Monsters[0].Near = 0; }, 0},
        {"monster dead", Layer::Monsters, [](Form1& g) { Monster(g), g.Monsters[0].Alive = 0; }, 0},
        {"monster of another layout", Layer::Monsters, [](Form1& g) { Monster(g), g.Monsters[0].Directional = 2; }, 0},
        {"monster in no pose", Layer::Monsters, [](Form1& g) { Monster(g), g.Monsters[0].MoveState = 5; }, 0},
        {"monster's frame past its sheet", Layer::Monsters, [](Form1& g) { Monster(g), g.Monsters[0].AnimFrame = 7; },
         0},
        {"monster without a sheet", Layer::Monsters, [](Form1& g) { Monster(g), g.Monsters[0].SpeciesId = 999; }, 0},
        {"monster outside the walk", Layer::Monsters, [](Form1& g) { Monster(g), g.MonsterFirst = 1; }, 0},

        {"shot", Layer::HostileShots, [](Form1& g) { HostileShot(g); }, 1},
        {"shot just spawned", Layer::HostileShots, [](Form1& g) { HostileShot(g), g.HostileShots[0].State = ShotNew; },
         1},
        {"shot free", Layer::HostileShots, [](Form1& g) { HostileShot(g), g.HostileShots[0].State = ShotFree; }, 0},
        {"shot at the left", Layer::HostileShots, [](Form1& g) { HostileShot(g), g.HostileShots[0].X = -15; }, 1},
        {"shot past the left", Layer::HostileShots, [](Form1& g) { HostileShot(g), g.HostileShots[0].X = -16; }, 0},
        {"shot past the bottom", Layer::HostileShots, [](Form1& g) { HostileShot(g), g.HostileShots[0].Y = 480; }, 0},
        {"shot's frame past its sheet", Layer::HostileShots,
         [](Form1& g) { HostileShot(g), g.HostileShots[0].Frame = 3; }, 0},
        {"shot facing left", Layer::HostileShots,
         [](Form1& g) {
             HostileShot(g);
             Shot& s = g.HostileShots[0];
             // Drawing mode 1 facing left needs the extra rows that kind 3's sheet has. The next
             // case keeps kind 2, which lacks them, and draws nothing.
             s.Kind = 3, s.DrawMode = 1, s.Facing = -1;
         },
         1},
        {"shot facing left without the rows", Layer::HostileShots,
         [](Form1& g) {
             HostileShot(g);
             Shot& s = g.HostileShots[0];
             s.DrawMode = 1, s.Facing = -1;
         },
         0},
        {"shot by its heading", Layer::HostileShots,
         [](Form1& g) {
             HostileShot(g);
             Shot& s = g.HostileShots[0];
             // Heading 359 still finds a column among kind 4's 36. The next case asks kind 2's
             // three columns for heading 40 and draws nothing.
             s.Kind = 4, s.DrawMode = 3, s.Heading = 359;
         },
         1},
        {"shot by a heading past its sheet", Layer::HostileShots,
         [](Form1& g) { HostileShot(g), g.HostileShots[0].DrawMode = 3, g.HostileShots[0].Heading = 40; }, 0},
        {"shot invisible", Layer::HostileShots, [](Form1& g) { HostileShot(g), g.HostileShots[0].DrawMode = 2; }, 0},
        {"shot without a picture", Layer::HostileShots, [](Form1& g) { HostileShot(g), g.HostileShots[0].Kind = 999; },
         0},
        // The trap's 8 x 3 bar from (x, y + 8) shows to a badly hurt player.
        {"trap", Layer::HostileShots,
         [](Form1& g) { HostileShot(g), g.HostileShots[0].Behaviour = kTrapFirst, g.Player.Hp = 10; }, 1},
        {"trap unseen", Layer::HostileShots, [](Form1& g) { HostileShot(g), g.HostileShots[0].Behaviour = kTrapFirst; },
         0},
        {"trap at the left", Layer::HostileShots,
         [](Form1& g) {
             HostileShot(g);
             // The 8-wide bar from X -7 covers -7..0, so column 0 changes; from -8 it ends at -1.
             g.HostileShots[0].Behaviour = kTrapFirst, g.HostileShots[0].X = -7, g.Player.Hp = 10;
         },
         1},
        {"trap past the left", Layer::HostileShots,
         [](Form1& g) {
             HostileShot(g);
             g.HostileShots[0].Behaviour = kTrapFirst, g.HostileShots[0].X = -8, g.Player.Hp = 10;
         },
         0},
        {"trap at the top", Layer::HostileShots,
         [](Form1& g) {
             HostileShot(g);
             // The bar starts 8 below Y: from -10 its rows are -2..0, reaching row 0; from -11
             // they end at -1.
             g.HostileShots[0].Behaviour = kTrapFirst, g.HostileShots[0].Y = -10, g.Player.Hp = 10;
         },
         1},
        {"trap past the top", Layer::HostileShots,
         [](Form1& g) {
             HostileShot(g);
             g.HostileShots[0].Behaviour = kTrapFirst, g.HostileShots[0].Y = -11, g.Player.Hp = 10;
         },
         0},
        {"trap at the bottom", Layer::HostileShots,
         [](Form1& g) {
             HostileShot(g);
             // From Y 471 the bar's first row is 479, the view's last; from 472 it starts at 480.
             g.HostileShots[0].Behaviour = kTrapFirst, g.HostileShots[0].Y = 471, g.Player.Hp = 10;
         },
         1},
        {"trap past the bottom", Layer::HostileShots,
         [](Form1& g) {
             HostileShot(g);
             g.HostileShots[0].Behaviour = kTrapFirst, g.HostileShots[0].Y = 472, g.Player.Hp = 10;
         },
         0},

        {"item", Layer::FloorItems, [](Form1& g) { Item(g); }, 1},
        {"item at the right", Layer::FloorItems, [](Form1& g) { Item(g), g.FloorItems[0].X = 639.4; }, 1},
        {"item past the right", Layer::FloorItems, [](Form1& g) { Item(g), g.FloorItems[0].X = 639.6; }, 0},
        {"item past the top", Layer::FloorItems, [](Form1& g) { Item(g), g.FloorItems[0].Y = -16; }, 0},
        {"item of no family", Layer::FloorItems, [](Form1& g) { Item(g), g.FloorItems[0].Code = 4200; }, 0},
        {"item larger than its icon", Layer::FloorItems, [](Form1& g) { Item(g), g.FloorItems[0].Size = 16; }, 0},
        {"item free", Layer::FloorItems, [](Form1& g) { Item(g), g.FloorItems[0].State = ItemFree; }, 0},

        {"player shot", Layer::PlayerShots, [](Form1& g) { PlayerShot(g); }, 1},
        {"player shot past the right", Layer::PlayerShots, [](Form1& g) { PlayerShot(g), g.PlayerShots[0].X = 640; },
         0},
        {"flash", Layer::PlayerShots,
         [](Form1& g) { PlayerShot(g), g.PlayerShots[0].Behaviour = kShotFlashBang, g.PlayerShots[0].X = -900; }, 1},
        // The beam's far cap lies 10.5 sizes along the gaze: the beam shows
        // while a piece of it does, wherever the shot is.
        {"beam", Layer::PlayerShots,
         [](Form1& g) {
             PlayerShot(g);
             Shot& s = g.PlayerShots[0];
             // With Size 32 the far cap is 336 pixels along. From X -300 the beam reaches 36,
             // inside the view; from -700 it reaches only -364.
             s.Behaviour = kShotLaserBeam, s.Size = 32;
         },
         1},
        {"beam from beside the view", Layer::PlayerShots,
         [](Form1& g) {
             PlayerShot(g);
             Shot& s = g.PlayerShots[0];
             s.Behaviour = kShotLaserBeam, s.Size = 32, s.X = -300;
         },
         1},
        {"beam wholly beside the view", Layer::PlayerShots,
         [](Form1& g) {
             PlayerShot(g);
             Shot& s = g.PlayerShots[0];
             s.Behaviour = kShotLaserBeam, s.Size = 32, s.X = -700;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clear runs before set, so each case changes only what it names on top of the same empty
        // start.
        Clear();
        c.set(*game);
        // A colour no layer draws, so that the flash's white shows too.
        game->PicZ.Fill(Rgb(1, 2, 3));
        // The state hash is taken before and after counting, which shows CountDrawn changes no
        // game state.
        const uint64_t before = game->StateHash();
        const Long counted = Counted(c.layer);
        EXPECT_EQ(game->StateHash(), before);
        Draw(c.layer);
        // One changed pixel out of 640 x 480 = 307200 counts the layer as drawn.
        const Long drawn = CountColour(game->PicZ, Rgb(1, 2, 3)) < 640L * 480 ? 1 : 0;
        EXPECT_EQ(drawn, c.drawn);
        // The count must match what was drawn, on both sides of every edge, for every layer.
        EXPECT_EQ(counted, c.drawn);
    }
}

using DrawnDarknessTest = DarknessTest;

TEST_F(DrawnDarknessTest, DarkPixelsAreThoseTheDarknessChanges) {
    struct Case {
        double eyeX, eyeY, gaze, cone;
        Long hp;
        bool wall;
    };
    // The wall, when present, stands at screen x 380 from y 100 to 300. Hp 10 and 0 vary the
    // darkness picture's effect, and cone 300 is wider than a half turn.
    const Case cases[] = {
        {320, 240, 0, 90, 100, false},   {320, 240, 270, 60, 100, true}, {100.5, 240, 57.5, 90, 100, true},
        {320, 240, 180, 300, 100, true}, {600, 40, 135, 100, 10, true},  {320, 240, 0, 90, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("gaze " + std::to_string(c.gaze) + " hp " + std::to_string(c.hp));
        // Look places the eye relative to the camera at (1000, 2000), so the cases give screen
        // points.
        Look(c.eyeX, c.eyeY, c.gaze, c.cone);
        game->Player.Hp = c.hp;
        // Only the first case has no wall. Later cases rewrite the same slot 0, so a wall never
        // carries into a wall-free case.
        if (c.wall) AddVisibleSegment(0, 380, 100, 380, 300);
        // A white view makes every non-white pixel after drawing a dark one.
        game->PicZ.Fill(kWhite);
        const Long counted = game->CountDrawn().DarkPixels;
        game->DrawDarkness();
        EXPECT_EQ(counted, 640L * 480 - CountColour(game->PicZ, kWhite));
        // A count above zero keeps a darkness that drew nothing and counted nothing from passing.
        EXPECT_GT(counted, 0);
    }
    // No darkness picture, no darkness.
    ReplaceBuiltInPicture(PictureControl::PicH, 5, Surface());
    EXPECT_EQ(game->CountDrawn().DarkPixels, 0);
}

}  // namespace
}  // namespace vemi::testing
