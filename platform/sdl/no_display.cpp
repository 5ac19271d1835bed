#include "platform/sdl/no_display.h"

#include <string_view>

#include "platform/sdl/video_driver.h"

namespace vemi {

namespace {

// SDL takes an empty variable for one not set.
bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// SDL_VIDEODRIVER is a list of names separated by commas, tried in turn.
bool Asked(std::string_view driver, std::string_view list) {
    while (!list.empty()) {
        const size_t comma = list.find(',');
        if (SameDriverName(list.substr(0, comma), driver)) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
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

}  // namespace vemi
