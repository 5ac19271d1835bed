// What the player is told when the game cannot start, or starts anew over
// a damaged profile: which file or folder, its real path, what to do. The texts are
// shown through the display (the headless one records them) before
// start-up gives up, and are listed in the README.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/freetype_text.h"
#include "tests/support/game_fixture.h"
#include "tests/support/file_bytes.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

// Remedy for the missing-file cases: the file is made by the build, so the text asks for a rebuild
// with ./play.sh.
const std::string kRebuild =
    "このファイルはビルドがプログラムのフォルダに作ります。"
    "ソースのフォルダで ./play.sh を実行して、ビルドし直してください。";
// Remedy for the cases where a file exists but is wrong: the text asks for it to be deleted first,
// then rebuilt.
const std::string kReplace =
    "このファイルを消してから、ソースのフォルダで ./play.sh を実行して、ビルドし直してください。";

TEST(StartupMessagesTest, EachBadFileIsNamedWithItsRealPathAndWhatToDo) {
    // Each case damages a freshly written folder through spoil. The expected text is its first
    // line, and remedy refers to one of the two constants above.
    const struct {
        const char* what;
        std::function<void(const std::string& dir)> spoil;
        std::string file;
        std::string text;  // the first line
        const std::string& remedy;
    } cases[] = {
        {"no item table", [](const std::string& dir) { fs::remove(dir + "/itable.dat"); }, "itable.dat",
         "\"itable.dat\" が見つかりません。", kRebuild},
        {"a short monster table", [](const std::string& dir) { fs::resize_file(dir + "/etable.dat", 40000); },
         "etable.dat", "\"etable.dat\" の大きさが違います（40000 バイト、正しくは 40400 バイト）。", kReplace},
        {"an item code that does not exist",
         [](const std::string& dir) {
             std::vector<uint8_t> items = ReadFileBytes(dir + "/itable.dat");
             const std::vector<uint8_t> code = LongsToBytes({600});
             // This overwrites the long at index 70123 with 600, which the expected message
             // reports as band 70, entry 123.
             std::copy(code.begin(), code.end(), items.begin() + 70123 * 4);
             WriteBytes(dir + "/itable.dat", items);
         },
         "itable.dat", "\"itable.dat\" の内容が正しくありません（band 70, entry 123: 600 is no item code）。",
         kReplace},
        {"no stage music", [](const std::string& dir) { fs::remove(dir + "/sound/stageBgm.wav"); },
         "sound/stageBgm.wav", "\"sound/stageBgm.wav\" が見つかりません。", kRebuild},
        {"a short stage music", [](const std::string& dir) { fs::resize_file(dir + "/sound/stageBgm.wav", 1000); },
         "sound/stageBgm.wav", "\"sound/stageBgm.wav\" が短すぎます（1000 バイト、少なくとも 3370850 バイト）。",
         kReplace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessPlatform hp;
        WriteSmallTables(hp.dir);
        // The folder is spoiled before Form1 exists, so Form_Load sees only the damaged files.
        c.spoil(hp.dir);
        Form1 game(hp.platform);
        // Given as the program folder, and shown as its real path.
        const std::string where = (fs::canonical(hp.dir) / c.file).string();
        try {
            game.Form_Load();
            ADD_FAILURE() << "started";
        } catch (const StartupError& e) {
            // The thrown message must join the first line, the "場所" line with the real path, and
            // the remedy, using newlines.
            EXPECT_EQ(e.message, c.text + "\n場所: " + where + "\n" + c.remedy);
        }
        // The same text must already have reached the display, exactly once, before start-up gave
        // up.
        ASSERT_EQ(hp.display.messages.size(), 1u);
        EXPECT_EQ(hp.display.messages[0], c.text + "\n場所: " + where + "\n" + c.remedy);
    }
}

TEST(StartupMessagesTest, TheRealPathHasNoDotsOrDoubleSlashes) {
    HeadlessPlatform hp;
    WriteSmallTables(hp.dir);
    fs::remove(hp.dir + "/itable.dat");
    fs::create_directories(hp.dir + "/sub");
    // The detour through sub/.. and the extra slashes and dot resolves to hp.dir, but the message
    // must show the canonical form.
    HeadlessFiles roundabout(hp.dir + "/sub/..//./");
    // All parts come from hp except the files, so only the roundabout folder differs.
    Platform p{hp.clock, hp.input, hp.display, hp.audio, roundabout, hp.system, hp.text};
    Form1 game(p);
    EXPECT_THROW(game.Form_Load(), StartupError);
    ASSERT_EQ(hp.display.messages.size(), 1u);
    EXPECT_NE(hp.display.messages[0].find("\n場所: " + (fs::canonical(hp.dir) / "itable.dat").string() + "\n"),
              std::string::npos)
        << hp.display.messages[0];
}

TEST(StartupMessagesTest, WithoutItsFontsTheTextIsPlainAscii) {
    // The Japanese font path does not exist, so the message falls back to plain ASCII that names
    // that missing path.
    FreeTypeTextRenderer broken("/nonexistent/ipag.ttf", kIpaPGothicPath);
    HeadlessPlatform hp;
    WriteSmallTables(hp.dir);
    Platform p{hp.clock, hp.input, hp.display, hp.audio, *hp.files, hp.system, broken};
    Form1 game(p);
    EXPECT_THROW(game.Form_Load(), StartupError);
    ASSERT_EQ(hp.display.messages.size(), 1u);
    EXPECT_EQ(hp.display.messages[0],
              "Vemi cannot start: cannot open the Japanese font /nonexistent/ipag.ttf (install the Debian package "
              "fonts-ipafont-gothic).");
}

// Another holder of the folder (another copy of the game, in the game) stops
// the start before the window question, naming the folder and what to do.
// Once the holder is gone, the game starts.
TEST(StartupMessagesTest, AFolderAnotherCopyHoldsIsNamedWithWhatToDo) {
    HeadlessPlatform hp;
    WriteSmallTables(hp.dir);
    hp.files->claimsFolder = true;
    auto holder = std::make_unique<DiskFiles>(hp.dir);
    std::string problem;
    // The holder's claim must succeed first, so the game's own claim below finds the folder
    // already held.
    ASSERT_EQ(holder->ClaimFolder(problem), IFiles::Claim::Taken);
    const std::string text =
        "このフォルダのゲームはすでに起動しています。\n場所: " + fs::canonical(hp.dir).string() +
        "\n同じフォルダからは一つしか起動できません（プロフィールを上書きし合わないため）。起動中のゲームを使って"
        "ください。その画面が見当たらないときは、端末で次を実行して終わらせてから、もう一度起動してください（起動中"
        "の vemi はすべて終わります）:\npkill -KILL -x vemi";
    {
        // The game sits in its own scope so it is destroyed before the holder is released.
        Form1 game(hp.platform);
        try {
            game.Form_Load();
            ADD_FAILURE() << "started";
        } catch (const StartupError& e) {
            EXPECT_EQ(e.message, text);
        }
    }
    ASSERT_EQ(hp.display.messages.size(), 1u);
    EXPECT_EQ(hp.display.messages[0], text);
    // Refused before the window question: nothing was asked, no window opened and key.dat was not
    // written.
    EXPECT_EQ(hp.display.lastQuestion, "");
    EXPECT_FALSE(hp.display.opened);
    EXPECT_FALSE(fs::exists(hp.dir + "/key.dat"));

    // Releasing the holder frees the folder, and the next Form_Load starts without adding a
    // message.
    holder.reset();
    Form1 game(hp.platform);
    game.Form_Load();
    EXPECT_EQ(hp.display.messages.size(), 1u);
    EXPECT_TRUE(hp.display.opened);
}

// Where the folder cannot be locked the game plays on, saying so once on
// standard error: refusing would leave such a folder unplayable.
TEST(StartupMessagesTest, AFolderThatCannotBeLockedIsPlayedOnWithALineOnStderr) {
    struct NoLocks : HeadlessFiles {
        using HeadlessFiles::HeadlessFiles;
        // No lock can be taken: this returns Unclaimed together with a reason, and the game
        // reports that reason.
        Claim ClaimFolder(std::string& problem) override {
            problem = "the file system of the program folder /x takes no locks: Operation not supported";
            return Claim::Unclaimed;
        }
    };
    HeadlessPlatform hp;
    WriteSmallTables(hp.dir);
    NoLocks files(hp.dir);
    Platform p{hp.clock, hp.input, hp.display, hp.audio, files, hp.system, hp.text};
    Form1 game(p);
    ::testing::internal::CaptureStderr();
    game.Form_Load();
    // The reason is prefixed with "vemi: " and followed by what the player loses, on one line.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "vemi: the file system of the program folder /x takes no locks: Operation not supported; the game plays "
              "on, but a second copy started from this folder is not refused\n");
    EXPECT_TRUE(hp.display.messages.empty());
    EXPECT_TRUE(hp.display.opened);
    // Start-up went on normally into the key setup.
    EXPECT_EQ(game.GameState, KeySetup);
}

