/*
 * Tests the play log kept by the game object: StartPlayLog names the file from the platform clock
 * and seeds the buffer with a start line, AppendLogLine adds time-stamped lines ending in CRLF,
 * and FlushPlayLog appends the buffer plus one empty line to the file and clears it. SetUp fixes
 * the clock and the player's species name, so each expected byte string can be written out whole.
 * Shutdown must flush pending lines and write nothing when none are pending. A failed write keeps
 * the buffer, and RemoveLogLine takes back a line only at a matching offset.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CRLF line ends as written, so the comparisons below check the exact bytes.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PlayLogTest : public GameTest {
protected:
    void SetUp() override {
        // This one string sets both the log file's name and the time prefix of every line logged
        // until it is changed.
        hp->system.dateTime = "2009/12/16 7:55:32";
        game->Player.SpeciesId = 1;
        game->SpeciesTable[1].Name = "きの子";
    }
};

TEST_F(PlayLogTest, FileNameAndExactBytesAfterStartAppendAndFlush) {
    game->StartPlayLog();
    // Worked example: "2009/12/16 7:55:32" gives "log" + "2009-12-16-7-55-32" + ".txt"; the hour
    // keeps its single digit.
    EXPECT_EQ(game->LogFileName, "log2009-12-16-7-55-32.txt");
    EXPECT_FALSE(fs::exists(Path(game->LogFileName)));  // created by the first flush only

    // Moving the clock before appending shows each line takes the time of its own append, while
    // the start line keeps 7:55:32.
    hp->system.dateTime = "2009/12/16 7:56:01";
    game->AppendLogLine("地下2階に進んだ");
    game->FlushPlayLog();
    const std::string first =
        "7:55:32  きの子で出撃\r\n"
        "7:56:01  地下2階に進んだ\r\n"
        "\r\n";
    EXPECT_EQ(ReadText(Path("log2009-12-16-7-55-32.txt")), first);
    EXPECT_TRUE(game->LogBuffer.empty());

    // A flush with nothing logged still ends with one more empty line.
    game->FlushPlayLog();
    EXPECT_EQ(ReadText(Path("log2009-12-16-7-55-32.txt")), first + "\r\n");
}

TEST_F(PlayLogTest, ANewRunGetsAFileOfItsOwnAndStartsAnEmptyBuffer) {
    game->StartPlayLog();
    game->FlushPlayLog();
    game->AppendLogLine("残り");
    hp->system.dateTime = "2009/12/17 10:00:00";
    game->StartPlayLog();
    EXPECT_EQ(game->LogFileName, "log2009-12-17-10-00-00.txt");
    EXPECT_EQ(game->LogBuffer, "10:00:00  きの子で出撃\r\n");
}

TEST_F(PlayLogTest, LinesNotYetWrittenAreFlushedAtShutdown) {
    game->StartPlayLog();
    game->FlushPlayLog();
    game->AppendLogLine("最後の一行");
    // Key code 27 (Esc) reaches shutdown, which writes the pending line as a second block, again
    // closed by an empty line.
    EXPECT_THROW(game->Form_KeyDown(27), ShutdownSignal);  // Esc
    EXPECT_EQ(ReadText(Path(game->LogFileName)), "7:55:32  きの子で出撃\r\n\r\n7:55:32  最後の一行\r\n\r\n");
}

TEST_F(PlayLogTest, ShutdownWithNothingPendingWritesNothing) {
    // Called before StartPlayLog, so there is no log name yet; the directory scan below checks
    // that no stray log file was made.
    EXPECT_THROW(game->Shutdown(), ShutdownSignal);  // before any run
    game->StartPlayLog();
    game->FlushPlayLog();
    const std::string before = ReadText(Path(game->LogFileName));
    EXPECT_THROW(game->Shutdown(), ShutdownSignal);
    EXPECT_EQ(ReadText(Path(game->LogFileName)), before);
    for (const auto& entry : fs::directory_iterator(hp->dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.rfind("log", 0) != 0 || name == game->LogFileName) << name;
    }
}

TEST_F(PlayLogTest, AFailedWriteKeepsTheLinesForTheNextFlush) {
    game->StartPlayLog();
    // A directory under the log's name makes the write fail; the buffer must still hold the start
    // line for the retry after it is removed.
    fs::create_directory(Path(game->LogFileName));  // the name is taken by a folder
    game->FlushPlayLog();
    EXPECT_EQ(game->LogBuffer, "7:55:32  きの子で出撃\r\n");
    fs::remove(Path(game->LogFileName));
    game->FlushPlayLog();
    EXPECT_EQ(ReadText(Path(game->LogFileName)), "7:55:32  きの子で出撃\r\n\r\n");
}

// A line is taken back only where it was logged, whole, and while the
// buffer holds it; the lines after it stay.
TEST_F(PlayLogTest, ALineIsTakenBackOnlyWhileTheBufferHoldsIt) {
    const std::string start = "7:55:32  きの子で出撃\r\n";
    const std::string used = "7:55:32  スイッチを使った\r\n";
    const std::string after = "7:55:32  中断できなかった\r\n";
    enum class Since { Nothing, Flush, Past };
    struct Case {
        const char* what;
        Since since;
        const char* text;  // the message taken back
        std::string want;
    };
    const Case cases[] = {
        {"held", Since::Nothing, "スイッチを使った", start + after},
        {"another message", Since::Nothing, "薬を使った", start + used + after},
        {"the end of a longer one", Since::Nothing, "を使った", start + used + after},
        {"flushed since: the offset is inside another line", Since::Flush, "スイッチを使った", used + after},
        {"an offset past the buffer", Since::Past, "スイッチを使った", start + used + after},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->StartPlayLog();
        // The offset where the next appended line will begin, just after the start line.
        size_t at = game->LogBuffer.size();
        if (c.since == Since::Flush) game->FlushPlayLog();
        game->AppendLogLine("スイッチを使った");
        game->AppendLogLine("中断できなかった");
        if (c.since == Since::Past) at = game->LogBuffer.size() + 1;
        // Worked case "flushed since": the flush empties the buffer, so this offset now falls
        // inside the later lines and nothing is removed.
        game->RemoveLogLine(at, c.text);
        EXPECT_EQ(game->LogBuffer, c.want);
    }
}

}  // namespace
}  // namespace vemi::testing
