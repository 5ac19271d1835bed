// The home screen on a fresh profile of the small test tables (species 1 at
// book position 0, so a new profile has no bonus points to spend).
#pragma once
#include <string>
#include <vector>

#include "render/pictures.h"
#include "tests/support/recording_text.h"

namespace vemi::testing {

inline constexpr uint32_t kWhite = Rgb(255, 255, 255);
inline constexpr uint32_t kRed = Rgb(255, 0, 0);
inline constexpr uint32_t kYellow = Rgb(255, 255, 0);

class HomeTest : public RecordedGameTest {
protected:
    void SetUp() override {
        Start();
        game->GameState = GameStateId::Home;
        game->Player.Pad = vemi::Pad{};
        hp->audio.events.clear();
    }
    void TearDown() override { RestoreBuiltInPictures(); }
    // One home frame with the pad as it stands.
    void Frame() {
        text.draws.clear();
        game->LastSoundName.clear();
        game->UpdateHomeScreen();
    }
    // One frame with nothing held.
    void Idle() {
        SetPad({});
        Frame();
    }
    // One frame in which the buttons are pressed (nothing held before).
    void Press(const std::vector<int>& buttons) {
        SetPad(buttons);
        Frame();
    }
    // A 16 x 32 icon of one colour over a black mask: drawn as that colour.
    static void SolidIcon(PictureControl control, int index, uint32_t colour) {
        Surface s(16, 32, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) s.At(x, y) = colour;
        ReplaceBuiltInPicture(control, index, s);
    }
    // Runs the character select's question with "はい" and returns to a
    // prepared run: the bonus screen or the loadout.
    void ChooseRow(Long row) {
        game->Home.Screen = 0;
        game->Home.Cursor[0] = row;
        DialogInput("-\n90\n");
        Press({DecideAttack});
    }
};

}  // namespace vemi::testing
