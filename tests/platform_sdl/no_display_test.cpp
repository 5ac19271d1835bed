// With no display to be had SDL falls back to a video driver that shows
// nothing: the start must end there, before the start-up question waits
// unseen for ever, unless SDL_VIDEODRIVER asked for that driver (as the
// tests ask for the dummy one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/sdl/no_display.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/test_events.h"

namespace vemi::testing {
namespace {

std::string Refusal(const std::string& cause) {
    return "cannot open a window: no display found (" + cause +
           "); start the game from the desktop, as the user logged in there, or set DISPLAY to a running X "
           "server you may use";
}

TEST(NoDisplayTest, RefusesADriverThatShowsNothingUnlessSdlVideoDriverAskedForIt) {
    const struct {
        const char* driver;
        DisplayEnvironment env;  // SDL_VIDEODRIVER, DISPLAY, WAYLAND_DISPLAY
        const char* cause;       // nullptr: the start goes on
    } cases[] = {
        // Drivers that show their windows, however they were chosen.
        {"x11", {nullptr, ":0", nullptr}, nullptr},
        {"x11", {"x11", ":0", nullptr}, nullptr},
        {"wayland", {nullptr, nullptr, "wayland-0"}, nullptr},
        {"KMSDRM", {nullptr, nullptr, nullptr}, nullptr},
        // Asked for: the tests, or a player who wants it so.
        {"dummy", {"dummy", nullptr, nullptr}, nullptr},
        {"dummy", {"dummy", ":0", nullptr}, nullptr},
        {"offscreen", {"offscreen", nullptr, nullptr}, nullptr},
        {"offscreen", {"OFFSCREEN", nullptr, nullptr}, nullptr},
        {"offscreen", {"x11,offscreen", ":5", nullptr}, nullptr},
        // SDL passes over an empty name.
        {"offscreen", {",offscreen", nullptr, nullptr}, nullptr},
        {"offscreen", {"x11,,offscreen", ":5", nullptr}, nullptr},
        // Fallen back to.
        {"offscreen", {nullptr, nullptr, nullptr}, "DISPLAY is not set"},
        {"offscreen", {"", "", ""}, "DISPLAY is not set"},
        {"offscreen", {nullptr, ":5", nullptr}, "DISPLAY=\":5\" could not be opened"},
        {"offscreen", {nullptr, nullptr, "wayland-1"}, "WAYLAND_DISPLAY=\"wayland-1\" could not be opened"},
        {"offscreen",
         {nullptr, ":5", "wayland-1"},
         "DISPLAY=\":5\" and WAYLAND_DISPLAY=\"wayland-1\" could not be opened"},
        // SDL_VIDEODRIVER asked for another one.
        {"offscreen", {"x11", ":5", nullptr}, "DISPLAY=\":5\" could not be opened"},
        {"offscreen", {"offscreen2,dummy", nullptr, nullptr}, "DISPLAY is not set"},
        {"dummy", {nullptr, nullptr, nullptr}, "DISPLAY is not set"},
        {"dummy", {"x11", ":0", nullptr}, "DISPLAY=\":0\" could not be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + " SDL_VIDEODRIVER=" + (c.env.videoDriver ? c.env.videoDriver : "(unset)") +
                     " DISPLAY=" + (c.env.display ? c.env.display : "(unset)") +
                     " WAYLAND_DISPLAY=" + (c.env.waylandDisplay ? c.env.waylandDisplay : "(unset)"));
        EXPECT_EQ(NoDisplayProblem(c.driver, c.env), c.cause != nullptr ? Refusal(c.cause) : "");
    }
}

// The backend reads the driver and each variable through the desktop, and
// ends its own start: the game asks nothing before the backend has started.
TEST(NoDisplayTest, TheBackendsStartEndsWhenTheDriverShowsNothing) {
    sdl_test_events::TestDesktop desktop;
    desktop.UseVideoDriver("offscreen");
    const struct {
        const char* videoDriver;
        const char* display;
        const char* waylandDisplay;
        const char* cause;  // nullptr: the start goes on
    } cases[] = {
        {nullptr, nullptr, nullptr, "DISPLAY is not set"},
        {nullptr, ":5", "wayland-1", "DISPLAY=\":5\" and WAYLAND_DISPLAY=\"wayland-1\" could not be opened"},
        // After a refusal SDL starts again.
        {"offscreen", nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause != nullptr ? c.cause : "asked for");
        desktop.SetEnvironment("SDL_VIDEODRIVER", c.videoDriver);
        desktop.SetEnvironment("DISPLAY", c.display);
        desktop.SetEnvironment("WAYLAND_DISPLAY", c.waylandDisplay);
        try {
            SdlPlatform sdl(::testing::TempDir());
            EXPECT_EQ(c.cause, nullptr) << "the start went on";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.cause != nullptr ? Refusal(c.cause) : "(no refusal)");
            EXPECT_FALSE(sdl_test_events::SdlRunning()) << "the refused start left SDL running";
        }
    }
}

// SDL_VIDEODRIVER may ask only for drivers that cannot start where the game
// runs; SDL then names nothing but the variable's value.
TEST(NoDisplayTest, SdlStartProblemSaysWhatSdlVideoDriverAskedForAndWhatToDo) {
    const struct {
        const char* sdlError;
        DisplayEnvironment env;  // SDL_VIDEODRIVER, DISPLAY, WAYLAND_DISPLAY
        const char* text;
    } cases[] = {
        {"x11 not available",
         {"x11", nullptr, nullptr},
         "cannot open a window: the video driver SDL_VIDEODRIVER=\"x11\" asks for could not start (DISPLAY is not "
         "set); start the game from the desktop, as the user logged in there, set DISPLAY to a running X server you "
         "may use, or unset SDL_VIDEODRIVER to let SDL choose the driver"},
        // Only the variable the driver reads is told; SDL reads names without
        // regard to case.
        {"X11 not available",
         {"X11", ":5", "wayland-0"},
         "cannot open a window: the video driver SDL_VIDEODRIVER=\"X11\" asks for could not start (DISPLAY=\":5\" "
         "could not be opened); start the game from the desktop, as the user logged in there, set DISPLAY to a "
         "running X server you may use, or unset SDL_VIDEODRIVER to let SDL choose the driver"},
        {"wayland not available",
         {"wayland", ":0", ""},
         "cannot open a window: the video driver SDL_VIDEODRIVER=\"wayland\" asks for could not start "
         "(WAYLAND_DISPLAY is not set); start the game from the desktop, as the user logged in there, or unset "
         "SDL_VIDEODRIVER to let SDL choose the driver"},
        {"wayland not available",
         {"wayland", nullptr, "wayland-1"},
         "cannot open a window: the video driver SDL_VIDEODRIVER=\"wayland\" asks for could not start "
         "(WAYLAND_DISPLAY=\"wayland-1\" could not be opened); start the game from the desktop, as the user logged "
         "in there, or unset SDL_VIDEODRIVER to let SDL choose the driver"},
        {"wayland,x11 not available",
         {"wayland,x11", nullptr, nullptr},
         "cannot open a window: none of the video drivers SDL_VIDEODRIVER=\"wayland,x11\" asks for could start "
         "(DISPLAY is not set, WAYLAND_DISPLAY is not set); start the game from the desktop, as the user logged in "
         "there, set DISPLAY to a running X server you may use, or unset SDL_VIDEODRIVER to let SDL choose the "
         "driver"},
        // SDL passes over an empty name, wherever it is: no driver of its own.
        {"x11, not available",
         {"x11,", nullptr, nullptr},
         "cannot open a window: the video driver SDL_VIDEODRIVER=\"x11,\" asks for could not start (DISPLAY is not "
         "set); start the game from the desktop, as the user logged in there, set DISPLAY to a running X server you "
         "may use, or unset SDL_VIDEODRIVER to let SDL choose the driver"},
        {",x11 not available",
         {",x11", nullptr, nullptr},
         "cannot open a window: the video driver SDL_VIDEODRIVER=\",x11\" asks for could not start (DISPLAY is not "
         "set); start the game from the desktop, as the user logged in there, set DISPLAY to a running X server you "
         "may use, or unset SDL_VIDEODRIVER to let SDL choose the driver"},
        {"x11,,wayland not available",
         {"x11,,wayland", ":5", nullptr},
         "cannot open a window: none of the video drivers SDL_VIDEODRIVER=\"x11,,wayland\" asks for could start "
         "(DISPLAY=\":5\" could not be opened, WAYLAND_DISPLAY is not set); start the game from the desktop, as the "
         "user logged in there, set DISPLAY to a running X server you may use, or unset SDL_VIDEODRIVER to let SDL "
         "choose the driver"},
        {", not available",
         {",", nullptr, nullptr},
         "cannot open a window: the video driver SDL_VIDEODRIVER=\",\" asks for could not start; unset "
         "SDL_VIDEODRIVER to let SDL choose the driver"},
        // A driver SDL lacks, or one that needs no display: no desktop helps.
        {"x11l not available",
         {"x11l", nullptr, nullptr},
         "cannot open a window: the video driver SDL_VIDEODRIVER=\"x11l\" asks for could not start; unset "
         "SDL_VIDEODRIVER to let SDL choose the driver"},
        {"KMSDRM,fbcon not available",
         {"KMSDRM,fbcon", ":0", nullptr},
         "cannot open a window: none of the video drivers SDL_VIDEODRIVER=\"KMSDRM,fbcon\" asks for could start; "
         "unset SDL_VIDEODRIVER to let SDL choose the driver"},
        // Any other reason is SDL's, the variable set or not.
        {"No available video device", {nullptr, nullptr, nullptr}, "no display available: No available video device"},
        {"No available video device", {"", nullptr, nullptr}, "no display available: No available video device"},
        {"Couldn't open joystick subsystem",
         {"x11", nullptr, nullptr},
         "no display available: Couldn't open joystick subsystem"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sdlError) +
                     " SDL_VIDEODRIVER=" + (c.env.videoDriver ? c.env.videoDriver : "(unset)") +
                     " DISPLAY=" + (c.env.display ? c.env.display : "(unset)") +
                     " WAYLAND_DISPLAY=" + (c.env.waylandDisplay ? c.env.waylandDisplay : "(unset)"));
        EXPECT_EQ(SdlStartProblem(c.sdlError, c.env), c.text);
    }
}

