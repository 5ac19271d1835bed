#include "platform/sdl/no_display.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/sdl/video_driver.h"

namespace vemi {

namespace {

// SDL takes an empty variable for one not set.
bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// SDL_VIDEODRIVER is a list of names separated by commas, tried in turn;
// SDL passes over empty ones.
std::vector<std::string_view> DriverNames(std::string_view list) {
    std::vector<std::string_view> names;
    while (!list.empty()) {
        const size_t comma = list.find(',');
        if (comma != 0) names.push_back(list.substr(0, comma));
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return names;
}

bool Asked(std::string_view driver, std::string_view list) {
    const std::vector<std::string_view> names = DriverNames(list);
    return std::any_of(names.begin(), names.end(), [&](std::string_view name) { return SameDriverName(name, driver); });
}

// Why a driver found no display through this variable.
std::string Unopened(const char* variable, const char* value) {
    if (!IsSet(value)) return std::string(variable) + " is not set";
    return std::string(variable) + "=\"" + value + "\" could not be opened";
}

}  // namespace

std::string NoDisplayProblem(const char* driver, const DisplayEnvironment& env) {
    if (driver == nullptr) return {};
    // The drivers SDL has that draw nowhere a player looks.
    if (!SameDriverName(driver, "offscreen") && !SameDriverName(driver, "dummy")) return {};
    if (IsSet(env.videoDriver) && Asked(driver, env.videoDriver)) return {};
    std::string cause;
    if (IsSet(env.display)) cause = "DISPLAY=\"" + std::string(env.display) + "\"";
    if (IsSet(env.waylandDisplay)) {
        if (!cause.empty()) cause += " and ";
        cause += "WAYLAND_DISPLAY=\"" + std::string(env.waylandDisplay) + "\"";
    }
    // Set, the display may be served by nobody or refuse us (an X server
    // asking for an authorisation this user lacks, as under sudo): SDL
    // tells the two apart nowhere.
    cause = cause.empty() ? "DISPLAY is not set" : cause + " could not be opened";
    return "cannot open a window: no display found (" + cause +
           "); start the game from the desktop, as the user logged in there, or set DISPLAY to a running X server "
           "you may use";
}

std::string SdlStartProblem(const char* sdlError, const DisplayEnvironment& env) {
    const std::string reason = sdlError != nullptr ? sdlError : "";
    // What SDL says when it could make no driver of the list.
    if (!IsSet(env.videoDriver) || reason != std::string(env.videoDriver) + " not available") {
        return "no display available: " + reason;
    }
    const std::string list = env.videoDriver;
    const bool x11 = Asked("x11", list);
    const bool wayland = Asked("wayland", list);
    std::string causes;
    if (x11) causes = Unopened("DISPLAY", env.display);
    if (wayland) causes += (causes.empty() ? "" : ", ") + Unopened("WAYLAND_DISPLAY", env.waylandDisplay);
    std::string text = DriverNames(list).size() > 1
                           ? "cannot open a window: none of the video drivers SDL_VIDEODRIVER=\"" + list +
                                 "\" asks for could start"
                           : "cannot open a window: the video driver SDL_VIDEODRIVER=\"" + list +
                                 "\" asks for could not start";
    if (!causes.empty()) text += " (" + causes + ")";
    text += "; ";
    // Either needs a display, which a start outside the desktop session lacks.
    if (x11 || wayland) text += "start the game from the desktop, as the user logged in there, ";
    if (x11) text += "set DISPLAY to a running X server you may use, ";
    if (x11 || wayland) text += "or ";
    return text + "unset SDL_VIDEODRIVER to let SDL choose the driver";
}

}  // namespace vemi
