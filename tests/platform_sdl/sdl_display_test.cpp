// The SDL backend's start-up question and message window under SDL's dummy
// video driver, fed with queued events and a test desktop that holds keys
// and refuses windows: what answers or closes them, that the key doing so
// never reaches the game, and where a message goes without a window to draw
// in. Most tests queue a request to end last: a window that failed to close
// earlier ends there instead of waiting for ever, and the test finds the
// request used up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/test_events.h"

namespace vemi::testing {
namespace {

using sdl_test_events::KeyEvent;
using sdl_test_events::QueueClick;
using sdl_test_events::QueueKey;
using sdl_test_events::QueueQuit;
using sdl_test_events::TakeQueuedQuit;
using sdl_test_events::TestDesktop;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A window's showings between from and to (by sdl_test_events::Millis), as
// a waiting window must give them: from the first (which may come late on a
// busy machine: the picture is laid out and the window made first) about
// every 100 ms (the backend's period) to the end, never more than latestMs
// without one, and not on every pass of the wait.
void ExpectShownAbout10TimesASecond(const std::vector<int64_t>& showings, int64_t from, int64_t to, int64_t latestMs) {
    constexpr int64_t kPeriodMs = 100;
    std::vector<int64_t> times;
    std::copy_if(showings.begin(), showings.end(), std::back_inserter(times),
                 [&](int64_t t) { return t >= from && t <= to; });
    ASSERT_FALSE(times.empty()) << "never shown";
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_LE(times[i] - times[i - 1], latestMs)
            << "shown " << times[i] - times.front() << " ms into a wait of " << to - times.front() << " ms, "
            << times[i] - times[i - 1] << " ms after the one before";
    }
    EXPECT_LE(to - times.back(), latestMs) << "not shown for the last " << to - times.back() << " ms of the wait";
    EXPECT_LE(static_cast<int64_t>(times.size()), (to - times.front()) / kPeriodMs + 3)
        << "shown on every pass: " << times.size() << " times in " << to - times.front() << " ms";
}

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

