// The bonus-point screen: encyclopedia points spent on thirteen boosts at
// rising prices, checked against the species' limits and confirmed.
#include <algorithm>
#include <cmath>

#include "platform/core_raster.h"
#include "screens/home_text.h"
#include "shell/form1.h"

namespace vemi {

namespace {

using namespace home_colours;

// Indices into Bonus.Points. The screen shows its rows in another order, so every lookup goes
// through BonusRow::stat and never uses the row number as a stat.
enum BonusStat : int {
    StartLevel = 0,
    MaxHp = 1,
    MaxSp = 2,
    AttackStat = 3,
    GuardStat = 4,
    JumpSpeedStat = 5,
    JumpRiseStat = 6,
    ItemCapacityStat = 7,
    MoveSpeedStat = 8,
    SightStat = 9,
    GazeTurnSpeedStat = 10,
    ItemLevelBoost = 11,
    AilmentResist = 12
};

// One row of the screen, top to bottom; the price of a point is
// Int(points ^ exponent x factor + addend).
struct BonusRow {
    // Drawn in the table's label column.
    const char* label;
    // Which Bonus.Points slot this row buys; a BonusStat value.
    int stat;
    // How much one point adds, as shown in the "+" column. It matches the per-point step the left
    // panel adds, e.g. 10 for HP and 3 for Attack.
    int shownPerPoint;
    // The price for holding k points is Int((k + 1) ^ exponent x factor + addend).
    double exponent;
    double factor;
    double addend;
    const char* description;
};

// Rows in screen order. Row 5 is ItemCapacityStat (7) and rows 7 and 8 are the jump stats (5 and
// 6), so row index and stat index differ.
constexpr BonusRow kRows[13] = {
    {"スタートレベル", StartLevel, 1, 2, 2, 15, "スタート時のレベルが上昇"},
    {"ＨＰ", MaxHp, 10, 2, 5.8, 5, "初期ＨＰ最大値が上昇"},
    {"ＳＰ", MaxSp, 10, 2, 0.6, 45, "初期ＳＰ最大値が上昇"},
    {"攻撃", AttackStat, 3, 1.4, 10, 2, "初期攻撃力が上昇"},
    {"防御", GuardStat, 3, 1.5, 8, 2, "初期防御力が上昇"},
    {"アイテム数", ItemCapacityStat, 1, 2, 500, 50, "持ち運べるアイテム最大数が上昇"},
    {"移動速度", MoveSpeedStat, 1, 3, 150, 100, "移動速度が上昇"},
    {"ジャンプ速度", JumpSpeedStat, 1, 3.5, 20, 5, "ジャンプ時の上昇速度が上昇"},
    {"ジャンプ上昇", JumpRiseStat, 1, 3.5, 25, 15, "ジャンプ時の上昇時間が上昇"},
    {"視界", SightStat, 2, 1.1, 40, 5, "視界範囲が上昇"},
    {"視線回転速度", GazeTurnSpeedStat, 1, 1.2, 50, 10, "視線の回転速度が上昇"},
    {"アイテムレベル強化", ItemLevelBoost, 1, 2, 50, 250, "アイテム使用時の効果が上昇"},
    {"状態異常耐性", AilmentResist, 10, 3.7, 10, 20, "敵の特殊攻撃による状態異常を無効化する確率が上昇"},
};

}  // namespace

// The price of the next point for a screen row, with `points` already held. Row 0 holding 0 costs
// 1^2 x 2 + 15 = 17, and holding 1 costs 2^2 x 2 + 15 = 23. A row outside 0..12 costs 0.
Long Form1::BonusPointCost(Long row, Long points) const {
    if (row < 0 || row > 12) return 0;
    const BonusRow& r = kRows[row];
    return FloorToLong(std::pow(static_cast<double>(points) + 1, r.exponent) * r.factor + r.addend);
}

// One frame of the screen: it draws the panel and the table, then applies the pad. Cursor[3] is
// the core index that PrepareRun stored, and Cursor[2] is the table row.
void Form1::UpdateBonusPoints() {
    HomeState& h = Home;
    const auto& pts = Bonus.Points;
    // Keeps the index inside CoreCodes whatever the cursor holds.
    const size_t chosen = static_cast<size_t>(std::clamp<Long>(h.Cursor[3], 0, 999));
    // Core codes are species ids offset by 600.
    const Long s = h.CoreCodes[chosen] - 600;
    const Species& sp = HomeSpecies(s);
    // The panel shows the chosen core's species, but the over-limit tests use the player's
    // species.
    const Species& played = HomeSpecies(Player.SpeciesId);

    FillBox(PicZ, 50, 50, 590, 430, kGrey);
    DrawBox(PicZ, 50, 50, 590, 430, kLight);
    DrawLine(PicZ, 220, 50, 220, 430, kLight);
    DrawLine(PicZ, 220, 115, 590, 115, kLight);
    DrawLine(PicZ, 220, 320, 590, 320, kLight);

    DrawHomePortrait(s);

    // The panel shows the chosen species with the points; the red marks
    // follow the limits the confirmation checks.
    const double S = pts[StartLevel];
    // These three limits are the same ones the decide button checks again before confirming.
    const bool itemsOver = played.ItemCapacity + pts[ItemCapacityStat] > 16;
    const bool speedOver = played.RunSpeed + pts[MoveSpeedStat] > 12.0;
    const bool jumpOver = played.JumpSpeed + pts[JumpSpeedStat] > 12;
    // The text is drawn in white, then redrawn in red over it when the limit is passed.
    auto line = [&](Long y, const std::string& text, bool over) {
        DrawHomeText(55, y, text, kWhite);
        if (over) DrawTextOnScreen(55, y, text, 10, kRed);
    };
    // The level is shown one-based, adding the start-level points to the core's own level.
    line(120, "Lv  " + std::to_string(static_cast<int64_t>(h.CoreLevels[chosen]) + pts[StartLevel] + 1), false);
    line(135, "HP      " + RightAligned(FloorToLong((S / 15 + 1) * sp.HpBase) + 10 * pts[MaxHp], 5), false);
    line(150, "SP      " + RightAligned(FloorToLong((S / 150 + 1) * sp.SpBase) + 10 * pts[MaxSp], 5), false);
    line(165, "SPcost  " + RightAligned(sp.SpCost, 5), false);
    line(180, "Attack  " + RightAligned(FloorToLong((S / 20 + 1) * sp.AttackBase) + 3 * pts[AttackStat], 5), false);
    line(195, "Guard   " + RightAligned(FloorToLong((S / 30 + 1) * sp.GuardBase) + 3 * pts[GuardStat], 5), false);
    line(210, "ItemMax " + RightAligned(sp.ItemCapacity + pts[ItemCapacityStat], 5), itemsOver);
    line(225, "Speed   " + RightAligned(FloorToLong(sp.RunSpeed) + pts[MoveSpeedStat], 5), speedOver);
    line(240,
         "Jump    " + RightAligned(sp.JumpSpeed + pts[JumpSpeedStat], 5) + " / " +
             RightAligned(sp.JumpRise + pts[JumpRiseStat], 5),
         jumpOver);
    line(255,
         "Sight   " + RightAligned(FloorToLong(sp.Sight) + pts[SightStat], 5) + " / " +
             RightAligned(FloorToLong(sp.GazeTurnSpeed) + pts[GazeTurnSpeedStat], 5),
         false);

    // A reference, so StepHomeRows and the left/right handling move the stored row.
    Long& row = h.Cursor[2];
    // 15 pixels per row from y 120, matching the table below.
    const double my = 120 + 15.0 * row;
    DrawLine(PicZ, 235, my + 2, 245, my + 5, kYellow);
    DrawLine(PicZ, 235, my + 8, 245, my + 5, kYellow);
    DrawLine(PicZ, 235, my + 8, 235, my + 2, kYellow);

    DrawHomeWideText(230, 85, "図鑑ボーナスポイントを↑↓←→で振り分けます", kWhite);
    DrawHomeWideText(230, 100, "決定ボタンで確定、メニューボタンでリセット", kWhite);
    DrawHomeWideText(255, 55, "ボーナスポイント", kWhite);
    DrawHomeText(375, 55, RightAligned(BonusAvailable, 6) + " / " + RightAligned(BonusTotal, 6), kWhite);
    // Only a negative balance gets the red redraw.
    if (BonusAvailable < 0) DrawTextOnScreen(375, 55, RightAligned(BonusAvailable, 6), 10, kRed);

    for (Long r = 0; r <= 12; ++r) {
        const Long y = 120 + 15 * r;
        const Long held = pts[static_cast<size_t>(kRows[r].stat)];
        DrawHomeWideText(255, y, kRows[r].label, kWhite);
        std::string cost = "+";
        // Shows held x shownPerPoint, e.g. 3 HP points show +30. The next column is the price of
        // the next point.
        cost += RightAligned(static_cast<int64_t>(kRows[r].shownPerPoint) * held, 6);
        cost += RightAligned(BonusPointCost(r, held), 7);
        DrawHomeText(445, y, cost, kWhite);
    }
    // The guard keeps an out-of-range row from indexing kRows.
    if (row >= 0 && row <= 12) DrawHomeWideText(230, 325, kRows[row].description, kWhite);

    // Pad handling, after the drawing: a change shows in the next frame.
    const vemi::Pad& pad = Player.Pad;
    // Up/down moves first, so a left/right in the same frame acts on the new row.
    StepHomeRows(row, 13);
    // A new press on the axis, or a hold of more than 5 frames, lets one step through.
    const bool repeat = pad.PrevX == 0 || pad.RepeatFrames > 5;
    if (pad.X == 1 && repeat) {
        PlaySound("select");
        if (row >= 0 && row <= 12) {
            Long& p = Bonus.Points[static_cast<size_t>(kRows[row].stat)];
            const Long cost = BonusPointCost(row, p);
            // Each stat stops at 99 points, and a point is bought only when affordable. A refused
            // press still plays the sound.
            if (p < 99 && cost <= BonusAvailable) {
                BonusAvailable -= cost;
                p += 1;
            }
        }
    }
    if (pad.X == -1 && repeat) {
        PlaySound("select");
        if (row >= 0 && row <= 12) {
            Long& p = Bonus.Points[static_cast<size_t>(kRows[row].stat)];
            if (p > 0) {
                // Never more back than was spent: a profile may hold points
                // its spent total does not pay for.
                BonusAvailable += std::min(BonusPointCost(row, p - 1), BonusSpent);
                p -= 1;
            }
        }
    }
    // Recomputed every frame, so the cap above uses the figure left by the previous frame.
    BonusSpent = BonusTotal - BonusAvailable;

    // Going back keeps the points as they stand.
    if (pad.Buttons[CancelJump] == 1 && pad.PrevButtons[CancelJump] == 0) {
        PlaySound("cancel");
        h.Screen = CharacterSelectScreen;
    }

    // The limits are checked in a fixed order and only the first failure is reported; confirming
    // is refused while any fails.
    if (pad.Buttons[DecideAttack] == 1 && pad.PrevButtons[DecideAttack] == 0) {
        const char* broken = nullptr;
        if (played.JumpSpeed + pts[JumpSpeedStat] > 12) {
            broken = "ジャンプ速度オーバーです";
        } else if (played.RunSpeed + pts[MoveSpeedStat] > 12.0) {
            broken = "移動速度オーバーです";
        } else if (played.ItemCapacity + pts[ItemCapacityStat] > 16) {
            broken = "アイテム数オーバーです";
        } else if (BonusAvailable < 0) {
            broken = "ポイントオーバーです";
        }
        Long cursor = 0;
        if (broken != nullptr) {
            PlaySound("caution");
            ShowChoiceDialog(300, 200, 280, 75, 1, broken, "はい", "", "", "", "", 1, cursor);
        } else {
            PlaySound("decide");
            // Answer 0 is the first option, "はい".
            if (ShowChoiceDialog(300, 200, 180, 75, 2, "確定しますか？", "はい", "いいえ", "", "", "", 1, cursor) ==
                0) {
                h.Screen = LoadoutScreen;
                h.ListSide[1] = 0;
                // The player is rebuilt with the start-level points as the level argument, and the
                // three equip effects are cleared.
                CreatePlayer(Player.SpeciesId, pts[StartLevel]);
                for (Long e = 0; e <= 2; ++e) ClearEquipEffect(e);
            }
        }
    }

    if (pad.Buttons[PauseMenu] == 1 && pad.PrevButtons[PauseMenu] == 0) {
        PlaySound("cancel");
        Long cursor = 0;
        if (ShowChoiceDialog(300, 200, 330, 75, 2, "振り分けたポイントをリセットしますか？", "はい", "いいえ", "", "",
                             "", 1, cursor) == 0) {
            // The reset returns every point, whatever it cost.
            BonusAvailable = BonusTotal;
            BonusSpent = 0;
            Bonus.Points.fill(0);
        }
    }
}

}  // namespace vemi
