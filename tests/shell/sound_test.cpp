/*
 * Generated wave files are put in a sound folder under the game's directory, and the recorded
 * audio events are checked against the game's sound calls. Plays and PlaySlots filter those events
 * down to the "play" operations, in the order they were recorded. The tests cover the per-turn
 * guard that drops a repeated effect name, the ring of effect slots, music switching on slot 200
 * with looping, case-insensitive lookup of names, a one-time warning for missing files, and the
 * stage music playing its sample bytes and nothing after them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/wave_builder.h"
#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

class SoundTest : public GameTest {
protected:
    // The folder has to exist before any test calls AddWave, because each wave is written into
    // sound/.
    void SetUp() override { std::filesystem::create_directories(Path("sound")); }
    // The wave carries bytes sample bytes followed by trailing extra bytes. The stage-music test
    // uses those extra bytes to check that they are never played.
    void AddWave(const std::string& file, size_t bytes = 400, size_t trailing = 0) {
        WriteFile(Path("sound/" + file), Wave(Samples(bytes), trailing));
    }
    // Other audio operations are dropped, so each size check counts actual plays only.
    std::vector<RecordingAudio::Event> Plays() const {
        std::vector<RecordingAudio::Event> out;
        for (const auto& e : hp->audio.events)
            if (e.op == "play") out.push_back(e);
        return out;
    }
    std::vector<int> PlaySlots() const {
        std::vector<int> out;
        for (const auto& e : Plays()) out.push_back(e.slot);
        return out;
    }
    // The main loop empties the guard at the top of every turn.
    void NextTurn() { game->LastSoundName.clear(); }
};

TEST_F(SoundTest, TheGuardStopsOnlyARepeatOfTheLastNameWithinATurn) {
    for (const char* n : {"select", "decide", "lvup"}) AddWave(std::string(n) + ".wav");
    game->PlaySound("select");
    // The same name again in the same turn is suppressed, so this call adds no play.
    game->PlaySound("select");
    EXPECT_EQ(Plays().size(), 1u);
    NextTurn();
    game->PlaySound("select");
    EXPECT_EQ(Plays().size(), 2u);
    // Only the immediately preceding name is suppressed, case-sensitively.
    NextTurn();
    // Traced: select, decide, select, lvup and Lvup play (plays 3 to 7). The second Lvup repeats
    // the last name exactly and is dropped, so the total is 7.
    for (const char* n : {"select", "decide", "select", "lvup", "Lvup", "Lvup"}) game->PlaySound(n);
    EXPECT_EQ(Plays().size(), 7u);
    EXPECT_EQ(game->LastSoundName, "Lvup");
}

TEST_F(SoundTest, TheGuardIsClearedAtTheTopOfEveryMainLoopTurn) {
    AddWave("select.wav");
    Start();
    // Start may play sounds of its own, so the events are cleared and only the two plays below are
    // counted.
    hp->audio.events.clear();
    game->PlaySound("select");
    // RunTurn clears the guard at its top, so the second "select" is not taken as a repeat.
    game->RunTurn();
    game->PlaySound("select");
    EXPECT_EQ(Plays().size(), 2u);
}

TEST_F(SoundTest, TheRingAdvancesBeforeUseAndWraps) {
    AddWave("a.wav");
    AddWave("b.wav");
    // The names alternate, so the guard never suppresses one, and all 201 calls reach the ring.
    for (int i = 0; i < 201; ++i) game->PlaySound(i % 2 == 0 ? "a" : "b");
    const std::vector<int> slots = PlaySlots();
    ASSERT_EQ(slots.size(), 201u);
    // The ring advances before each use. The first play takes slot 1 and play i+1 takes slot i+1
    // up to 199. The 200th play wraps to 0, and the 201st leaves SoundRing at 1.
    for (int i = 0; i < 199; ++i) ASSERT_EQ(slots[static_cast<size_t>(i)], i + 1);
    EXPECT_EQ(slots[199], 0);  // the 200th effect
    EXPECT_EQ(slots[200], 1);  // the 201st
    EXPECT_EQ(game->SoundRing, 1);
    for (const auto& e : Plays()) EXPECT_FALSE(e.loop);
}

TEST_F(SoundTest, MusicSwitchesAndRestartsOnlyOnAChange) {
    AddWave("stageBgm.wav", 800);  // the name the profile uses
    AddWave("deadBGM.wav", 600);
    AddWave("MenuBGM.wav", 500);
    game->PlayBgm(BgmStage);
    // Asking again for the music already playing does not restart it.
    game->PlayBgm(BgmStage);
    EXPECT_EQ(Plays().size(), 1u);
    game->PlayBgm(BgmDead);
    // Coming back to the stage music after another track counts as a change and plays it again.
    game->PlayBgm(BgmStage);
    game->PlayBgm(BgmMenu);
    const auto plays = Plays();
    ASSERT_EQ(plays.size(), 4u);
    const char* names[] = {"stageBgm.wav", "deadBGM.wav", "stageBgm.wav", "MenuBGM.wav"};
    for (size_t i = 0; i < 4; ++i) {
        // Every music play uses slot 200, outside the effect ring, and loops.
        EXPECT_EQ(plays[i].slot, 200);
        EXPECT_TRUE(plays[i].loop);
        EXPECT_EQ(std::filesystem::path(plays[i].path).filename(), names[i]);
    }
    EXPECT_EQ(plays[2].sampleBytes, 800u);  // the whole track again, from its start
    EXPECT_EQ(game->CurrentBgm, BgmMenu);
}

TEST_F(SoundTest, NamesFindTheirFileIgnoringCase) {
    AddWave("lvup.wav", 321);
    ::testing::internal::CaptureStderr();
    game->PlaySound("LVUP");
    // Empty stderr shows the differently-cased name still found its file without a warning.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(std::filesystem::path(Plays()[0].path).filename(), "lvup.wav");
    EXPECT_EQ(Plays()[0].sampleBytes, 321u);
}

TEST_F(SoundTest, AMissingWaveWarnsOnceAndPlayGoesOn) {
    ::testing::internal::CaptureStderr();
    game->PlaySound("nothere");
    NextTurn();
    game->PlaySound("nothere");
    game->PlayBgm(BgmDead);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Two lines in total: the second "nothere" attempt, made after the guard was cleared, repeats
    // no warning, and deadBGM.wav gets one line of its own.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_NE(err.find("nothere.wav"), std::string::npos);
    EXPECT_NE(err.find("deadBGM.wav"), std::string::npos);
    // Nothing else changes: the ring still moved, the music is taken as set.
    EXPECT_EQ(game->SoundRing, 2);
    EXPECT_EQ(game->CurrentBgm, BgmDead);
    EXPECT_EQ(game->LastSoundName, "nothere");
}

TEST_F(SoundTest, TheStageMusicPlaysOnlyItsOwnSamples) {
    const std::vector<uint8_t> samples = Samples(5000);
    // 5000 sample bytes followed by 30000 extra bytes. Size and hash together show that only the
    // 5000 were handed to the audio.
    WriteFile(Path("sound/stageBgm.wav"), Wave(samples, 30000));
    game->PlayBgm(BgmStage);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].sampleBytes, samples.size());
    EXPECT_EQ(Plays()[0].sampleHash, HashSampleBytes(samples));
}

}  // namespace
}  // namespace vemi::testing