    // First: the backend reads the keyboard and makes its windows through it.
    TestDesktop desktop;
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

// Our windows show their pictures again while they wait for the player, as
// they start: the question, a message in a window of its own, a message over
// the game's window. A compositor may drop a picture shown before it has
// configured the window (Wayland's do) and tell nobody; but where a renderer
// is behind the window every showing costs, so not on every pass of the
// wait either. Each waits 600 ms for its Enter.
TEST_F(SdlDisplayTest, WaitingWindowsShowTheirPicturesAgainNowAndThen) {
    constexpr int kWaitMs = 600;
    const auto expectShownAgain = [](int shown) {
        EXPECT_GE(shown, 4) << "shown too seldom";
        EXPECT_LE(shown, 12) << "shown on every pass";
    };
    sdl_test_events::QueueKeyAfter(13, KeyEvent::Down, kWaitMs);
    ASSERT_TRUE(p.display.AskYesNo("ウィンドウモードで起動しますか？"));
    QueueKey(13, KeyEvent::Up);
    {
        SCOPED_TRACE("the question");
        expectShownAgain(desktop.SurfaceUpdates(0));
    }
    ::testing::internal::CaptureStderr();
    sdl_test_events::QueueKeyAfter(13, KeyEvent::Down, kWaitMs);
    p.display.ShowMessage("プロフィールが壊れていたため、新しく始めます。");
    QueueKey(13, KeyEvent::Up);
    {
        SCOPED_TRACE("a message in its own window");
        expectShownAgain(desktop.SurfaceUpdates(1));
    }
    OpenGameWindow();
    const int before = desktop.SurfaceUpdates(2);
    sdl_test_events::QueueKeyAfter(13, KeyEvent::Down, kWaitMs);
    p.display.ShowMessage("セーブできませんでした。");
    QueueKey(13, KeyEvent::Up);
    ::testing::internal::GetCapturedStderr();
    {
        SCOPED_TRACE("a message over the game's window");
        // Less the game's picture put back.
        expectShownAgain(desktop.SurfaceUpdates(2) - before - 1);
    }
    PumpKeys();
}

// A message waits for events with a timeout, and a player moving the mouse
// over it keeps events coming: the wait must neither stop showing it (the
// events never let the wait time out) nor put the showing off until the
// first event after a whole period (about every 170 ms with events 80 to
// 90 ms apart).
TEST_F(SdlDisplayTest, AMessageShowsItselfAgainOnTimeWhileTheMouseMoves) {
    const std::vector<std::vector<int>> streams = {{5}, {80, 90}};
    for (const bool overGame : {false, true}) {
        if (overGame) OpenGameWindow();
        for (const auto& gaps : streams) {
            SCOPED_TRACE(std::string(overGame ? "over the game's window" : "in its own window") + ", events every " +
                         std::to_string(gaps.front()) + " ms or so");
            const int window = overGame ? desktop.WindowsMade() - 1 : desktop.WindowsMade();
            sdl_test_events::QueueKeyAfter(13, KeyEvent::Down, 700);
            ::testing::internal::CaptureStderr();
            const int64_t from = sdl_test_events::Millis();
            {
                const sdl_test_events::MotionStream mouse(gaps);
                p.display.ShowMessage("セーブできませんでした。");
            }
            const int64_t to = sdl_test_events::Millis();
            ::testing::internal::GetCapturedStderr();
            // The period with room for a busy machine; a showing put off
            // until the first event after a whole period comes later.
            ExpectShownAbout10TimesASecond(desktop.Showings(window), from, to, 150);
            QueueKey(13, KeyEvent::Up);
            PumpKeys();
        }
    }
}

// The key that answered the question, or closed a message in a window of its
// own, keeps the window until it is released (see
// AKeyHeldThroughTheQuestionAnswersItAndNothingMore); meanwhile the window
// shows its picture again as it did while it waited for the key.
TEST_F(SdlDisplayTest, AWindowKeptForAHeldKeyShowsItsPictureAgain) {
    for (const bool question : {true, false}) {
        SCOPED_TRACE(question ? "the question" : "a message in its own window");
        const int window = desktop.WindowsMade();
        // Each read of the keyboard comes at least 15 ms after the one
        // before: held for some 600 ms or more.
        desktop.HoldKey(13, 40);
        QueueKey(13, KeyEvent::Down);
        ::testing::internal::CaptureStderr();
        const int64_t from = sdl_test_events::Millis();
        if (question) {
            EXPECT_TRUE(p.display.AskYesNo("ウィンドウモードで起動しますか？"));
        } else {
            p.display.ShowMessage("\"itable.dat\" が見つかりません。");
        }
        const int64_t to = sdl_test_events::Millis();
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(desktop.ReadsHeldLeft(13), 0) << "the window went while its key was held";
        // The wait reads the keyboard every 15 ms or more: room for that and
        // a busy machine.
        ExpectShownAbout10TimesASecond(desktop.Showings(window), from, to, 200);
        QueueKey(13, KeyEvent::Up);
        PumpKeys();
    }
}

// The question's picture marks the choice that Enter takes: drawn afresh
// when the arrows or Tab move it, else the player would see "はい" lit while
// Enter answers "いいえ". Enter comes a moment after the moving keys, as a
// player's would; the picture is read from the window's surface.
TEST_F(SdlDisplayTest, TheQuestionShowsTheChoiceWhereTheKeysMovedIt) {
    const std::string question = "ウィンドウモードで起動しますか？";
    const struct {
        const char* what;
        std::vector<int> keys;
        bool yes;
    } cases[] = {
        {"right", {39}, false},           {"left", {37}, false}, {"tab", {9}, false}, {"right, left", {39, 37}, true},
        {"right, right", {39, 39}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int window = desktop.WindowsMade();
        for (const int key : c.keys) {
            QueueKey(key, KeyEvent::Down);
            QueueKey(key, KeyEvent::Up);
        }
        sdl_test_events::QueueKeyAfter(13, KeyEvent::Down, 150);
        EXPECT_EQ(p.display.AskYesNo(question), c.yes);
        QueueKey(13, KeyEvent::Up);
        PumpKeys();
        Surface marked(QuestionPicture::kWidth, QuestionPicture::kHeight);
        QuestionPicture::Draw(marked, p.text, question, c.yes ? 0 : 1);
        Surface other(QuestionPicture::kWidth, QuestionPicture::kHeight);
        QuestionPicture::Draw(other, p.text, question, c.yes ? 1 : 0);
        ASSERT_NE(marked.Pixels(), other.Pixels()) << "the two choices look alike";
        const Surface shown = desktop.LastShown(window);
        ASSERT_EQ(shown.Width(), QuestionPicture::kWidth);
        ASSERT_EQ(shown.Height(), QuestionPicture::kHeight);
        EXPECT_TRUE(shown.Pixels() == marked.Pixels())
            << (shown.Pixels() == other.Pixels() ? "the other choice is marked" : "neither choice is shown");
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
    for (const bool closeButton : {false, true}) {
        SCOPED_TRACE(closeButton ? "the game's window closed" : "a request to end");
        if (closeButton) {
            desktop.CloseWindow(0);
        } else {
            QueueQuit();
        }
        p.display.ShowMessage("テスト");
        bool close = false;
        PumpKeys(&close);
        EXPECT_TRUE(close);
        PumpKeys(&close);
        EXPECT_FALSE(close);
    }
}

TEST_F(SdlDisplayTest, BeforeTheGamesWindowItOpensAWindowOfItsOwn) {
    QueueKey(13, KeyEvent::Down);
    QueueQuit();
    ::testing::internal::CaptureStderr();
    p.display.ShowMessage("\"itable.dat\" が見つかりません。");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "vemi: \"itable.dat\" が見つかりません。\n");
    ASSERT_TRUE(TakeQueuedQuit());
}

// Closing a window while a key is down makes SDL forget the key, and the
// key's next auto-repeat reaches the game's window as a fresh press: the
// question must stay until its key is released.
TEST_F(SdlDisplayTest, AKeyHeldThroughTheQuestionAnswersItAndNothingMore) {
    const struct {
        int key;
        int readsHeld;
        bool yes;
    } cases[] = {{27, 3, false}, {13, 3, true}, {'N', 0, false}, {'Y', 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        desktop.HoldKey(c.key, c.readsHeld);
        QueueKey(c.key, KeyEvent::Down);
        QueueKey(c.key, KeyEvent::Repeat);
        EXPECT_EQ(p.display.AskYesNo("ウィンドウモードで起動しますか？"), c.yes);
        EXPECT_EQ(desktop.ReadsHeldLeft(c.key), 0) << "the question closed while its key was down";
        EXPECT_EQ(desktop.WindowsOpen(), 0);
        // Neither its repeats nor its state reach the game ...
        QueueKey(c.key, KeyEvent::Repeat);
        bool close = true;
        EXPECT_EQ(PumpKeys(&close), std::vector<int>{});
        EXPECT_FALSE(close);
        desktop.HoldKey(c.key, 100);
        EXPECT_FALSE(p.input.KeyHeld(c.key));
        // ... until it is released and pressed again.
        QueueKey(c.key, KeyEvent::Up);
        EXPECT_EQ(PumpKeys(), std::vector<int>{});
        QueueKey(c.key, KeyEvent::Down);
        EXPECT_EQ(PumpKeys(), std::vector<int>{c.key});
        EXPECT_TRUE(p.input.KeyHeld(c.key));
        desktop.HoldKey(c.key, 0);
        QueueKey(c.key, KeyEvent::Up);
        PumpKeys();
    }
    // A click answers too.
    const PixelRect yes = QuestionPicture::Answer(0);
    QueueClick(yes.x + 1, yes.y + 1);
    EXPECT_TRUE(p.display.AskYesNo("ウィンドウモードで起動しますか？"));
}

// The milestones that scripts driving the real game wait for before a key:
// a key sent to a window before it has the keyboard is lost, and one the
// game reads once a frame is sure to count only once a read has found it
// held, and then released.
std::vector<std::string> TracedNames(const std::string& stderrText) {
    std::vector<std::string> names;
    size_t at = 0;
    while ((at = stderrText.find("vemi-trace ", at)) != std::string::npos) {
        at += 11;
        names.push_back(stderrText.substr(at, stderrText.find(' ', at) - at));
    }
    return names;
}

TEST_F(SdlDisplayTest, TheTraceTellsWhenEachWindowHasTheKeyboardAndEachChangeOfAKeyRead) {
    using Names = std::vector<std::string>;
    desktop.SetEnvironment("VEMI_STARTUP_TRACE", "1");
    // The question's window (the first) has it once made; the game's
    // window (the second) has it only after its first frame.
    desktop.GiveKeyboardTo(0);
    QueueKey(13, KeyEvent::Down);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(p.display.AskYesNo("ウィンドウモードで起動しますか？"));
    EXPECT_EQ(TracedNames(::testing::internal::GetCapturedStderr()),
              (Names{"question", "question-keyboard", "question-answered", "answer"}));
    QueueKey(13, KeyEvent::Up);

    ::testing::internal::CaptureStderr();
    OpenGameWindow();
    desktop.GiveKeyboardTo(1);
    p.display.Present(Surface(640, 480));
    p.display.Present(Surface(640, 480));
    EXPECT_EQ(TracedNames(::testing::internal::GetCapturedStderr()), (Names{"first-frame", "game-keyboard"}));

    // Each read that finds a key changed, and only those: frames reading Z
    // then Left (each read of the keyboard's state counts a key's reads),
    // Z held through two of them, Left through one.
    desktop.HoldKey('Z', 3);
    desktop.HoldKey(37, 2);
    ::testing::internal::CaptureStderr();
    for (int frame = 0; frame < 4; ++frame) {
        p.input.KeyHeld('Z');
        p.input.KeyHeld(37);
    }
    EXPECT_EQ(TracedNames(::testing::internal::GetCapturedStderr()),
              (Names{"pad-z-held", "pad-left-held", "pad-left-released", "pad-z-released"}));

    // A message over the game's window, which has the keyboard already.
    QueueKey(13, KeyEvent::Down);
    ::testing::internal::CaptureStderr();
    p.display.ShowMessage("テスト");
    EXPECT_EQ(TracedNames(::testing::internal::GetCapturedStderr()),
              (Names{"message", "message-keyboard", "message-closed"}));
    QueueKey(13, KeyEvent::Up);
    PumpKeys();
}

// The question's window goes however the question ends; a request to end
// is carried by the exception alone.
TEST_F(SdlDisplayTest, AskingToEndAtTheQuestionClosesItsWindow) {
    QueueQuit();
    EXPECT_THROW(p.display.AskYesNo("ウィンドウモードで起動しますか？"), QuitRequested);
    EXPECT_EQ(desktop.WindowsOpen(), 0);
    OpenGameWindow();
    QueueQuit();
    EXPECT_THROW(p.display.AskYesNo("ウィンドウモードで起動しますか？"), QuitRequested);
    EXPECT_EQ(desktop.WindowsOpen(), 1) << "the game's window alone";
    bool close = true;
    PumpKeys(&close);
    EXPECT_FALSE(close);
}

// Closing any window of the game's ends the game: the question's, a
// message's own, or the game's, also while the key that answered or closed
// one keeps its window open. SDL sends the request to end after the close of
// its only window; the rule holds beside another window too, where it sends
// none.
TEST(SdlReleaseWaitTest, ClosingAnyWindowEndsTheGame) {
    const struct {
        const char* what;
        bool question;  // else a message in a window of its own
        bool gameWindow;
        int closed;  // the window's place among those made
    } cases[] = {
        {"the question's window", true, false, 0},
        {"the question's window beside the game's", true, true, 1},
        {"the game's window beside the question's", true, true, 0},
        {"a message's own window", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestDesktop desktop;
        SdlPlatform sdl(::testing::TempDir());
        Platform& p = sdl.platform();
        if (c.gameWindow) p.display.OpenWindow(true, "Vemi体験版");
        // Enter answers or closes, held for three reads of the keyboard; the
        // close comes at the first.
        desktop.HoldKey(13, 3);
        QueueKey(13, KeyEvent::Down);
        desktop.CloseWindow(c.closed, 1);
        bool thrown = false;
        if (c.question) {
            try {
                p.display.AskYesNo("ウィンドウモードで起動しますか？");
            } catch (const QuitRequested&) {
                thrown = true;
            }
            EXPECT_TRUE(thrown);
        } else {
            ::testing::internal::CaptureStderr();
            p.display.ShowMessage("\"itable.dat\" が見つかりません。");
            ::testing::internal::GetCapturedStderr();
        }
        // SDL's own request, queued after the close of its only window.
        EXPECT_EQ(TakeQueuedQuit(), !c.gameWindow);
        std::vector<int> keys;
        bool close = false;
        p.input.PumpEvents(keys, close);
        EXPECT_NE(thrown, close) << "asked to end twice, or not at all";
        EXPECT_GT(desktop.ReadsHeldLeft(13), 0) << "waited for the key's release";
        EXPECT_EQ(desktop.WindowsOpen(), c.gameWindow ? 1 : 0);
    }
}

// The message in a window of its own (before the game's window, or when
// that cannot be drawn in) waits the same way; asking to end does not.
TEST_F(SdlDisplayTest, AMessageInItsOwnWindowStaysUntilItsKeyIsReleased) {
    desktop.HoldKey(13, 3);
    QueueKey(13, KeyEvent::Down);
    ::testing::internal::CaptureStderr();
    p.display.ShowMessage("\"itable.dat\" が見つかりません。");
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(desktop.ReadsHeldLeft(13), 0);
    bool close = true;
    PumpKeys(&close);
    EXPECT_FALSE(close);

    desktop.HoldKey(13, 1000);
    QueueKey(13, KeyEvent::Down);
    QueueQuit();
    ::testing::internal::CaptureStderr();
    p.display.ShowMessage("\"itable.dat\" が見つかりません。");
    ::testing::internal::GetCapturedStderr();
    EXPECT_GT(desktop.ReadsHeldLeft(13), 0);
    PumpKeys(&close);
    EXPECT_TRUE(close) << "the request to end was lost";
}

TEST_F(SdlDisplayTest, KeyHeldReadsTheKeyboardExceptAKeyThatClosedAMessage) {
    OpenGameWindow();
    desktop.HoldKey('X', 100);
    desktop.HoldKey(13, 100);
    EXPECT_TRUE(p.input.KeyHeld('X'));
    EXPECT_TRUE(p.input.KeyHeld(13));
    EXPECT_FALSE(p.input.KeyHeld('Z'));
    EXPECT_FALSE(p.input.KeyHeld(112)) << "F1, a key the game does not know";
    QueueKey(13, KeyEvent::Down);
    QueueQuit();
    p.display.ShowMessage("テスト");
    ASSERT_TRUE(TakeQueuedQuit());
    EXPECT_EQ(PumpKeys(), std::vector<int>{});
    EXPECT_FALSE(p.input.KeyHeld(13));
    EXPECT_TRUE(p.input.KeyHeld('X'));
    // Once released, it reads as the keyboard has it again.
    QueueKey(13, KeyEvent::Up);
    PumpKeys();
    EXPECT_TRUE(p.input.KeyHeld(13));
}

// A message waiting for a key on a blank window would never be read.
TEST_F(SdlDisplayTest, WithoutAWindowToDrawInTheMessageGoesToTheDesktopsBox) {
    const struct {
        TestDesktop::Refuse refuse;
        const char* problem;
    } cases[] = {{TestDesktop::Refuse::Windows, "cannot open"}, {TestDesktop::Refuse::Surfaces, "cannot draw"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        desktop.RefuseFromNow(c.refuse);
        try {
            p.display.OpenWindow(true, "Vemi体験版");
            ADD_FAILURE() << "the window opened";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(Has(e.what(), c.problem)) << e.what();
        }
        EXPECT_EQ(desktop.WindowsOpen(), 0) << "a blank window was left";
        p.display.Present(Surface(640, 480));
        const size_t boxes = desktop.Boxes().size();
        QueueQuit();
        ::testing::internal::CaptureStderr();
        p.display.ShowMessage("エラーのため終了します: テスト");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "vemi: エラーのため終了します: テスト\n");
        EXPECT_TRUE(TakeQueuedQuit()) << "the message waited in a window";
        EXPECT_EQ(desktop.WindowsOpen(), 0) << "the message's blank window was left";
        ASSERT_EQ(desktop.Boxes().size(), boxes + 1);
        // The desktop's fonts may have no Japanese.
        EXPECT_TRUE(Has(desktop.Boxes().back(), c.problem)) << desktop.Boxes().back();
        EXPECT_TRUE(Has(desktop.Boxes().back(), "standard error")) << desktop.Boxes().back();
        ::testing::internal::CaptureStderr();
        p.display.ShowMessage("no display");
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(desktop.Boxes().back(), "no display");
        // Nor is the question asked on a blank window.
        EXPECT_THROW(p.display.AskYesNo("ウィンドウモードで起動しますか？"), std::runtime_error);
        EXPECT_EQ(desktop.WindowsOpen(), 0) << "the question's blank window was left";
    }
}

TEST_F(SdlDisplayTest, AGameWindowThatLostItsSurfaceLeavesTheMessageToTheDesktopsBox) {
    OpenGameWindow();
    desktop.RefuseFromNow(TestDesktop::Refuse::Surfaces);
    QueueQuit();
    ::testing::internal::CaptureStderr();
    p.display.ShowMessage("セーブできませんでした。");
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(TakeQueuedQuit()) << "the message waited in a window";
    ASSERT_EQ(desktop.Boxes().size(), 1u);
    EXPECT_TRUE(Has(desktop.Boxes().back(), "cannot draw")) << desktop.Boxes().back();
}

// SDL 2.26's wayland driver can refuse a window its surface and say
// nothing, after an older error: the message names the driver instead, not
// the older error.
TEST_F(SdlDisplayTest, ASurfaceRefusedWithoutAReasonIsToldByTheDriver) {
    desktop.UseVideoDriver("wayland");
    desktop.RefuseFromNow(TestDesktop::Refuse::SurfacesWithoutReason);
    const std::string told =
        "cannot draw: the \"wayland\" video driver gave the window no drawing surface and no reason; try starting "
        "the game with SDL_VIDEODRIVER=x11";
    try {
        p.display.OpenWindow(true, "Vemi体験版");
        ADD_FAILURE() << "the window opened";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), told);
    }
    try {
        p.display.AskYesNo("ウィンドウモードで起動しますか？");
        ADD_FAILURE() << "the question was asked";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), told);
    }
}

