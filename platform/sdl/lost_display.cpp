#include "platform/sdl/lost_display.h"

#include <dlfcn.h>

#include <cstdio>

#include "platform/sdl/video_driver.h"

namespace vemi {

namespace {

// Xlib's, by their shape: a Display is only ever passed on.
using IoErrorHandler = int (*)(void* display);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler handler);
using DisplayString = char* (*)(void* display);

// The handler found before ours (Xlib's own, which SDL 2.26 leaves as it
// is): it prints Xlib's line, and it or Xlib after it ends the process.
IoErrorHandler before = nullptr;
DisplayString displayName = nullptr;

int OnLostConnection(void* display) {
    const char* name = displayName != nullptr ? displayName(display) : nullptr;
    std::fprintf(stderr,
                 "vemi: lost the connection to the display \"%s\" (the X server ended?); the game ends without "
                 "saving: what happened since the last save point is lost\n",
                 name != nullptr ? name : "");
    return before != nullptr ? before(display) : 0;
}

}  // namespace

void SayWhenTheDisplayIsLost(const char* driver) {
    if (driver == nullptr || !SameDriverName(driver, "x11")) return;
    // Only the library SDL loaded: NOLOAD finds it or nothing.
    void* x11 = dlopen("libX11.so.6", RTLD_NOLOAD | RTLD_LAZY);
    if (x11 == nullptr) return;
    auto* set = reinterpret_cast<SetIoErrorHandler>(dlsym(x11, "XSetIOErrorHandler"));
    displayName = reinterpret_cast<DisplayString>(dlsym(x11, "XDisplayString"));
    if (set != nullptr) {
        // SDL started again in the same process finds ours there already:
        // chaining to it would loop.
        const IoErrorHandler found = set(OnLostConnection);
        if (found != OnLostConnection) before = found;
    }
    dlclose(x11);
}

}  // namespace vemi
