/*
 * Checks how keyboard and joystick readings turn into the player's Pad: axes of -1, 0 or 1, five
 * buttons, a count of unchanged frames, and the turbo from holding L and R. PadInputTest leaves
 * Start uncalled and switches the input script off, then sets the headless input's held keys or
 * joystick reading before each read. KeyConfigTest starts the game on the key setup screen with
 * one joystick and an empty sound log, so each Frame is one whole turn with the stick centred and
 * the given buttons pressed.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "base/little_endian.h"
#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

// Key codes for the arrows and for the capital letters.
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
// Z, X, C, S and D fill pad buttons 0 to 4, and S and D act as L and R for the turbo.
constexpr int kZ = 90, kX = 88, kC = 67, kS = 83, kD = 68;

class PadInputTest : public GameTest {
protected:
    void SetUp() override { hp->input.useScript = false; }
    // Replaces the whole held set, so each call is one frame's complete reading.
    void Keys(std::initializer_list<int> held) {
        hp->input.held_.clear();
        hp->input.held_.insert(held.begin(), held.end());
        game->ReadKeyboard();
    }
    void Joy(uint32_t x, uint32_t y, uint32_t buttons, bool ok = true) {
        hp->input.joystickCount = 1;
        hp->input.joystickOk = ok;
        hp->input.joystick = JoyReading{x, y, buttons};
        game->ReadJoystick();
    }
    vemi::Pad& pad() { return game->Player.Pad; }
};

TEST_F(PadInputTest, KeyboardButtonsAndAxes) {
    struct Case {
        std::vector<int> held;
        Long x, y;
        std::array<Long, 5> buttons;
    };
    // When opposite keys are both held, right and down win.
    const Case cases[] = {
        {{}, 0, 0, {0, 0, 0, 0, 0}},
        {{kLeft}, -1, 0, {0, 0, 0, 0, 0}},
        {{kLeft, kRight}, 1, 0, {0, 0, 0, 0, 0}},  // right wins
        {{kUp}, 0, -1, {0, 0, 0, 0, 0}},
        {{kUp, kDown}, 0, 1, {0, 0, 0, 0, 0}},  // down wins
        {{kZ, kC, kD}, 0, 0, {1, 0, 1, 0, 1}},
        {{kX, kS, kLeft, kUp}, -1, -1, {0, 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        hp->input.held_ = std::set<int>(c.held.begin(), c.held.end());
        game->ReadKeyboard();
        EXPECT_EQ(pad().X, c.x) << ::testing::PrintToString(c.held);
        EXPECT_EQ(pad().Y, c.y) << ::testing::PrintToString(c.held);
        EXPECT_EQ(pad().Buttons, c.buttons) << ::testing::PrintToString(c.held);
    }
}

TEST_F(PadInputTest, KeyboardRepeatCountsUnchangedFramesAndStopsAt10000) {
    // The first read sees a change from the fresh pad and counts 0; PrevY keeps the previous
    // frame's Y, hence 0 here and 1 after the repeats.
    Keys({kDown});
    EXPECT_EQ(pad().RepeatFrames, 0);
    EXPECT_EQ(pad().PrevY, 0);
    for (int i = 1; i <= 6; ++i) {
        Keys({kDown});
        EXPECT_EQ(pad().RepeatFrames, i);
    }
    EXPECT_EQ(pad().PrevY, 1);
    // A button change resets the count even while the axis is held.
    Keys({kDown, kZ});
    EXPECT_EQ(pad().RepeatFrames, 0);
    Keys({kDown, kZ});
    EXPECT_EQ(pad().RepeatFrames, 1);
    // Resting axes count too on the keyboard.
    Keys({});
    Keys({});
    EXPECT_EQ(pad().RepeatFrames, 1);
    pad().RepeatFrames = 9999;
    Keys({});
    Keys({});
    // From 9999, two more unchanged frames stop at 10000.
    EXPECT_EQ(pad().RepeatFrames, 10000);
}

// LrHoldFrames counts frames with both held from 1; Turbo turns on once it reaches 6, and
// releasing either key resets both.
TEST_F(PadInputTest, TurboFromTheSixthFrameOfLAndRHeld) {
    std::vector<Long> turbo, hold;
    for (int i = 0; i < 7; ++i) {
        Keys({kS, kD});
        turbo.push_back(game->Turbo);
        hold.push_back(game->Player.LrHoldFrames);
    }
    EXPECT_EQ(turbo, (std::vector<Long>{0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(hold, (std::vector<Long>{1, 2, 3, 4, 5, 6, 7}));
    Keys({kS});
    EXPECT_EQ(game->Turbo, 0);
    EXPECT_EQ(game->Player.LrHoldFrames, 0);
    game->Player.LrHoldFrames = 9999;
    Keys({kS, kD});
    Keys({kS, kD});
    EXPECT_EQ(game->Player.LrHoldFrames, 10000);
}

TEST_F(PadInputTest, JoystickAxisDecoding) {
    struct Case {
        uint32_t raw;
        Long before, after;
    };
    // Raw 0 is -1, 65535 is +1 and 32767 is 0; any other position leaves the axis as it was, and
    // 0x1FFFF reads as 65535.
    const Case cases[] = {
        {0, 1, -1},      {32767, 1, 0},   {65535, -1, 1},
        {12345, 1, 1},   {12345, -1, -1}, {32768, 0, 0},  // other positions keep the axis
        {0x1FFFF, 0, 1},                                  // only the low 16 bits count
    };
    for (const Case& c : cases) {
        pad().X = c.before;
        pad().Y = c.before;
        Joy(c.raw, c.raw, 0);
        EXPECT_EQ(pad().X, c.after) << c.raw;
        EXPECT_EQ(pad().Y, c.after) << c.raw;
    }
    // A failed query reads as centred with nothing held.
    game->JoyButtonMap = {0, 1, 2, 3, 4};
    Joy(0, 0, 0x1F);
    Joy(0, 0, 0x1F, false);
    EXPECT_EQ(pad().X, 0);
    EXPECT_EQ(pad().Y, 0);
    EXPECT_EQ(pad().Buttons, (std::array<Long, 5>{0, 0, 0, 0, 0}));
}

TEST_F(PadInputTest, JoystickButtonsFollowTheMapAndRepeatOnlyWhileADirectionIsHeld) {
    // Each slot names the joystick bit it reads; -1 leaves slot 2 as it was.
    game->JoyButtonMap = {7, 0, -1, 15, 3};
    pad().Buttons[2] = 1;  // unmapped: keeps its value
    Joy(32767, 32767, (1u << 7) | (1u << 15) | (1u << 3));
    EXPECT_EQ(pad().Buttons, (std::array<Long, 5>{1, 0, 1, 0, 1}));  // bit 15 is cleared
    Joy(32767, 32767, (1u << 7) | (1u << 15) | (1u << 3));
    EXPECT_EQ(pad().RepeatFrames, 0);  // centred: no count
    // Three frames to the right: the first is a change and counts 0, then 1 and 2.
    Joy(65535, 32767, (1u << 7) | (1u << 3));
    Joy(65535, 32767, (1u << 7) | (1u << 3));
    Joy(65535, 32767, (1u << 7) | (1u << 3));
    EXPECT_EQ(pad().RepeatFrames, 2);
    Joy(65535, 32767, 1u << 7);  // a button change resets it
    EXPECT_EQ(pad().RepeatFrames, 0);
}

class KeyConfigTest : public GameTest {
protected:
    void SetUp() override {
        Start();
        hp->input.joystickCount = 1;
        hp->audio.events.clear();
    }
    void Frame(uint32_t buttons) {
        hp->input.joystick = JoyReading{32767, 32767, buttons};
        game->RunTurn();
    }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        // Only play events on slots below 200 are kept, named by the sound file's stem.
        for (const auto& e : hp->audio.events)
            if (e.op == "play" && e.slot < 200) out.push_back(std::filesystem::path(e.path).stem().string());
        return out;
    }
};

// Each step binds the lowest newly pressed bit that is not already bound, only after the earlier
// press is released; once all five are bound, L and R held together leave for the title.
TEST_F(KeyConfigTest, FiveButtonsBoundThenLAndRFinish) {
    ASSERT_EQ(game->GameState, KeySetup);
    Frame(0);  // finds the joystick
    EXPECT_EQ(game->KeyConfigStep, 0);
    Frame(1u << 0);                // decide = 0
    Frame(1u << 0);                // still held: refused
    Frame((1u << 0) | (1u << 1));  // lowest is 0, bound already: nothing
    EXPECT_EQ(game->KeyConfigStep, 1);
    Frame((1u << 2) | (1u << 5));  // cancel = 2 only
    Frame(1u << 6);                // pause = 6
    Frame(1u << 3);                // L = 3
    Frame((1u << 3) | (1u << 7));  // 3 is bound: nothing
    Frame(1u << 7);                // R = 7
    EXPECT_EQ(game->KeyConfigStep, 5);
    EXPECT_EQ(game->GameState, KeySetup);
    EXPECT_EQ(game->JoyButtonMap, (std::array<Long, 5>{0, 2, 6, 3, 7}));
    Frame((1u << 3) | (1u << 7));  // L + R: done
    EXPECT_EQ(game->GameState, Title);
    EXPECT_EQ(game->UseJoystick, 1);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"decide", "decide", "decide", "decide", "decide", "lvup"}));
    const auto bytes = hp->files->ReadAll("key.dat");
    ASSERT_TRUE(bytes.has_value());
    ASSERT_EQ(bytes->size(), 48u);
    // key.dat holds twelve little-endian Longs: a 1, the five bound bits, then the fixed tail this
    // test expects.
    const std::vector<Long> expected = {1, 0, 2, 6, 3, 7, 1, 1, 1, 1, 1, 0};
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(ReadLongLE(*bytes, i * 4), expected[i]) << i;
}

TEST_F(KeyConfigTest, HoldingLWhileBindingRFinishesInTheSameFrame) {
    Frame(0);
    for (uint32_t b : {0u, 1u, 2u, 5u}) {
        Frame(1u << b);
        Frame(0);
    }
    // Bit 4 is the lowest pressed, so it becomes R, and L (bit 5) is already held, so the screen
    // finishes in the same frame.
    Frame((1u << 5) | (1u << 4));  // R = 4 binds, and L (5) is held with it
    EXPECT_EQ(game->JoyButtonMap[4], 4);
    EXPECT_EQ(game->GameState, Title);
}

TEST_F(KeyConfigTest, WithoutAJoystickTheScreenShowsItsTextsAndWaits) {
    hp->input.joystickCount = 0;
    const long presents = hp->display.presents;
    // With no joystick found, the first turn returns before presenting; the second draws the
    // screen.
    game->RunTurn();  // the detection frame ends early and shows nothing
    EXPECT_EQ(hp->display.presents, presents);
    EXPECT_EQ(game->KeyConfigStep, 0);
    game->RunTurn();
    EXPECT_EQ(hp->display.presents, presents + 1);
    EXPECT_EQ(game->GameState, KeySetup);
    // Counts the pixels of one colour in a rectangle of the last presented frame.
    auto count = [&](int l, int t, int r, int b, uint32_t colour) {
        long n = 0;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) n += hp->display.lastFrame.At(x, y) == colour;
        return n;
    };
    EXPECT_GT(count(40, 50, 640, 66, Rgb(255, 255, 255)), 20);    // the prompt
    EXPECT_GT(count(20, 280, 640, 316, Rgb(255, 255, 0)), 40);    // the two help lines
    EXPECT_GT(count(50, 100, 200, 145, Rgb(255, 255, 255)), 10);  // the axis readouts
    // The band between the axis readouts and the help lines holds no white.
    EXPECT_EQ(count(0, 160, 640, 270, Rgb(255, 255, 255)), 0);
    EXPECT_TRUE(Sounds().empty());
}

}  // namespace
}  // namespace vemi::testing
