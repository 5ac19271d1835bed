// The game.
#include <cstdio>
#include <exception>

#include <malloc.h>

#include "platform/sdl/sdl_platform.h"
#include "shell/form1.h"

int main(int, char**) {
    using namespace vemi;
    // Music and files of several megabytes come and go: a fixed threshold
    // keeps them in mappings of their own, handed back when freed. (Left to
    // itself, the allocator raises the threshold after the first such free
    // and keeps the freed megabytes in the heap.)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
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