// Where the driver is wayland, a window of the game's that closes in mid-run
// is hidden, not destroyed (see HidesClosedWindows), and the game goes on in
// the next; elsewhere it is destroyed. Either way the player sees it go.
TEST(SdlWindowCloseTest, OnWaylandAClosedWindowIsHiddenUntilSdlShutsDown) {
    for (const char* driver : {"x11", "wayland"}) {
        SCOPED_TRACE(driver);
        const bool wayland = std::string(driver) == "wayland";
        TestDesktop desktop;
        desktop.UseVideoDriver(driver);
        {
            SdlPlatform sdl(::testing::TempDir());
            Platform& p = sdl.platform();
            QueueKey(13, KeyEvent::Down);
            EXPECT_TRUE(p.display.AskYesNo("ウィンドウモードで起動しますか？"));
            EXPECT_EQ(desktop.WindowsOpen(), 0);
            EXPECT_EQ(desktop.WindowsKept(), wayland ? 1 : 0);
            p.display.OpenWindow(true, "Vemi体験版");
            p.display.Present(Surface(640, 480, Rgb(0, 128, 0)));
            EXPECT_EQ(desktop.WindowsOpen(), 1);
            // A message over the game's window opens none of its own.
            QueueKey(13, KeyEvent::Down);
            ::testing::internal::CaptureStderr();
            p.display.ShowMessage("セーブできませんでした。");
            ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(desktop.WindowsOpen(), 1);
            EXPECT_EQ(desktop.WindowsKept(), wayland ? 1 : 0);
        }
        EXPECT_EQ(desktop.WindowsOpen() + desktop.WindowsKept(), 0) << "a window outlived SDL";
    }
}

