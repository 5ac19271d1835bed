// The fuzz targets' profiles in ordinary tests: the checked-in seeds load
// or are set aside as each was meant to, and play from a profile the loader
// accepts saves only profiles it accepts, however often it goes on.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/resume_round.h"
#include "shell/profile_caps.h"
#include "tests/support/file_bytes.h"

namespace vemi::testing {
namespace {

using namespace vemi::fuzz;
using namespace vemi::profile_caps;

std::vector<uint8_t> Seed(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(VEMI_SOURCE_DIR) / "fuzz/corpus" / name;
    // ReadFileBytes reads a missing file as empty, and "empty" is a seed.
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << name;
    return ReadFileBytes(path);
}

class ResumedRoundTest : public ::testing::Test {
protected:
    ResumedRoundTest() { fg.Start(); }
    FuzzGame fg;
};

// A seed meant to reach play that the loader refuses would fuzz nothing
// but the refusal.
TEST_F(ResumedRoundTest, TheProfileSeedsLoadWhereTheyAreMeantTo) {
    struct Case {
        const char* seed;
        bool loads;
    };
    const Case cases[] = {
        {"profile/empty", false},
        {"profile/cut_inside_player", false},
        {"profile/name_longer_than_file", false},
        {"profile/storage_count_1000", false},
        {"profile/new_profile_at_sortie", true},
        {"profile/resumable", true},
        {"profile/suspended_run_with_items", true},
        {"profile/every_value_at_its_cap", true},
        {"profile_resume/empty", false},
        {"profile_resume/cut_inside_player", false},
        {"profile_resume/species_125_resumed", false},
        {"profile_resume/new_profile_at_sortie", true},
        {"profile_resume/suspended_run_with_items", true},
        {"profile_resume/every_value_at_its_cap", true},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> seed = Seed(c.seed);
        fg.files.PutBehindImage("sound/stageBgm.wav", seed.data(), seed.size());
        EXPECT_EQ(fg.game->LoadProfile(), c.loads) << c.seed;
    }
}

// One round takes the capped values past their caps unless play stops them
// there (a kill at the experience cap alone adds 100,000 levels), and rounds
// on rounds raise the skill-point bonus until it would overflow.
TEST_F(ResumedRoundTest, FromEveryValueAtItsCapEverySaveLoadsAgain) {
    std::vector<uint8_t> profile = Seed("profile_resume/every_value_at_its_cap");
    for (int round = 1; round <= 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The first round loads the seed, each later one the last save.
        ASSERT_TRUE(PlayResumedRound(fg, profile.data(), profile.size()));
        profile = SavedProfile(fg);
        const Form1& g = *fg.game;
        const Creature& p = g.Player;
        ASSERT_GT(p.Hp, 0);  // alive, so every step of the round was played
        EXPECT_EQ(p.Level, kMaxLevel);
        EXPECT_EQ(p.SpMaxBonus, kMaxPoints);
        EXPECT_EQ(p.SpMax, kMaxPoints);
        EXPECT_EQ(g.FloorNo, kMaxFloor);
    }
    EXPECT_TRUE(fg.game->LoadProfile());
}

}  // namespace
}  // namespace vemi::testing
