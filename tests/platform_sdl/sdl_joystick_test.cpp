// The SDL backend's joystick, fed by SDL's own virtual pads: what a reading
// holds (the stick and the hat digitised, the buttons the game reads), and a
// pad unplugged and plugged in again during play, which must read again.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/test_events.h"

namespace vemi::testing {
namespace {

using sdl_test_events::kHatCentred;
using sdl_test_events::kHatDown;
using sdl_test_events::kHatLeft;
using sdl_test_events::kHatRight;
using sdl_test_events::kHatUp;
using sdl_test_events::TestJoystick;

// The digitised positions: pushed left or up, centred, pushed right or down.
constexpr uint32_t kLow = 0;
constexpr uint32_t kMid = 32767;
constexpr uint32_t kHigh = 65535;

struct Reading {
    uint32_t x = kMid;
    uint32_t y = kMid;
    uint32_t buttons = 0;
    bool operator==(const Reading&) const = default;
};

void PrintTo(const Reading& r, std::ostream* os) {
    *os << "x " << r.x << ", y " << r.y << ", buttons 0x" << std::hex << r.buttons << std::dec;
}

class SdlJoystickTest : public ::testing::Test {
protected:
    SdlJoystickTest() : sdl(::testing::TempDir()), p(sdl.platform()) {}
    // What the backend answers for the id; nothing when the query fails.
    std::optional<Reading> Read(int id) {
        JoyReading r;
        if (!p.input.QueryJoystick(id, r)) return std::nullopt;
        return Reading{r.x, r.y, r.buttons};
    }

    // Before the pads, which need SDL up.
    SdlPlatform sdl;
    Platform& p;
};

TEST_F(SdlJoystickTest, TheStickAndHatAreDigitisedAndButtonsPast14Ignored) {
    // More buttons than the game reads.
    constexpr int kButtons = 20;
    TestJoystick pad(kButtons);
    const struct {
        const char* what;
        int x, y;
        int hat;
        std::vector<int> held;
        Reading want;
    } cases[] = {
        {"centred", 0, 0, kHatCentred, {}, {kMid, kMid, 0}},
        {"pushed left and up", -32768, -32768, kHatCentred, {}, {kLow, kLow, 0}},
        {"released", 0, 0, kHatCentred, {}, {kMid, kMid, 0}},
        {"pushed right and down", 32767, 32767, kHatCentred, {}, {kHigh, kHigh, 0}},
        {"just past the thresholds", -16385, 16385, kHatCentred, {}, {kLow, kHigh, 0}},
        {"just past them the other way", 16385, -16385, kHatCentred, {}, {kHigh, kLow, 0}},
        {"on the thresholds", -16384, 16384, kHatCentred, {}, {kMid, kMid, 0}},
        {"on them the other way", 16384, -16384, kHatCentred, {}, {kMid, kMid, 0}},
        {"the hat left over the stick right", 32767, 0, kHatLeft, {}, {kLow, kMid, 0}},
        {"the hat down over the stick up", 0, -32768, kHatDown, {}, {kMid, kHigh, 0}},
        {"the hat up and right, the stick centred", 0, 0, kHatUp | kHatRight, {}, {kHigh, kLow, 0}},
        {"the hat up leaves the stick's left", -32768, 0, kHatUp, {}, {kLow, kLow, 0}},
        {"button 0", 0, 0, kHatCentred, {0}, {kMid, kMid, 0x1}},
        {"button 14", 0, 0, kHatCentred, {14}, {kMid, kMid, 0x4000}},
        {"buttons 0 to 14",
         0,
         0,
         kHatCentred,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
         {kMid, kMid, 0x7FFF}},
        {"buttons past 14", 0, 0, kHatCentred, {15, 16, 19}, {kMid, kMid, 0}},
        {"button 3 among those past 14", 0, 0, kHatCentred, {3, 15, 19}, {kMid, kMid, 0x8}},
        {"the stick, the hat and a button at once", -32768, 0, kHatDown, {3}, {kLow, kHigh, 0x8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pad.SetStick(c.x, c.y);
        pad.SetHat(c.hat);
        for (int b = 0; b < kButtons; ++b) pad.SetButton(b, false);
        for (int b : c.held) pad.SetButton(b, true);
        EXPECT_EQ(Read(pad.Index()), c.want);
    }
}

TEST_F(SdlJoystickTest, APadUnpluggedHoldsNothingAndPluggedInAgainReadsAgain) {
    TestJoystick pad(16);
    // The game keeps asking for the pad by the number it was found at.
    const int id = pad.Index();
    const auto hold = [&pad] {
        pad.SetButton(3, true);
        pad.SetStick(-32768, 0);
    };
    const Reading held{kLow, kMid, 0x8};
    const struct {
        const char* what;
        std::function<void()> act;
        std::optional<Reading> want;
    } steps[] = {
        {"held", hold, held},
        {"unplugged", [&pad] { pad.Unplug(); }, std::nullopt},
        {"plugged in again", [&pad] { pad.PlugIn(); }, Reading{}},
        {"held again", hold, held},
        {"unplugged while held", [&pad] { pad.Unplug(); }, std::nullopt},
        {"in again, held",
         [&] {
             pad.PlugIn();
             hold();
         },
         held},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        if (s.want) {
            ASSERT_EQ(pad.Index(), id) << "the pad came back at another place";
        }
        EXPECT_EQ(Read(id), s.want);
    }
}

TEST_F(SdlJoystickTest, ANumberReadsThePadNowAtItsPlace) {
    TestJoystick first(16);
    TestJoystick second(16);
    first.SetButton(0, true);
    second.SetButton(1, true);
    const int a = first.Index();
    const int b = second.Index();
    ASSERT_EQ(b, a + 1);
    EXPECT_EQ(Read(a), (Reading{kMid, kMid, 0x1}));
    EXPECT_EQ(Read(b), (Reading{kMid, kMid, 0x2}));

    // The second moves up into the first's place; nothing is left at its own.
    first.Unplug();
    EXPECT_EQ(Read(a), (Reading{kMid, kMid, 0x2}));
    EXPECT_EQ(Read(b), std::nullopt);

    // The first comes back last, at the place the second had.
    first.PlugIn();
    first.SetButton(0, true);
    ASSERT_EQ(first.Index(), b);
    EXPECT_EQ(Read(b), (Reading{kMid, kMid, 0x1}));
    EXPECT_EQ(Read(a), (Reading{kMid, kMid, 0x2}));
}

}  // namespace
}  // namespace vemi::testing
