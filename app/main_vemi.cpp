// The game.
#include <cstdio>
#include <exception>
#include <string>

#include "base/allocator.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/form1.h"

int main(int, char**) {
    using namespace vemi;
    KeepLargeBlocksApart();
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
        } catch (const StartupError&) {
            return 1;  // already shown by Form_Load
        } catch (const std::exception& e) {
            // A platform call that failed (the game's window, the drawing
            // surface): shown while SDL still works.
            sdl.platform().display.ShowMessage(std::string("エラーのため終了します: ") + e.what());
            return 1;
        }
    } catch (const std::exception& e) {
        // SDL itself could not start, or there is no display to show a
        // window on: standard error is all there is.
        std::fprintf(stderr, "vemi: %s\n", e.what());
        return 1;
    }
    return 0;
}
