// The desktop the SDL backend goes through for what SDL's dummy driver
// cannot fake, and for the time its own windows' waits go by: SDL's own in
// the game, the test desktop's in the tests, whose clock moves only as the
// backend waits through it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/desktop.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/test_events.h"

namespace vemi::testing {
namespace {

using sdl_test_events::DesktopWiring;
using sdl_test_events::TestDesktop;

// The game's waits and showings must go by SDL's clock and SDL's own
// waits, and every other member to SDL too; a TestDesktop puts its own in
// for every member while it exists (one left would reach the real desktop,
// or wait in real time) and SDL's back as it goes.
TEST(TestDesktopTest, TheGameGoesThroughSdlsOwnFunctionsATestThroughTheTestDesktops) {
    using Wiring = std::vector<std::pair<std::string, std::string>>;
    const Wiring sdls = {
        {"keyboardState", "SDL_GetKeyboardState"},
        {"keyboardFocus", "SDL_GetKeyboardFocus"},
        {"createWindow", "SDL_CreateWindow"},
        {"windowSurface", "SDL_GetWindowSurface"},
        {"updateWindowSurface", "SDL_UpdateWindowSurface"},
        {"messageBox", "SDL_ShowSimpleMessageBox"},
        {"videoDriver", "SDL_GetCurrentVideoDriver"},
        {"environment", "SDL_getenv"},
        {"ticks", "SDL_GetTicks64"},
        {"waitEvent", "SDL_WaitEventTimeout"},
        {"pause", "SDL_Delay"},
    };
    EXPECT_EQ(DesktopWiring(), sdls);
    {
        const TestDesktop desktop;
        Wiring own;
        for (const auto& [member, function] : sdls) own.emplace_back(member, "another function");
        EXPECT_EQ(DesktopWiring(), own);
    }
    EXPECT_EQ(DesktopWiring(), sdls) << "after a TestDesktop went";
}

// A wait that never asks for time (a showing never due, so every wait for
// events gets a limit of 0), or one made past the desktop (SDL_Delay called
// directly, of which the desktop sees only the reads of its clock), leaves
// the clock standing and would spin for ever: the desktop fails it at once,
// saying which. Only a run in a row counts: a wait that moves the clock
// ends it, and a pass that reads the clock and then waits for nothing is
// told by its wait.
TEST(TestDesktopTest, AWaitThatNeverMovesTheClockFailsAtOnceSayingWhich) {
    const std::string stillWaits =
        "1000 waits in a row through the test desktop left its clock standing and brought no event (the last: ";
    const std::string spins = "): a wait that never waits would spin for ever";
    const struct {
        const char* what;
        void (*pass)();  // a pass of a loop that leaves the clock standing
        int failsAt;     // the pass that fails, in a row
        std::string told;
    } cases[] = {
        {"waits for events with no time", [] { Desktop().waitEvent(nullptr, 0); }, 1000,
         stillWaits + "waitEvent with a limit of 0 ms" + spins},
        {"reads of the clock and waits for events with no time",
         [] {
             Desktop().ticks();
             Desktop().waitEvent(nullptr, 0);
         },
         1000, stillWaits + "waitEvent with a limit of 0 ms" + spins},
        {"pauses of no time", [] { Desktop().pause(0); }, 1000, stillWaits + "pause of 0 ms" + spins},
        {"reads of the clock alone", [] { Desktop().ticks(); }, 100,
         "the backend read the test desktop's clock 100 times in a row and never waited through it (pause, "
         "waitEvent), so the clock stood still: a wait not going through the desktop (SDL_Delay or "
         "SDL_WaitEventTimeout called directly) is the likely cause"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TestDesktop desktop;
        SdlPlatform sdl(::testing::TempDir());
        // No event waits (SDL's own at its start), or a wait would bring it.
        std::vector<int> keys;
        bool close = false;
        sdl.platform().input.PumpEvents(keys, close);
        for (int pass = 1; pass < c.failsAt; ++pass) c.pass();
        Desktop().pause(15);
        int passes = 0;
        try {
            while (passes < 2 * c.failsAt) {
                ++passes;
                c.pass();
            }
            ADD_FAILURE() << "never failed";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.told);
        }
        EXPECT_EQ(passes, c.failsAt);
    }
}

}  // namespace
}  // namespace vemi::testing
