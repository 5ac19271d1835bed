// The desktop the SDL backend goes through for what SDL's dummy driver
// cannot fake, and for the time its own windows' waits go by: SDL's own in
// the game, the test desktop's in the tests, whose clock moves only as the
// backend waits through it.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/desktop.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/test_events.h"

namespace vemi::testing {
namespace {

using sdl_test_events::DesktopWiring;
using sdl_test_events::KeyEvent;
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
        {"displayBounds", "SDL_GetDisplayBounds"},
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

// One call through the desktop as a loop of the backend's makes it, or a
// key's press arranged for the waits: queued in SDL now, or due some
// milliseconds from now by the desktop's clock.
struct Call {
    enum Kind { Ticks, Pause, Wait, PressNow, PressAfter } kind;
    int ms = 0;
    int key = 0;
};
Call Ticks() { return {.kind = Call::Ticks}; }
Call Pause(int ms) { return {.kind = Call::Pause, .ms = ms}; }
Call Wait(int limitMs) { return {.kind = Call::Wait, .ms = limitMs}; }
Call PressNow(int key) { return {.kind = Call::PressNow, .key = key}; }
Call PressAfter(int key, int ms) { return {.kind = Call::PressAfter, .ms = ms, .key = key}; }

// The calls of one pass, made `times` passes in a row.
struct Passes {
    std::vector<Call> pass;
    int times = 1;
};

// Makes the call; a wait that brings an event adds it to `brought`, with
// the clock's time then.
void Make(const Call& call, std::vector<std::string>& brought) {
    switch (call.kind) {
        case Call::Ticks: Desktop().ticks(); break;
        case Call::Pause: Desktop().pause(static_cast<Uint32>(call.ms)); break;
        case Call::Wait: {
            SDL_Event e{};
            if (Desktop().waitEvent(&e, call.ms) == 0) break;
            const std::string what = e.type == SDL_KEYDOWN ? SDL_GetKeyName(e.key.keysym.sym) : "another event";
            brought.push_back(what + " at " + std::to_string(sdl_test_events::Millis()) + " ms");
            break;
        }
        case Call::PressNow: sdl_test_events::QueueKey(call.key, KeyEvent::Down); break;
        case Call::PressAfter: sdl_test_events::QueueKeyAfter(call.key, KeyEvent::Down, call.ms); break;
    }
}

// The desktop's clock moves only as the backend waits through it, and its
// waits bring what falls due as SDL's would: a key due now even to a wait of
// no time, and keys due at one time in the order they were queued. A wait
// that never asks for time (a showing never due, so every wait for events
// gets a limit of 0), or one made past the desktop (SDL_Delay called
// directly, of which the desktop sees only the reads of its clock), leaves
// the clock standing and would spin for ever: the desktop fails it at once,
// saying which. Only a run in a row counts: a wait that moves the clock or
// brings an event ends it, and a pass that reads the clock and then waits
// for nothing is told by its wait. A wait that no event ends fails past a
// minute of the clock, and a key cannot be due before now.
TEST(TestDesktopTest, ItsWaitsBringWhatIsDueInTurnAndFailWhatWouldSpinSayingWhich) {
    const std::string stillWaits =
        "1000 waits in a row through the test desktop left its clock standing and brought no event (the last: ";
    const std::string spins = "): a wait that never waits would spin for ever";
    const struct {
        const char* what;
        std::vector<Passes> calls;
        std::vector<std::string> brought;  // by the waits, in turn
        std::string told;                  // what the very last call fails with; empty: none fails
    } cases[] = {
        {"waits for events with no time",
         {{{Wait(0)}, 999}, {{Pause(15)}}, {{Wait(0)}, 1000}},
         {},
         stillWaits + "waitEvent with a limit of 0 ms" + spins},
        {"reads of the clock and waits for events with no time",
         {{{Ticks(), Wait(0)}, 999}, {{Pause(15)}}, {{Ticks(), Wait(0)}, 1000}},
         {},
         stillWaits + "waitEvent with a limit of 0 ms" + spins},
        {"pauses of no time",
         {{{Pause(0)}, 999}, {{Pause(15)}}, {{Pause(0)}, 1000}},
         {},
         stillWaits + "pause of 0 ms" + spins},
        {"reads of the clock alone",
         {{{Ticks()}, 99}, {{Pause(15)}}, {{Ticks()}, 100}},
         {},
         "the backend read the test desktop's clock 100 times in a row and never waited through it (pause, "
         "waitEvent), so the clock stood still: a wait not going through the desktop (SDL_Delay or "
         "SDL_WaitEventTimeout called directly) is the likely cause"},
        {"waits for events with no time, one of them bringing an event",
         {{{Wait(0)}, 999}, {{PressNow(13), Wait(0)}}, {{Wait(0)}, 1000}},
         {"Return at 0 ms"},
         stillWaits + "waitEvent with a limit of 0 ms" + spins},
        {"a key due now and a wait for events with no time", {{{PressAfter(13, 0), Wait(0)}}}, {"Return at 0 ms"}, ""},
        {"keys due at one time after one due later, and waits for them",
         {{{PressAfter('Z', 90), PressAfter(27, 30), PressAfter(13, 30)}}, {{Wait(100)}, 4}},
         {"Escape at 30 ms", "Return at 30 ms", "Z at 90 ms"},
         ""},
        {"a key due before now", {{{PressAfter(13, -1)}}}, {}, "a key cannot come before now"},
        {"a wait to a minute of the clock, and a pause past it",
         {{{Wait(60'000)}}, {{Pause(1)}}},
         {},
         "the test desktop's clock ran a minute: a wait never ended"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TestDesktop desktop;
        SdlPlatform sdl(::testing::TempDir());
        // No event waits (SDL's own at its start), or a wait would bring it.
        std::vector<int> keys;
        bool close = false;
        sdl.platform().input.PumpEvents(keys, close);
        int calls = 0;
        for (const Passes& passes : c.calls) calls += passes.times * static_cast<int>(passes.pass.size());
        int made = 0;
        std::vector<std::string> brought;
        std::string told;
        try {
            for (const Passes& passes : c.calls) {
                for (int pass = 0; pass < passes.times; ++pass) {
                    for (const Call& call : passes.pass) {
                        ++made;
                        Make(call, brought);
                    }
                }
            }
        } catch (const std::exception& e) {
            told = e.what();
        }
        EXPECT_EQ(made, calls) << "failed before the last call";
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(brought, c.brought);
    }
}

}  // namespace
}  // namespace vemi::testing
