// The game.
#include <cstdio>
#include <exception>

#include "platform/sdl/sdl_platform.h"
#include "shell/form1.h"

int main(int, char**) {
    using namespace vemi;
    try {
        SdlPlatform sdl(ExecutableDir());
        Form1 game(sdl.platform());
        try {
            game.Form_Load();
            game.RunForever();
        } catch (const ShutdownSignal& s) {
            return s.exitCode;
        } catch (const QuitRequested&) {
            return 0;
        }
    } catch (const StartupError& e) {
        std::fprintf(stderr, "vemi: %s\n", e.message.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vemi: %s\n", e.what());
        return 1;
    }
    return 0;
}
