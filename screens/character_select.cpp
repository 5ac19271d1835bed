// The character select: the owned cores with their stats, best floors and
// medals; confirming prepares a new run.
#include <algorithm>

#include "platform/core_raster.h"
#include "render/pictures.h"
#include "screens/home_text.h"
#include "shell/form1.h"

namespace vemi {

namespace {
using namespace home_colours;
}  // namespace

// One frame of the core list: it draws the chosen core's stats and up to 25 list rows with best
// floors and medals, then applies the pad.
void Form1::UpdateCharacterSelect() {
    HomeState& h = Home;
    // The clamp keeps indexing within the 1000-entry core arrays.
    const Long count = std::clamp<Long>(h.CoreCount, 0, 999);
    // The row always names an owned core, whatever a loaded profile held.
    Long& k = h.Cursor[0];
    // With no cores, k is 0 and the panel and confirmation are skipped.
    k = std::clamp<Long>(k, 0, std::max<Long>(count - 1, 0));
    // The code is -1 when nothing is owned.
    const Long s = count > 0 ? h.CoreCodes[static_cast<size_t>(k)] - 600 : -1;
    const Long level = count > 0 ? h.CoreLevels[static_cast<size_t>(k)] : 0;
    const Species& sp = HomeSpecies(s);

    FillBox(PicZ, 50, 50, 590, 430, kGrey);
    DrawBox(PicZ, 50, 50, 590, 430, kLight);
    DrawLine(PicZ, 320, 50, 320, 430, kLight);

    if (count > 0) {
        DrawHomePortrait(s);
        // Stats grow with the level: at L = 30, HP is (30 / 15 + 1) = 3 times HpBase.
        const double L = level;
        DrawHomeText(55, 120, "Lv  " + std::to_string(level + 1), kWhite);
        DrawHomeText(55, 135, "HP      " + RightAligned(FloorToLong((L / 15 + 1) * sp.HpBase), 5), kWhite);
        DrawHomeText(55, 150, "SP      " + RightAligned(FloorToLong((L / 150 + 1) * sp.SpBase), 5), kWhite);
        DrawHomeText(55, 165, "SPcost  " + RightAligned(sp.SpCost, 5), kWhite);
        DrawHomeText(55, 180, "Attack  " + RightAligned(FloorToLong((L / 20 + 1) * sp.AttackBase), 5), kWhite);
        DrawHomeText(55, 195, "Guard   " + RightAligned(FloorToLong((L / 30 + 1) * sp.GuardBase), 5), kWhite);
        DrawHomeText(55, 210, "ItemMax " + RightAligned(sp.ItemCapacity, 5), kWhite);
        DrawHomeText(55, 225, "Speed   " + RightAligned(FloorToLong(sp.RunSpeed), 5), kWhite);
        DrawHomeText(55, 240, "Jump    " + RightAligned(sp.JumpSpeed, 5) + " / " + RightAligned(sp.JumpRise, 5),
                     kWhite);
        DrawHomeText(55, 255,
                     "Sight   " + RightAligned(FloorToLong(sp.Sight), 5) + " / " +
                         RightAligned(FloorToLong(sp.GazeTurnSpeed), 5),
                     kWhite);
    }

    // Up to 25 rows; the window scrolls so k stays on the last row. For k = 30 it shows rows
    // 6..30.
    const Long top = std::max<Long>(0, k - 24);
    const Long last = std::min<Long>(top + 24, count - 1);
    for (Long j = top; j <= last; ++j) {
        const Long y = 55 + 15 * (j - top);
        const Long t = h.CoreCodes[static_cast<size_t>(j)] - 600;
        // The best floor is kept under the species' book-order entry.
        Long best = 0;
        if (t >= 0 && t <= 99) {
            const Long key = SpeciesOrder[static_cast<size_t>(t)];
            if (key >= 0 && key <= 99) best = BestFloor[static_cast<size_t>(key)];
        }
        DrawHomeWideText(365, y, HomeSpecies(t).Name, kWhite);
        if (best > 0) DrawHomeText(505, y, "Max B " + std::to_string(best) + " F", kWhite);
        // Medals are shown for best floors of 10, 30 and 100 and above, each at its own position.
        if (best >= 10) DrawHomeIcon(static_cast<Long>(PictureControl::PicState), 16, 490, y + 1);
        if (best >= 30) DrawHomeIcon(static_cast<Long>(PictureControl::PicState), 17, 496, y + 1);
        if (best >= 100) DrawHomeIcon(static_cast<Long>(PictureControl::PicState), 18, 493, y - 3);
    }

    // The marker follows k's row within the window.
    const double r = 15.0 * (k - top);
    DrawLine(PicZ, 335, r + 59, 345, r + 62, kYellow);
    DrawLine(PicZ, 335, r + 65, 345, r + 62, kYellow);
    DrawLine(PicZ, 335, r + 59, 335, r + 65, kYellow);

    const vemi::Pad& pad = Player.Pad;
    // The row moves before the buttons are read, so decide takes the row just reached.
    StepHomeRows(k, count);
    if (pad.Buttons[CancelJump] == 1 && pad.PrevButtons[CancelJump] == 0) {
        PlaySound("cancel");
        GameState = Title;
    }
    if (pad.Buttons[DecideAttack] == 1 && pad.PrevButtons[DecideAttack] == 0 && count > 0) {
        PlaySound("decide");
        Long choice = 0;
        const Long answer = ShowChoiceDialog(300, 200, 280, 75, 2, "このキャラクターで出撃しますか？", "はい", "いいえ",
                                             "", "", "", 1, choice);
        // Answer 0 is "はい".
        if (answer == 0) PrepareRun(std::clamp<Long>(k, 0, count - 1));
    }
}

// Starts a run from core k: floor 0, a clock-seeded table of 100000 randoms read from index 0, the
// first floor, then the player at the core's level.
void Form1::PrepareRun(Long k) {
    HomeState& h = Home;
    const Long s = h.CoreCodes[static_cast<size_t>(k)] - 600;
    const Long level = h.CoreLevels[static_cast<size_t>(k)];
    FloorNo = 0;
    platform.system.SeedRandomFromClock();
    FillRandomTable(100000);
    RandomIndex = 0;
    GenerateNextFloor();
    CreatePlayer(s, level);
    h.Screen = BonusPointsScreen;
    h.ListSide[1] = 0;
    // UpdateBonusPoints reads this as the chosen core.
    h.Cursor[3] = k;
    for (Long e = 0; e <= 2; ++e) ClearEquipEffect(e);
    RecountBonusPoints();
    // With no points to spend, the bonus screen is skipped for the loadout.
    if (BonusTotal == 0) h.Screen = LoadoutScreen;
}

}  // namespace vemi