// The game's window closed in play: on x11 SDL's only window, so SDL's
// request to end follows its close; on wayland the question's window is
// still there, hidden, so SDL sends none and the close alone must end the
// game, or the title bar's close button would do nothing.
TEST(SdlWindowCloseTest, ClosingTheGamesWindowInPlayEndsTheGameOnce) {
    const struct {
        const char* driver;
        std::vector<std::string> queued;
    } cases[] = {{"x11", {"close", "quit"}}, {"wayland", {"close"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        TestDesktop desktop;
        desktop.UseVideoDriver(c.driver);
        SdlPlatform sdl(::testing::TempDir());
        Platform& p = sdl.platform();
        QueueKey(13, KeyEvent::Down);
        ASSERT_TRUE(p.display.AskYesNo("ウィンドウモードで起動しますか？"));
        p.display.OpenWindow(true, "Vemi体験版");
        p.display.Present(Surface(640, 480, Rgb(0, 128, 0)));
        // The pump only ever sets it.
        const auto pumpEnds = [&p] {
            std::vector<int> keys;
            bool close = false;
            p.input.PumpEvents(keys, close);
            return close;
        };
        ASSERT_FALSE(pumpEnds()) << "ended before any window closed";
        desktop.CloseWindow(1);
        // What SDL queues, by the windows that still exist.
        EXPECT_EQ(sdl_test_events::QueuedEnds(), c.queued);
        EXPECT_TRUE(pumpEnds()) << "closing the game's window did not end the game";
        EXPECT_FALSE(pumpEnds()) << "the game was asked to end twice";
    }
}

// Only where SDL draws a driver's windows from a framebuffer of its own is
// it kept from putting a renderer behind them: elsewhere that leaves no
// surface at all. On wayland it is asked for the cheaper of two.
TEST(SdlWindowCloseTest, TheRendererIsForbiddenOnlyWhereTheDriverDrawsItself) {
    const struct {
        const char* driver;
        const char* hint;
    } cases[] = {{"x11", "0"}, {"dummy", "0"}, {"wayland", "opengles2"}, {"KMSDRM", "(unset)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        TestDesktop desktop;
        desktop.UseVideoDriver(c.driver);
        SdlPlatform sdl(::testing::TempDir());
        EXPECT_EQ(sdl_test_events::Hint("SDL_FRAMEBUFFER_ACCELERATION"), c.hint);
    }
}

}  // namespace
}  // namespace vemi::testing
