#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Nothing in the tests may reach a real display or sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL would turn SIGINT and SIGTERM into a quit event that no test reads,
    // and a stopped run would wait on the test: they end it at once instead.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
