// The SDL backend's start-up question and message window under SDL's dummy
// video driver, fed with queued events and a test desktop that holds keys,
// refuses windows and runs the waits on a clock of its own, so that every
// showing comes at a time known to the millisecond, however busy the
// machine: what answers or closes them, that the key doing so never reaches
// the game, and where a message goes without a window to draw in. Most
// tests queue a request to end last: a window that failed to close earlier
// ends there instead of waiting for ever, and the test finds the request
// used up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/test_events.h"

namespace vemi::sdl_test_events {

// Read as asked for in a test's failure.
void PrintTo(const WindowAsked& w, std::ostream* os) {
    const auto place = [](int at) { return at == kCentred ? std::string("centred") : std::to_string(at); };
    *os << "[" << w.w << " x " << w.h << " at (" << place(w.x) << ", " << place(w.y) << ")"
        << (w.fullScreen ? ", full screen" : "") << (w.resizable ? ", resizable" : "") << "]";
}

}  // namespace vemi::sdl_test_events

namespace vemi::testing {
namespace {

using sdl_test_events::KeyEvent;
using sdl_test_events::QueueClick;
using sdl_test_events::QueueKey;
using sdl_test_events::QueueQuit;
using sdl_test_events::TakeQueuedQuit;
using sdl_test_events::TestDesktop;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The backend's waits by the test desktop's clock, which moves only as they
// wait: a message waits for events no longer than until its next showing is
// due, so it is shown every 100 ms to the millisecond; the question, and the
// wait for its keys' release, look again every 15 ms, so each showing comes
// on the first pass 100 ms or more after the one before: every 105 ms.
constexpr int64_t kMessageEveryMs = 100;
constexpr int64_t kPassesEveryMs = 105;

// The showings of a window that waited from `from` to `to`: one as it
// started, then one every periodMs until the wait ended, and no other.
void ExpectShownEvery(const std::vector<int64_t>& showings, int64_t from, int64_t to, int64_t periodMs) {
    std::vector<int64_t> expected;
    for (int64_t t = from; t <= to; t += periodMs) expected.push_back(t - from);
    std::vector<int64_t> shown;
    std::transform(showings.begin(), showings.end(), std::back_inserter(shown), [&](int64_t t) { return t - from; });
    EXPECT_EQ(shown, expected) << "ms into a wait of " << to - from << " ms";
}

// gtest's capture of stderr, ended however the test ends: a wait the test
// desktop fails throws from within a capture, and a capture left on would
// abort the next test's.
class StderrCapture {
public:
    StderrCapture() = default;
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    ~StderrCapture() {
        if (on_) ::testing::internal::GetCapturedStderr();
    }
    void Start() {
        ::testing::internal::CaptureStderr();
        on_ = true;
    }
    std::string Take() {
        on_ = false;
        return ::testing::internal::GetCapturedStderr();
    }

private:
    bool on_ = false;
};

// The showings of a message over the game's window from the count-th on,
// less the game's picture put back as the message closed.
std::vector<int64_t> OverGameFrom(const std::vector<int64_t>& showings, int count) {
    if (std::ssize(showings) <= count) return {};
    return {showings.begin() + count, showings.end() - 1};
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
    StderrCapture err;
};

TEST_F(SdlDisplayTest, EnterZOrEscClosesItAndTheKeyActsOnlyThere) {
    OpenGameWindow();
    for (int key : {13, int{'Z'}, 27}) {
        SCOPED_TRACE(key);
        QueueKey(key, KeyEvent::Down);
        // The key is still held: its repeats follow.
        QueueKey(key, KeyEvent::Repeat);
        QueueQuit();
        err.Start();
        p.display.ShowMessage("セーブできませんでした。");
        EXPECT_EQ(err.Take(), "vemi: セーブできませんでした。\n");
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
// wait either. Each waits 650 ms for its Enter: a message until it comes,
// the question until the pause of the pass that reads it, at 660 ms, ends.
TEST_F(SdlDisplayTest, WaitingWindowsShowTheirPicturesAgainNowAndThen) {
    constexpr int kWaitMs = 650;
    constexpr int64_t kQuestionWaitedMs = 675;
    {
        SCOPED_TRACE("the question");
        const int64_t from = sdl_test_events::Millis();
        sdl_test_events::QueueKeyAfter(13, KeyEvent::Down, kWaitMs);
        ASSERT_TRUE(p.display.AskYesNo("ウィンドウモードで起動しますか？"));
        const int64_t to = sdl_test_events::Millis();
        QueueKey(13, KeyEvent::Up);
        EXPECT_EQ(to - from, kQuestionWaitedMs);
        ExpectShownEvery(desktop.Showings(0), from, to, kPassesEveryMs);
    }
    err.Start();
    {
        SCOPED_TRACE("a message in its own window");
        const int64_t from = sdl_test_events::Millis();
        sdl_test_events::QueueKeyAfter(13, KeyEvent::Down, kWaitMs);
        p.display.ShowMessage("プロフィールが壊れていたため、新しく始めます。");
        const int64_t to = sdl_test_events::Millis();
        QueueKey(13, KeyEvent::Up);
        EXPECT_EQ(to - from, kWaitMs);
        ExpectShownEvery(desktop.Showings(1), from, to, kMessageEveryMs);
    }
    OpenGameWindow();
    {
        SCOPED_TRACE("a message over the game's window");
        const int before = desktop.SurfaceUpdates(2);
        const int64_t from = sdl_test_events::Millis();
        sdl_test_events::QueueKeyAfter(13, KeyEvent::Down, kWaitMs);
        p.display.ShowMessage("セーブできませんでした。");
        const int64_t to = sdl_test_events::Millis();
        QueueKey(13, KeyEvent::Up);
        EXPECT_EQ(to - from, kWaitMs);
        ExpectShownEvery(OverGameFrom(desktop.Showings(2), before), from, to, kMessageEveryMs);
    }
    err.Take();
    PumpKeys();
}

// A message waits for events with a timeout, and a player moving the mouse
// over it keeps events coming: the wait must neither stop showing it (the
// events never let the wait time out) nor put the showing off until the
// first event after a whole period (every 170 ms with events 80 and 90 ms
// apart). Each waits 750 ms for its Enter.
TEST_F(SdlDisplayTest, AMessageShowsItselfAgainOnTimeWhileTheMouseMoves) {
    constexpr int kWaitMs = 750;
    const std::vector<std::vector<int>> streams = {{5}, {80, 90}};
    for (const bool overGame : {false, true}) {
        if (overGame) OpenGameWindow();
        for (const auto& gaps : streams) {
            SCOPED_TRACE(std::string(overGame ? "over the game's window" : "in its own window") + ", events every " +
                         std::to_string(gaps.front()) + " ms or so");
            const int window = overGame ? desktop.WindowsMade() - 1 : desktop.WindowsMade();
            const int before = overGame ? desktop.SurfaceUpdates(window) : 0;  // its own window is not made yet
            sdl_test_events::QueueKeyAfter(13, KeyEvent::Down, kWaitMs);
            err.Start();
            const int64_t from = sdl_test_events::Millis();
            {
                const sdl_test_events::MotionStream mouse(gaps);
                p.display.ShowMessage("セーブできませんでした。");
            }
            const int64_t to = sdl_test_events::Millis();
            err.Take();
            EXPECT_EQ(to - from, kWaitMs);
            ExpectShownEvery(overGame ? OverGameFrom(desktop.Showings(window), before) : desktop.Showings(window), from,
                             to, kMessageEveryMs);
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
        // Held for 40 reads of the keyboard, one a pass: 600 ms.
        desktop.HoldKey(13, 40);
        QueueKey(13, KeyEvent::Down);
        err.Start();
        const int64_t from = sdl_test_events::Millis();
        if (question) {
            EXPECT_TRUE(p.display.AskYesNo("ウィンドウモードで起動しますか？"));
        } else {
            p.display.ShowMessage("\"itable.dat\" が見つかりません。");
        }
        const int64_t to = sdl_test_events::Millis();
        err.Take();
        EXPECT_EQ(desktop.ReadsHeldLeft(13), 0) << "the window went while its key was held";
        EXPECT_GE(to - from, 600);
        ExpectShownEvery(desktop.Showings(window), from, to, kPassesEveryMs);
        QueueKey(13, KeyEvent::Up);
        PumpKeys();
    }
}

// The question's picture marks the choice that Enter takes: drawn afresh
// and shown at once when the arrows or Tab move it, else the player would
// see "はい" lit while Enter answers "いいえ", for a moment or for good.
// Enter comes on the pass after the moving keys, before the question is
// shown again by its period; the picture is read from the window's surface.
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
        const int64_t from = sdl_test_events::Millis();
        sdl_test_events::QueueKeyAfter(13, KeyEvent::Down, 1);
        EXPECT_EQ(p.display.AskYesNo(question), c.yes);
        QueueKey(13, KeyEvent::Up);
        PumpKeys();
        ASSERT_FALSE(desktop.Showings(window).empty());
        ASSERT_EQ(desktop.Showings(window).back(), from) << "shown again by its period before Enter came";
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
    err.Start();
    p.display.ShowMessage("\"itable.dat\" が見つかりません。");
    EXPECT_EQ(err.Take(), "vemi: \"itable.dat\" が見つかりません。\n");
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

// A key pressed while a window is kept for its answering or closing key's
// release went down in that window too: the window waits for its release
// as well, and the game does not see it until it is pressed afresh. Else
// the window goes while it is held, and its auto-repeat reaches the game as
// a fresh press (an Esc would quit).
TEST_F(SdlDisplayTest, AKeyPressedWhileAWindowIsKeptForItsKeyIsHiddenFromTheGameToo) {
    const struct {
        const char* what;
        bool question;  // else a message in a window of its own
    } cases[] = {{"the question", true}, {"a message in its own window", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Return answers or closes at once and is held for four reads of the
        // keyboard, one a pass of 15 ms; Esc goes down 20 ms in, while the
        // window waits for Return's release, and is held for eight.
        desktop.HoldKey(13, 4);
        desktop.HoldKey(27, 8);
        QueueKey(13, KeyEvent::Down);
        sdl_test_events::QueueKeyAfter(27, KeyEvent::Down, 20);
        err.Start();
        if (c.question) {
            EXPECT_TRUE(p.display.AskYesNo("ウィンドウモードで起動しますか？")) << "Esc reached the question";
        } else {
            p.display.ShowMessage("\"itable.dat\" が見つかりません。");
        }
        err.Take();
        EXPECT_EQ(desktop.ReadsHeldLeft(27), 0) << "the window went while Esc was held";
        QueueKey(13, KeyEvent::Up);
        // Neither Esc's repeats nor its state reach the game ...
        QueueKey(27, KeyEvent::Repeat);
        bool close = true;
        EXPECT_EQ(PumpKeys(&close), std::vector<int>{});
        EXPECT_FALSE(close);
        desktop.HoldKey(27, 100);
        EXPECT_FALSE(p.input.KeyHeld(27));
        // ... until it is released and pressed again.
        QueueKey(27, KeyEvent::Up);
        EXPECT_EQ(PumpKeys(), std::vector<int>{});
        QueueKey(27, KeyEvent::Down);
        EXPECT_EQ(PumpKeys(), std::vector<int>{27});
        EXPECT_TRUE(p.input.KeyHeld(27));
        desktop.HoldKey(27, 0);
        QueueKey(27, KeyEvent::Up);
        PumpKeys();
    }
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

// Each window is given the keyboard only after a few checks of which window
// has it: the desktop gives it a while after showing the window, or a
// message's window has lost it and gets it back. Each says so as soon as it
// has it, however late.
TEST_F(SdlDisplayTest, TheTraceTellsWhenEachWindowHasTheKeyboardAndEachChangeOfAKeyRead) {
    using Names = std::vector<std::string>;
    desktop.SetEnvironment("VEMI_STARTUP_TRACE", "1");
    // A message in a window of its own (the first), at its second check
    // (when that comes depends on the window's own events from SDL); Enter
    // comes at 150 ms, after one showing by its period, which is told too.
    desktop.GiveKeyboardTo(0, 1);
    sdl_test_events::QueueKeyAfter(13, KeyEvent::Down, 150);
    err.Start();
    p.display.ShowMessage("\"itable.dat\" が見つかりません。");
    Names traced = TracedNames(err.Take());
    EXPECT_EQ(std::erase(traced, "message-shown-again"), 1u);
    EXPECT_EQ(traced, (Names{"message", "message-keyboard", "message-closed"}));
    QueueKey(13, KeyEvent::Up);

    // The question's window (the second) at its fourth pass, 45 ms in. It
    // is shown again by its own clock at 105 ms, which is told; Right at
    // 150 ms moves the choice and shows it at once, which is not told, and
    // starts the period afresh: Enter at 220 ms comes before the next.
    desktop.GiveKeyboardTo(1, 3);
    sdl_test_events::QueueKeyAfter(39, KeyEvent::Down, 150);
    sdl_test_events::QueueKeyAfter(39, KeyEvent::Up, 150);
    sdl_test_events::QueueKeyAfter(13, KeyEvent::Down, 220);
    err.Start();
    EXPECT_FALSE(p.display.AskYesNo("ウィンドウモードで起動しますか？"));
    EXPECT_EQ(TracedNames(err.Take()),
              (Names{"question", "question-keyboard", "question-shown-again", "question-answered", "answer"}));
    QueueKey(13, KeyEvent::Up);

    // The game's window (the third) at its third frame; every frame shown
    // is told, the first as such too, and a picture of another size shows
    // nothing.
    err.Start();
    desktop.GiveKeyboardTo(2, 2);
    OpenGameWindow();
    p.display.Present(Surface(640, 480));
    EXPECT_EQ(TracedNames(err.Take()), (Names{"first-frame", "frame", "frame"}));
    err.Start();
    p.display.Present(Surface(640, 480));
    p.display.Present(Surface(320, 240));
    p.display.Present(Surface(640, 480));
    EXPECT_EQ(TracedNames(err.Take()), (Names{"game-keyboard", "frame", "frame"}));

    // Each read that finds a key changed, and only those: frames reading Z
    // then Left (each read of the keyboard's state counts a key's reads),
    // Z held through two of them, Left through one.
    desktop.HoldKey('Z', 3);
    desktop.HoldKey(37, 2);
    err.Start();
    for (int frame = 0; frame < 4; ++frame) {
        p.input.KeyHeld('Z');
        p.input.KeyHeld(37);
    }
    EXPECT_EQ(TracedNames(err.Take()), (Names{"pad-z-held", "pad-left-held", "pad-left-released", "pad-z-released"}));

    // A message over the game's window, which has lost the keyboard and
    // gets it back at the message's third check, 200 ms in; Enter comes at
    // 250 ms.
    desktop.GiveKeyboardTo(2, 2);
    sdl_test_events::QueueKeyAfter(13, KeyEvent::Down, 250);
    err.Start();
    p.display.ShowMessage("テスト");
    EXPECT_EQ(TracedNames(err.Take()),
              (Names{"message", "message-shown-again", "message-shown-again", "message-keyboard", "message-closed"}));
    QueueKey(13, KeyEvent::Up);
    PumpKeys();
}

// The trace says what the game reads: a key still held on the keyboard after
// it closed a message over the game's window reads as released until it is
// pressed afresh, and so the trace says nothing of it until then. A script
// believing the trace would else count a press the game never saw.
TEST_F(SdlDisplayTest, TheTraceOfAKeyHiddenFromTheGameFollowsWhatTheGameReads) {
    using Names = std::vector<std::string>;
    OpenGameWindow();
    desktop.SetEnvironment("VEMI_STARTUP_TRACE", "1");
    for (const int key : {int{'Z'}, 13, 27}) {
        SCOPED_TRACE(key);
        desktop.HoldKey(key, 1000);
        QueueKey(key, KeyEvent::Down);
        err.Start();
        p.display.ShowMessage("テスト");
        for (int frame = 0; frame < 3; ++frame) {
            PumpKeys();
            EXPECT_FALSE(p.input.KeyHeld(key));
        }
        EXPECT_EQ(TracedNames(err.Take()), (Names{"message", "message-closed"}));
        // Released and pressed again: now the game reads it, and the trace
        // says so.
        QueueKey(key, KeyEvent::Up);
        QueueKey(key, KeyEvent::Down);
        err.Start();
        PumpKeys();
        EXPECT_TRUE(p.input.KeyHeld(key));
        desktop.HoldKey(key, 0);
        QueueKey(key, KeyEvent::Up);
        PumpKeys();
        EXPECT_FALSE(p.input.KeyHeld(key));
        const std::string pad = std::string("pad-") + (key == 'Z' ? "z" : key == 13 ? "return" : "escape");
        EXPECT_EQ(TracedNames(err.Take()), (Names{pad + "-held", pad + "-released"}));
    }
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
        StderrCapture err;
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
            err.Start();
            p.display.ShowMessage("\"itable.dat\" が見つかりません。");
            err.Take();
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
    err.Start();
    p.display.ShowMessage("\"itable.dat\" が見つかりません。");
    err.Take();
    EXPECT_EQ(desktop.ReadsHeldLeft(13), 0);
    bool close = true;
    PumpKeys(&close);
    EXPECT_FALSE(close);

    desktop.HoldKey(13, 1000);
    QueueKey(13, KeyEvent::Down);
    QueueQuit();
    err.Start();
    p.display.ShowMessage("\"itable.dat\" が見つかりません。");
    err.Take();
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
        err.Start();
        p.display.ShowMessage("エラーのため終了します: テスト");
        EXPECT_EQ(err.Take(), "vemi: エラーのため終了します: テスト\n");
        EXPECT_TRUE(TakeQueuedQuit()) << "the message waited in a window";
        EXPECT_EQ(desktop.WindowsOpen(), 0) << "the message's blank window was left";
        ASSERT_EQ(desktop.Boxes().size(), boxes + 1);
        // The desktop's fonts may have no Japanese.
        EXPECT_TRUE(Has(desktop.Boxes().back(), c.problem)) << desktop.Boxes().back();
        EXPECT_TRUE(Has(desktop.Boxes().back(), "standard error")) << desktop.Boxes().back();
        err.Start();
        p.display.ShowMessage("no display");
        err.Take();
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
    err.Start();
    p.display.ShowMessage("セーブできませんでした。");
    err.Take();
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
            StderrCapture err;
            QueueKey(13, KeyEvent::Down);
            EXPECT_TRUE(p.display.AskYesNo("ウィンドウモードで起動しますか？"));
            EXPECT_EQ(desktop.WindowsOpen(), 0);
            EXPECT_EQ(desktop.WindowsKept(), wayland ? 1 : 0);
            p.display.OpenWindow(true, "Vemi体験版");
            p.display.Present(Surface(640, 480, Rgb(0, 128, 0)));
            EXPECT_EQ(desktop.WindowsOpen(), 1);
            // A message over the game's window opens none of its own.
            QueueKey(13, KeyEvent::Down);
            err.Start();
            p.display.ShowMessage("セーブできませんでした。");
            err.Take();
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

// Full screen covers the display whether a window manager runs or not. SDL
// leaves full screen to the window manager: on a bare X server the window
// stays as it was made while SDL draws for the display's size, so a window
// made at 640 x 480 shows only the top left of the centred picture. It is
// made over the display SDL centres windows on, still asking for full
// screen for a window manager or a compositor to grant; a display that
// cannot be told, or full screen refused, leaves the window of old.
TEST(SdlFullScreenTest, TheFullScreenWindowIsMadeOverTheWholeDisplay) {
    using Refuse = TestDesktop::Refuse;
    using sdl_test_events::kCentred;
    using sdl_test_events::WindowAsked;
    const WindowAsked window{.x = kCentred, .y = kCentred, .w = 640, .h = 480, .fullScreen = false, .resizable = true};
    const WindowAsked centred{.x = kCentred, .y = kCentred, .w = 640, .h = 480, .fullScreen = true, .resizable = true};
    // SDL's dummy driver has a display of its own.
    const WindowAsked dummys{.x = 0, .y = 0, .w = 1024, .h = 768, .fullScreen = true, .resizable = true};
    const struct {
        const char* what;
        bool windowed;
        bool rightOfAnother;  // the display put at (1280, 0), 1920 x 1080
        Refuse refuse;
        std::vector<WindowAsked> asked;
    } cases[] = {
        {"windowed", true, false, Refuse::Nothing, {window}},
        {"full screen", false, false, Refuse::Nothing, {dummys}},
        {"full screen on a display right of another",
         false,
         true,
         Refuse::Nothing,
         {{.x = 1280, .y = 0, .w = 1920, .h = 1080, .fullScreen = true, .resizable = true}}},
        {"full screen where the display cannot be told", false, false, Refuse::DisplayBounds, {centred}},
        {"full screen refused", false, false, Refuse::FullScreenWindows, {dummys, window}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestDesktop desktop;
        if (c.rightOfAnother) desktop.PlaceDisplay(1280, 0, 1920, 1080);
        desktop.RefuseFromNow(c.refuse);
        SdlPlatform sdl(::testing::TempDir());
        sdl.platform().display.OpenWindow(c.windowed, "Vemi体験版");
        EXPECT_EQ(desktop.WindowsAsked(), c.asked);
        EXPECT_EQ(desktop.WindowsOpen(), 1);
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