class DamagedProfileTest : public GameTest {
protected:
    // A profile marked as present, with only garbage behind the stage music.
    void Damage() {
        // 800 zero bytes in save.dat mark a profile as present.
        WriteBytes(Path("save.dat"), std::vector<uint8_t>(800, 0));
        std::vector<uint8_t> wav = ReadFileBytes(Path("sound/stageBgm.wav"));
        // 3370850 is the least length the start-up accepts for the stage music; the extra 100
        // bytes of 0xEE sit where the profile data is read.
        wav.resize(3370850 + 100, 0xEE);
        WriteBytes(Path("sound/stageBgm.wav"), wav);
    }
    // The path, under the canonical folder, where the damaged file is kept aside.
    std::string Aside() const { return (fs::canonical(hp->dir) / "sound/stageBgm.wav.bad2026-12-14-8-05-09").string(); }
};

TEST_F(DamagedProfileTest, ANewProfileStartsAndTheMessageSaysWhereTheOldOneWasKept) {
    Damage();
    Start();
    ASSERT_EQ(hp->display.messages.size(), 1u);
    EXPECT_EQ(hp->display.messages[0],
              "プロフィールが壊れていたため、新しく始めます。\n元のファイルは次の場所に残してあります:\n" + Aside());
    // Shown after the window question, over the game's window.
    EXPECT_TRUE(hp->display.opened);
    // The message must point to a copy that really exists.
    EXPECT_TRUE(fs::exists(Aside()));
}

TEST_F(DamagedProfileTest, WhenTheCopyCannotBeMadeTheGameDoesNotStartAndSaysWhy) {
    Damage();
    // With writes failing from the first byte, the copy cannot be made, so start-up stops instead
    // of writing over the damaged profile.
    hp->files->failAfterBytes = 0;
    EXPECT_THROW(Start(), StartupError);
    ASSERT_EQ(hp->display.messages.size(), 1u);
    EXPECT_EQ(hp->display.messages[0],
              "プロフィール（\"sound/stageBgm.wav\" の後ろの部分）が壊れています。その控えを作れなかったため、"
              "上書きしないよう起動をやめました。\n控えの場所: " +
                  Aside() +
                  "\n控えを置く sound フォルダに書き込めるか（空き容量と書き込みの許可）を確かめてから、"
                  "もう一度起動してください。");
}

}  // namespace
}  // namespace vemi::testing