// An environment variable as SDL itself reads it, put back when it goes.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// SDL_Init reads the variable; the backend's failed start reads it too.
TEST(NoDisplayTest, TheBackendsFailedStartNamesTheDriverSdlVideoDriverAskedFor) {
    const ScopedVariable driver("SDL_VIDEODRIVER", "nosuchdriver");
    try {
        SdlPlatform sdl(::testing::TempDir());
        ADD_FAILURE() << "SDL started a video driver it does not have";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "cannot open a window: the video driver SDL_VIDEODRIVER=\"nosuchdriver\" asks for could not "
                     "start; unset SDL_VIDEODRIVER to let SDL choose the driver");
    }
    EXPECT_FALSE(sdl_test_events::SdlRunning()) << "the failed start left SDL running";
}

// SDL itself passes over an empty name in the list, where it stands: the
// driver after one is tried, and one before or after names no driver of its
// own. (Its dummy driver starts only for the variable "dummy" alone, so the
// offscreen one stands in here.)
TEST(NoDisplayTest, SdlPassesOverAnEmptyDriverNameAsTheBackendReadsIt) {
    const struct {
        const char* videoDriver;
        const char* refusal;  // nullptr: the start goes on
    } cases[] = {
        {",offscreen", nullptr},
        {"nosuchdriver,,offscreen", nullptr},
        {",nosuchdriver",
         "cannot open a window: the video driver SDL_VIDEODRIVER=\",nosuchdriver\" asks for could not start; unset "
         "SDL_VIDEODRIVER to let SDL choose the driver"},
        {"nosuchdriver,,nosuchdriver2",
         "cannot open a window: none of the video drivers SDL_VIDEODRIVER=\"nosuchdriver,,nosuchdriver2\" asks for "
         "could start; unset SDL_VIDEODRIVER to let SDL choose the driver"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.videoDriver);
        const ScopedVariable driver("SDL_VIDEODRIVER", c.videoDriver);
        try {
            SdlPlatform sdl(::testing::TempDir());
            EXPECT_EQ(c.refusal, nullptr) << "the start went on";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), std::string(c.refusal != nullptr ? c.refusal : "(no refusal)"));
        }
        EXPECT_FALSE(sdl_test_events::SdlRunning());
    }
}

}  // namespace
}  // namespace vemi::testing
