// The SDL backend's message window under SDL's dummy video driver, fed with
// queued events: what closes it, and that the closing key never reaches the
// game. Most tests queue a request to end last: a window that failed to
// close earlier ends there instead of waiting for ever, and the test finds
// the request used up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/test_events.h"

namespace vemi::testing {
namespace {

using sdl_test_events::KeyEvent;
using sdl_test_events::QueueClick;
using sdl_test_events::QueueKey;
using sdl_test_events::QueueQuit;
using sdl_test_events::TakeQueuedQuit;

class SdlDisplayTest : public ::testing::Test {
protected:
    SdlDisplayTest() : sdl(::testing::TempDir()), p(sdl.platform()) {}
    // What the game's next processing of window events gets.
    std::vector<int> PumpKeys(bool* close = nullptr) {
        std::vector<int> keys;
        bool closing = false;
        p.input.PumpEvents(keys, closing);
        if (close != nullptr) *close = closing;
        return keys;
    }
    void OpenGameWindow() {
        p.display.OpenWindow(true, "Vemi体験版");
        p.display.Present(Surface(640, 480, Rgb(0, 128, 0)));
        PumpKeys();  // the window's own events
    }

    SdlPlatform sdl;
    Platform& p;
};

TEST_F(SdlDisplayTest, EnterZOrEscClosesItAndTheKeyActsOnlyThere) {
    OpenGameWindow();
    for (int key : {13, int{'Z'}, 27}) {
        SCOPED_TRACE(key);
        QueueKey(key, KeyEvent::Down);
        // The key is still held: its repeats follow.
        QueueKey(key, KeyEvent::Repeat);
        QueueQuit();
        ::testing::internal::CaptureStderr();
        p.display.ShowMessage("セーブできませんでした。");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "vemi: セーブできませんでした。\n");
        ASSERT_TRUE(TakeQueuedQuit()) << "the key did not close the message";
        // The repeats do not reach the game (a repeated Esc would quit) ...
        bool close = true;
        EXPECT_EQ(PumpKeys(&close), std::vector<int>{});
        EXPECT_FALSE(close);
        // ... until the key is released and pressed again.
        QueueKey(key, KeyEvent::Up);
        EXPECT_EQ(PumpKeys(), std::vector<int>{});
        QueueKey(key, KeyEvent::Down);
        EXPECT_EQ(PumpKeys(), std::vector<int>{key});
        QueueKey(key, KeyEvent::Up);
        PumpKeys();
    }
}

TEST_F(SdlDisplayTest, AHeldKeysRepeatsAndOtherKeysLeaveItOpen) {
    OpenGameWindow();
    QueueKey(13, KeyEvent::Repeat);
    QueueKey('Z', KeyEvent::Repeat);
    QueueKey('X', KeyEvent::Down);
    QueueKey(37, KeyEvent::Down);
    QueueKey(27, KeyEvent::Down);
    QueueQuit();
    p.display.ShowMessage("プロフィールが壊れていたため、新しく始めます。");
    ASSERT_TRUE(TakeQueuedQuit());
    // Closed by the Esc, the last key: nothing was left for the game.
    EXPECT_EQ(PumpKeys(), std::vector<int>{});
    // A fresh press of a key that went down meanwhile reaches it, even if
    // its release was never seen.
    QueueKey('X', KeyEvent::Repeat);
    QueueKey('X', KeyEvent::Down);
    EXPECT_EQ(PumpKeys(), std::vector<int>{'X'});
}

TEST_F(SdlDisplayTest, AClickOnTheMessageClosesItAClickBesideItDoesNot) {
    OpenGameWindow();
    // The picture fills the 640 x 480 window at scale 1; the message sits
    // in its middle.
    QueueClick(5, 5);
    QueueClick(320, 240);
    QueueQuit();
    p.display.ShowMessage("テスト");
    ASSERT_TRUE(TakeQueuedQuit());
    EXPECT_EQ(sdl_test_events::QueuedClicks(), 0);
}

TEST_F(SdlDisplayTest, AskingToEndWhileItIsOpenClosesItAndEndsTheGameAfterwards) {
    OpenGameWindow();
    QueueQuit();
    p.display.ShowMessage("テスト");
    bool close = false;
    PumpKeys(&close);
    EXPECT_TRUE(close);
    PumpKeys(&close);
    EXPECT_FALSE(close);
}

TEST_F(SdlDisplayTest, BeforeTheGamesWindowItOpensAWindowOfItsOwn) {
    QueueKey(13, KeyEvent::Down);
    QueueQuit();
    ::testing::internal::CaptureStderr();
    p.display.ShowMessage("\"itable.dat\" が見つかりません。");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "vemi: \"itable.dat\" が見つかりません。\n");
    ASSERT_TRUE(TakeQueuedQuit());
}

}  // namespace
}  // namespace vemi::testing
