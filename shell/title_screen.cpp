// The title screen: the picture, the four menu words, the turning star with
// its sparks, and the title menu.
#include <cmath>
#include <cstdlib>

#include "platform/core_raster.h"
#include "render/pictures.h"
#include "shell/form1.h"

namespace vemi {

namespace {

// The star's centre x; its sparks are born on a ring of radius kSparkRing around it, which equals
// the outermost star's radius (10 + 0.4 × 19 = 17.6).
constexpr double kStarX = 455;
constexpr double kSparkRing = 17.6;

// Words for rows 0 to 3; any other k falls to the last word. Only row 0 changes, and only with
// Resumable.
const char* MenuWord(Long k, Long resumable) {
    switch (k) {
        case 0: return resumable != 0 ? "再開" : "開始";
        case 1: return "図鑑";
        case 2: return "設定";
        default: return "終了";
    }
}

}  // namespace

namespace {
// The tables are read at indices degrees × 10, so a whole-degree angle lands on every tenth entry
// of 3600. A negative remainder is lifted into range, so -30 gives -300 and then 3300.
size_t WholeDegreeIndex(Long degrees) {
    const Long i = Mod(static_cast<int64_t>(degrees) * 10, 3600);
    return static_cast<size_t>(i < 0 ? i + 3600 : i);
}
}  // namespace

double Form1::TitleCos(Long degrees) const { return CosTable[WholeDegreeIndex(degrees)]; }
double Form1::TitleSin(Long degrees) const { return SinTable[WholeDegreeIndex(degrees)]; }

void Form1::DrawTitleScreen() {
    PicZ.Fill(0);
    BitBlt(PicZ, 0, 0, 640, 480, BuiltInPicture(PictureControl::PicH, 7), 0, 0, RasterOp::Copy);

    for (Long k = 0; k <= 3; ++k) {
        const Long y = 350 + 30 * k;
        // A triangle wave over 100 frames between 65 and 115, with each row 20 frames behind the
        // one above. At FrameCounter 0, row 0 gets |0 − 50| + 65 = 115.
        double pulse = std::abs(Mod(FrameCounter + 20 * k, 100) - 50) + 65;
        const Long g = ToLong(Clamp(pulse, 255, 0));
        const std::string word = MenuWord(k, Resumable);
        // Two pulsing copies, one pixel right and one pixel down, sit under the fixed grey word
        // drawn last.
        DrawWideTextOnScreen(481, y, word, 20, static_cast<Long>(Rgb(g, g, g)));
        DrawWideTextOnScreen(480, y + 1, word, 20, static_cast<Long>(Rgb(g, g, g)));
        DrawWideTextOnScreen(480, y, word, 20, static_cast<Long>(Rgb(180, 180, 180)));
    }

    for (TitleSpark& p : TitleSparks) {
        // Each spark is drawn at the position it moved to with last frame's velocity, before drag
        // and gravity change it. Its life falls by 5 per frame, so from 255 it lives 51 frames and
        // pales as it ages.
        if (p.Life <= 0) continue;
        const double vx = p.Vx;
        const double vy = p.Vy;
        p.X += vx;
        p.Life -= 5;
        p.Y += vy;
        p.Vx = vx * 0.98;
        p.Vy = vy + 0.05;
        const Long shade = 255 - p.Life;
        SetPixel(PicZ, p.X, p.Y, Rgb(shade, shade, shade));
    }

    // The star sits 10 px below the word at the cursor's row, since the words stand at 350 + 30k.
    const double starY = 360 + 30.0 * Player.MenuCursor;
    const Long turn = Mod(static_cast<int64_t>(FrameCounter) * 11, 360);
    // Twenty nested pentagrams grow from radius 10 to 17.6 and from grey 50 to 145. Each line
    // joins point j to point j+2, 144 degrees on.
    for (Long i = 0; i <= 19; ++i) {
        const double radius = 10 + 0.4 * i;
        const Long grey = 50 + 5 * i;
        for (Long j = 0; j <= 4; ++j) {
            const Long a1 = turn + 72 * j;
            const Long a2 = turn + 72 * (j + 2);
            DrawLine(PicZ, kStarX - radius * TitleCos(a1), starY - radius * TitleSin(a1),
                     kStarX - radius * TitleCos(a2), starY - radius * TitleSin(a2), Rgb(grey, grey, grey));
        }
    }

    // Six attempts every frame; each draws its number even when every spark
    // is still flying, so the table advances the same in every title frame.
    for (int attempt = 0; attempt < 6; ++attempt) {
        const double unused = NextRandom();
        (void)unused;
        for (size_t n = 0; n < TitleSparks.size(); ++n) {
            TitleSpark& p = TitleSparks[n];
            if (p.Life > 0) continue;
            // n % 5 picks one of the star's five points. Vx falls between −3 and −5.5: at
            // FrameCounter 0 it is −5.5, and at FrameCounter 250 it is −3.
            const Long a = turn + 72 * static_cast<Long>(n % 5);
            p.Life = 255;
            p.X = kStarX - kSparkRing * TitleCos(a);
            p.Y = starY - kSparkRing * TitleSin(a);
            p.Vx = -3 - std::abs(25 - Mod(FrameCounter / 10, 50)) / 10.0;
            p.Vy = 1;
            break;
        }
    }

    platform.display.Present(PicZ);
    platform.display.PresentedScene(IDisplay::Scene::Title);
}

void Form1::RunTitleMenu() {
    const vemi::Pad& pad = Player.Pad;
    Long& cursor = Player.MenuCursor;
    // A step fires on a fresh press, or once RepeatFrames passes 5 while the stick is held. The
    // cursor wraps around rows 0 to 3.
    if (pad.Y == 1 && (pad.PrevY == 0 || pad.RepeatFrames > 5)) {
        cursor = cursor >= 3 ? 0 : cursor + 1;
        PlaySound("select");
    }
    if (pad.Y == -1 && (pad.PrevY == 0 || pad.RepeatFrames > 5)) {
        cursor = cursor <= 0 ? 3 : cursor - 1;
        PlaySound("select");
    }

    // Only the press edge counts here. Row 2 is handled on the release below.
    if (pad.Buttons[DecideAttack] == 1 && pad.PrevButtons[DecideAttack] == 0) {
        if (cursor == 0 && Resumable == 0) {
            GameState = GameStateId::Home;
            PlaySound("decide");
        } else if (cursor == 0) {
            // The suspended run goes on one floor deeper with the saved
            // player, opening on the pause menu.
            StartPlayLog();
            Resumable = 0;
            SaveProfile();
            GameState = Pause;
            PlaySound("decide");
            PlayBgm(BgmStage);
            GenerateNextFloor();
            PlacePlayerAtFloorStart();
            UpdateSegmentRange();
            UpdateSegmentVisibility();
        } else if (cursor == 1) {
            PlaySound("decide");
            RecountBonusPoints();
            // ShowEncyclopedia takes itemEntry by reference, and its value is dropped afterwards.
            Long itemEntry = 0;
            ShowEncyclopedia(0, itemEntry);
        } else if (cursor == 3) {
            Shutdown();
        }
    }

    // The key configuration starts on the release, with nothing else held,
    // so the press that chose it cannot bind a button.
    bool idle = pad.X == 0 && pad.Y == 0 && pad.PrevX == 0 && pad.PrevY == 0;
    for (Long b : pad.Buttons) idle = idle && b == 0;
    if (pad.Buttons[DecideAttack] == 0 && pad.PrevButtons[DecideAttack] == 1 && cursor == 2 && idle) {
        // The key setup begins before its first step, with the joystick off and every joystick
        // button unmapped.
        KeyConfigStep = -1;
        UseJoystick = 0;
        JoyButtonMap.fill(-1);
        JoyButtonAssigned.fill(0);
        GameState = KeySetup;
        PlaySound("decide");
    }
}

}  // namespace vemi
