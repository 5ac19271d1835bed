// The encyclopedia: the monster book (one entry per book position, with the
// picture, the stats and four conversations) and the item book (one list per
// family). A modal loop of its own over the title or the pause menu: the
// world stands still while it is open.
#include <algorithm>

#include "platform/core_raster.h"
#include "render/masked_sprite.h"
#include "render/pictures.h"
#include "screens/home_text.h"
#include "shell/form1.h"

namespace vemi {

namespace {
using namespace home_colours;
// Colours are held as Long for the text calls.
constexpr Long kYellowText = static_cast<Long>(kYellow);
constexpr Long kMidGrey = static_cast<Long>(Rgb(150, 150, 150));
constexpr Long kDarkGrey = static_cast<Long>(kGrey);
constexpr const char* kUnknown = "？？？";

// True only on the frame the button goes down; holding it counts once.
bool Pressed(const vemi::Pad& pad, int button) {
    return pad.Buttons[static_cast<size_t>(button)] == 1 && pad.PrevButtons[static_cast<size_t>(button)] == 0;
}

// A step on an axis in direction d: a press, or every turn once the axes
// have stood still for more than 5 reads.
bool AxisStep(Long axis, Long previous, Long d, Long repeatFrames) {
    return axis == d && (previous == 0 || repeatFrames > 5);
}

// The first number a family lists: there is no medicine number 0.
Long FirstNumber(Long family) { return family == 0 ? 1 : 0; }

// The arrow beside the row r pixels below the list's first row.
void DrawRowMarker(Surface& z, double r) {
    // A small triangle pointing right. Rows start at y 25, so r + 29..35 spans a row's text.
    DrawLine(z, 22, r + 29, 32, r + 32, kYellow);
    DrawLine(z, 22, r + 35, 32, r + 32, kYellow);
    DrawLine(z, 22, r + 35, 22, r + 29, kYellow);
}

}  // namespace

// A modal loop that returns only on cancel. Each pass reads input, redraws one book, handles
// switching, then sleeps 15 ms and presents. itemEntry is the cursor for both books and keeps the
// last position on return; the first parameter is unused.
void Form1::ShowEncyclopedia(Long, Long& itemEntry) {
    Long& cursor = itemEntry;
    std::array<Long, 6> last{};
    // Each family's last number is found once, when the book opens.
    for (Long f = 0; f <= 5; ++f) last[static_cast<size_t>(f)] = EncyclopediaFamilyLast(f);
    // One fewer than the picture count, but at least 1, so the clamp below has a valid range.
    const Long positions = std::max(BuiltInPictureCount(PictureControl::PicC) - 1, 1);
    EncyclopediaUpdated = 0;
    Long book = 1;
    Long page = 0;
    // The book opens on a position it has, whatever the caller passed.
    cursor = std::clamp<Long>(cursor, 0, positions - 1);

    for (;;) {
        LastSoundName.clear();
        if (UseJoystick == 1) {
            ReadJoystick();
        } else {
            ReadKeyboard();
        }

        // Clears the frame and clips to the whole 640 x 480 surface.
        PicZ.Fill(0);
        static const RegionPoint kWhole[4] = {{0, 0}, {640, 0}, {640, 480}, {0, 480}};
        const Region whole = Region::FromPolygon(kWhole, 4);
        SelectClip(PicZ, &whole);
        FillBox(PicZ, 20, 20, 620, 460, kGrey);
        DrawBox(PicZ, 20, 20, 620, 460, kLight);
        DrawWideTextOnScreen(50, 10, "図鑑ボーナスポイント", 8, kWhite);
        DrawTextOnScreen(180, 10, std::to_string(BonusTotal), 8, kWhite);

        if (book == 1) {
            EncyclopediaMonsterBook(cursor, page, positions);
        } else {
            EncyclopediaItemBook(cursor, page, last);
        }

        const vemi::Pad& pad = Player.Pad;
        // Switching books starts the other one at its first entry; `book` starts at 1, the monster
        // book.
        if (Pressed(pad, PauseMenu)) {
            page = 0;
            cursor = 0;
            book = book == 1 ? 0 : 1;
            PlaySound("select");
        }
        if (Pressed(pad, CancelJump)) {
            PlaySound("cancel");
            return;
        }
        ProcessWindowEvents();
        platform.clock.Sleep(15);
        platform.display.Present(PicZ);
    }
}

Long Form1::EncyclopediaFamilyLast(Long family) const {
    for (Long n = 1; n <= 99; ++n) {
        if (ItemTexts[static_cast<size_t>(100 * family + n)].Name.empty()) return n - 1;
    }
    return 0;
}

// Flags are kept in blocks of 100, one block per flag. Species outside 0..99 read as 0.
Long Form1::BookFlag(Long species, Long flag) const {
    if (species < 0 || species > 99) return 0;
    return MonsterFlags[static_cast<size_t>(species + 100 * flag)];
}

// p is a book position; SpeciesOrder gives the species shown there.
void Form1::EncyclopediaMonsterBook(Long& p, Long& page, Long positions) {
    const auto order = [this](Long position) { return SpeciesOrder[static_cast<size_t>(position)]; };
    const Long s = order(p);
    const Species& sp = HomeSpecies(s);
    const auto has = [this](Long species, Long flag) { return BookFlag(species, flag) == 1; };

    DrawWideTextOnScreen(450, 10, "メニューボタンでどうぐ図鑑", 8, kWhite);
    DrawLine(PicZ, 215, 20, 215, 460, kLight);

    // Seen shows the picture; only hinted, its mask alone: a silhouette.
    const Long size = sp.SpriteSize;
    const Long x = ToLong(252 - size / 2.0);
    const Long y = ToLong(93 - size / 2.0);
    const Surface& sheet = BuiltInPicture(PictureControl::PicC, s);
    // The mask sits below the image rows: one row for a single facing, two for sheets facing both
    // ways.
    const Long maskY = (sp.Directional + 1) * size;
    if (has(s, 1)) {
        DrawMaskedCell(PicZ, x, y, size, size, sheet, 0, 0, 0, maskY);
    } else if (has(s, 0) && CellInside(sheet, 0, maskY, size, size)) {
        BitBlt(PicZ, x, y, size, size, sheet, 0, maskY, RasterOp::And);
    }

    // The stats at level 0, once the species has been defeated.
    if (has(s, 2)) {
        const auto row = [this](Long r, const std::string& text) { DrawHomeText(290, 23 + 15 * r, text, kWhite); };
        row(0, "HP      " + RightAligned(sp.HpBase, 6));
        row(1, "SP      " + RightAligned(sp.SpBase, 6));
        row(2, "SPcost  " + RightAligned(sp.SpCost, 6));
        row(3, "Attack  " + RightAligned(sp.AttackBase, 6));
        row(4, "Guard   " + RightAligned(sp.GuardBase, 6));
        row(5, "ItemMax " + RightAligned(sp.ItemCapacity, 6));
        row(6, "Speed   " + RightAligned(FloorToLong(sp.RunSpeed), 6));
        row(7, "Jump    " + RightAligned(sp.JumpSpeed, 6) + " / " + RightAligned(sp.JumpRise, 6));
        row(8, "Sight   " + RightAligned(FloorToLong(sp.Sight), 6) + " / " +
                   RightAligned(FloorToLong(sp.GazeTurnSpeed), 6));
    }

    DrawHomeText(220, 168, "Page", kWhite);
    for (Long i = 0; i <= 3; ++i) DrawHomeText(260 + 20 * i, 168, std::to_string(i + 1), kMidGrey);
    DrawHomeText(260 + 20 * page, 168, std::to_string(page + 1), kWhite);
    for (Long ly : {165, 167, 181, 251, 321, 391}) DrawLine(PicZ, 215, ly, 620, ly, kLight);

    // Up to 29 rows, scrolled so p stays on the last one.
    const Long top = std::max<Long>(0, p - 28);
    const Long bottom = std::min<Long>(top + 28, positions - 1);
    for (Long i = top; i <= bottom; ++i) {
        const Long ry = 25 + 15 * (i - top);
        const Long t = order(i);
        if (has(t, 0)) {
            const std::string& name = HomeSpecies(t).Name;
            DrawHomeWideText(85, ry, name, kWhite);
            // The later colour covers the white.
            if (has(t, 2) && has(t, 3)) {
                DrawHomeWideText(85, ry, name, kWhite);
                DrawMaskedCell(PicZ, 35, ry + 3, 8, 8, BuiltInPicture(PictureControl::PicState, 15), 0, 0, 0, 16);
            } else if (has(t, 2)) {
                DrawHomeWideText(85, ry, name, kMidGrey);
            } else {
                DrawHomeWideText(85, ry, name, kDarkGrey);
            }
        } else {
            // Drawn yellow, then overwritten in white once flag 1 is held.
            DrawHomeWideText(85, ry, kUnknown, kYellowText);
            if (has(t, 1)) DrawHomeWideText(85, ry, kUnknown, kWhite);
        }
        DrawHomeText(60, ry, RightAligned(i + 1, 3), kWhite);
        DrawHomeText(45, ry, "No.", kWhite);
    }
    DrawRowMarker(PicZ, 15.0 * (p - top));

    // Conversation page + 1 opens with flag 3 + page; the conversations
    // belong to the book position, not to the species standing there.
    const bool open = has(s, 3 + page);
    for (Long j = 0; j <= 3; ++j) {
        if (open) {
            DrawHomeWideText(223, 203 + 70 * j, DialogueCell(p, page, j), kWhite, 9);
        } else {
            DrawHomeWideText(223, 203 + 70 * j, kUnknown, kYellowText, 9);
        }
    }

    const vemi::Pad& pad = Player.Pad;
    // Up/down moves the position; left/right turns pages 0..3, wrapping at both ends.
    StepHomeRows(p, positions);
    if (AxisStep(pad.X, pad.PrevX, 1, pad.RepeatFrames)) {
        page += 1;
        PlaySound("select");
        if (page > 3) page = 0;
    }
    if (AxisStep(pad.X, pad.PrevX, -1, pad.RepeatFrames)) {
        page -= 1;
        PlaySound("select");
        if (page < 0) page = 3;
    }
}

// The item book. f is the family (the caller's page), and cursor is 100 x f + number.
void Form1::EncyclopediaItemBook(Long& cursor, Long& f, const std::array<Long, 6>& last) {
    const Long first = FirstNumber(f);
    const Long lastNumber = last[static_cast<size_t>(f)];
    // A family switch leaves the cursor at 100 x f; for family 0 this raises it to 1.
    if (cursor - 100 * f < first) cursor = first + 100 * f;

    DrawWideTextOnScreen(450, 10, "メニューボタンでモンスター図鑑", 8, kWhite);
    DrawLine(PicZ, 255, 20, 255, 460, kLight);

    const Long n = cursor - 100 * f;
    const Long top = std::max<Long>(first, n - 28);
    // Up to 29 rows, scrolled so the cursor stays on the last one.
    const Long bottom = std::min<Long>(top + 28, lastNumber);
    for (Long i = top; i <= bottom; ++i) {
        const Long y = 25 + 15 * (i - top);
        if (ItemSeenAt(f, i, 0) == 1) {
            DrawHomeWideText(85, y, ItemTexts[static_cast<size_t>(100 * f + i)].Name, kWhite);
        } else {
            DrawHomeWideText(85, y, kUnknown, kYellowText);
        }
        // Numbering shows 1 for each family's first entry: family 0 numbers from 1, the others
        // from 0.
        DrawHomeText(60, y, RightAligned(i + 1 - first, 3), kWhite);
        DrawHomeText(45, y, "No.", kWhite);
    }

    // The icon and text are shown only for a seen entry.
    if (ItemSeenAt(f, n, 0) == 1) {
        DrawHomeIcon(static_cast<Long>(PictureControl::PicI), f, 260, 25);
        const ItemText& text = ItemTexts[static_cast<size_t>(cursor)];
        for (Long j = 0; j <= 3; ++j) {
            // Its shadow falls one pixel to the right only.
            const std::string& line = text.Lines[static_cast<size_t>(j + 1)];
            DrawWideTextOnScreen(281, 27 + 20 * j, line, 10, 0);
            DrawWideTextOnScreen(280, 27 + 20 * j, line, 10, kWhite);
        }
    }
    DrawRowMarker(PicZ, 15.0 * (n - top));

    const vemi::Pad& pad = Player.Pad;
    // Holding L repeats the step up to five times in a frame; a wrap ends the repeats.
    const int tries = pad.Buttons[PadL] == 1 ? 5 : 1;
    for (int t = 0; t < tries; ++t) {
        if (AxisStep(pad.Y, pad.PrevY, 1, pad.RepeatFrames)) {
            cursor += 1;
            PlaySound("select");
            if (cursor - 100 * f > lastNumber) {
                cursor = first + 100 * f;
                break;
            }
        }
        if (AxisStep(pad.Y, pad.PrevY, -1, pad.RepeatFrames)) {
            cursor -= 1;
            PlaySound("select");
            if (cursor < first + 100 * f) {
                cursor = lastNumber + 100 * f;
                break;
            }
        }
    }
    if (AxisStep(pad.X, pad.PrevX, 1, pad.RepeatFrames)) {
        f += 1;
        PlaySound("select");
        if (f > 5) f = 0;
        // The cursor goes to number 0, which the next pass raises to the first number.
        cursor = 100 * f;
    }
    if (AxisStep(pad.X, pad.PrevX, -1, pad.RepeatFrames)) {
        f -= 1;
        PlaySound("select");
        if (f < 0) f = 5;
        cursor = 100 * f;
    }
}

}  // namespace vemi
