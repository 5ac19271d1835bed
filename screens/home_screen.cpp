// The home screen between runs: the frame its three sub-screens share.
#include "platform/core_raster.h"
#include "render/masked_sprite.h"
#include "render/pictures.h"
#include "shell/form1.h"

namespace vemi {

// Clears PicZ, resets the clip, runs the sub-screen selected by Home.Screen and presents the
// frame. An unknown screen value presents a black frame.
void Form1::UpdateHomeScreen() {
    PicZ.Fill(0);
    // Whatever clip the play screen left must not cut the home screen.
    static const RegionPoint kWhole[4] = {{0, 0}, {640, 0}, {640, 480}, {0, 480}};
    const Region whole = Region::FromPolygon(kWhole, 4);
    SelectClip(PicZ, &whole);
    switch (Home.Screen) {
        case CharacterSelectScreen: UpdateCharacterSelect(); break;
        case LoadoutScreen: UpdateLoadout(); break;
        case BonusPointsScreen: UpdateBonusPoints(); break;
        default: break;
    }
    platform.display.Present(PicZ);
}

// The text is drawn in black one pixel down and right first, then in colour on top, which gives it
// a shadow. DrawHomeWideText does the same.
void Form1::DrawHomeText(Long x, Long y, const std::string& text, Long colour, Long size) {
    DrawTextOnScreen(x + 1, y + 1, text, size, 0);
    DrawTextOnScreen(x, y, text, size, colour);
}

void Form1::DrawHomeWideText(Long x, Long y, const std::string& text, Long colour, Long size) {
    DrawWideTextOnScreen(x + 1, y + 1, text, size, 0);
    DrawWideTextOnScreen(x, y, text, size, colour);
}

void Form1::DrawHomeIcon(Long control, Long index, Long x, Long y) {
    const Surface& pic = BuiltInPicture(static_cast<PictureControl>(control), index);
    DrawMaskedCell(PicZ, x, y, 16, 16, pic, 0, 0, 0, 16);
}

// A species outside SpeciesTable gets a static default Species, so callers always receive a valid
// reference.
const Species& Form1::HomeSpecies(Long species) const {
    static const Species kNone{};
    if (species < 0 || static_cast<size_t>(species) >= SpeciesTable.size()) return kNone;
    return SpeciesTable[static_cast<size_t>(species)];
}

void Form1::DrawHomePortrait(Long species) {
    const Species& sp = HomeSpecies(species);
    const Long size = sp.SpriteSize;
    // Centres the sprite on (82, 83). A 32-pixel sprite gives x = 66 and y = 67.
    const Long x = ToLong(82 - size / 2.0);
    const Long y = ToLong(83 - size / 2.0);
    DrawMaskedCell(PicZ, x, y, size, size, BuiltInPicture(PictureControl::PicC, species), 0, 0, 0,
                   (sp.Directional + 1) * size);
}

// Moves k one row per pass, or up to five passes while L is held. A pass moves only on a fresh
// push (PrevY 0) or after more than 5 repeat frames.
void Form1::StepHomeRows(Long& k, Long count) {
    const vemi::Pad& pad = Player.Pad;
    const int tries = pad.Buttons[PadL] == 1 ? 5 : 1;
    const bool held = pad.PrevY == 0 || pad.RepeatFrames > 5;
    for (int t = 0; t < tries; ++t) {
        if (pad.Y == 1 && held) {
            k += 1;
            PlaySound("select");
            // Stepping past either end wraps the cursor and ends the passes. With count 3, k 1, L
            // held and Y = 1, k goes 1 → 2 → 0 and stops there.
            if (k > count - 1) {
                k = 0;
                break;
            }
        }
        if (pad.Y == -1 && held) {
            k -= 1;
            PlaySound("select");
            if (k < 0) {
                k = count - 1;
                break;
            }
        }
    }
}

}  // namespace vemi
