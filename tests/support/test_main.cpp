#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Nothing in the tests may reach a real display or sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
