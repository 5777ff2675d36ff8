/*
 * Checks which difficulty a match picks from the score, the two teams' average abilities and the
 * user's experience. Each Standing holds one set of these inputs; At writes them into the match
 * and the global settings, has the difficulty worked out again and returns it. Online play,
 * training and a forced level are tested apart, as they override the rest.
 */
#include "ai/ai_team_base.h"
#include "foundation/game_preferences.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/pitch_fixture.h"

namespace soccer::test {
namespace {

using enum Enum_GameDifficulty;

// The user plays red, offline, in a quick match.
struct Standing {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  int mine, theirs;  // goals
  int myAbility, theirAbility;
  int matchesPlayed;
  bool isHugeWin;
  Enum_GameDifficulty expected;
};

class KickOffDifficulty : public OnPitch, public testing::WithParamInterface<Standing> {
 protected:
  KickOffDifficulty() {
    MatchManager& match = Match();
    match.redAIT_ = Object::Create("AIRedTeam", match.Root())->AddComponent<AITeamBase>();
    match.blueAIT_ = Object::Create("AIBlueTeam", match.Root())->AddComponent<AITeamBase>();
    match.IsMeRedTeam = true;
    MatchDatas::SetMatchType(protobuf::QUICK_MATCH);
    MatchManager::SetIsOnlineGame(false);
  }

  // Overwrites each input that a Standing covers, so calls can follow one another. The match type
  // and the online flag stay as the test last set them.
  static Enum_GameDifficulty At(const Standing& standing) {
    MatchManager& match = Match();
    match.redTeamScore = standing.mine;
    match.blueTeamScore = standing.theirs;
    match.redAIT_->i_teamAverageAbility = standing.myAbility;
    match.blueAIT_->i_teamAverageAbility = standing.theirAbility;
    UserGlobalInfo::Instance().totalCount = standing.matchesPlayed;
    GlobalGameSettings::SetIsHugeWin(standing.isHugeWin);
    // Has to come after the writes above, since the difficulty is worked out from them here.
    match.UpdateGameDifficulty();
    return match.GetCurrentDifficulty();
  }
};

TEST_P(KickOffDifficulty, FollowsTheScoreAndTheTeams) {
  EXPECT_EQ(At(GetParam()), GetParam().expected);
}

// Between equal teams a lead of two gives 难, two behind gives 容易 and one goal either way stays 普通.
// A beginner has played fewer than 10 matches, and with big wins on he gets 超易 at two up and 容易 at
// three. An opponent of 60 counts as weak and one of 70 does not, but 60 against our 50 falls back
// to the usual rule.
INSTANTIATE_TEST_SUITE_P(
    Offline, KickOffDifficulty,
    testing::Values(Standing{"OneUp", 1, 0, 80, 80, 20, false, 普通},
                    Standing{"TwoUp", 2, 0, 80, 80, 20, false, 难},
                    Standing{"ThreeUpOnAStrongerTeam", 3, 0, 75, 80, 20, false, 难},
                    Standing{"OneDown", 0, 1, 80, 80, 20, false, 普通},
                    Standing{"TwoDown", 0, 2, 80, 80, 20, false, 容易},
                    Standing{"BeginnerTwoUp", 2, 0, 80, 80, 5, true, 超易},
                    Standing{"BeginnerThreeUp", 3, 0, 80, 80, 5, true, 容易},
                    Standing{"BeginnerWithoutBigWins", 2, 0, 80, 80, 5, false, 难},
                    Standing{"TenMatchesIsNoBeginner", 2, 0, 80, 80, 10, true, 难},
                    Standing{"WeakOpponentLevel", 0, 0, 80, 60, 20, false, 超易},
                    Standing{"WeakOpponentThreeUp", 3, 0, 80, 60, 20, false, 容易},
                    Standing{"WeakOpponentStrongerThanUs", 2, 0, 50, 60, 20, false, 难},
                    Standing{"SeventyIsNotWeak", 2, 0, 80, 70, 20, false, 难}),
    [](const auto& info) { return info.param.name; });

TEST_F(KickOffDifficulty, IsNormalOnlineAndInTrainingUnlessTheBuildForcesOne) {
  // Offline this standing would give 容易, as in the WeakOpponentThreeUp row, so 普通 can only come
  // from online play or training.
  const Standing threeUp{"", 3, 0, 80, 60, 20, false, 普通};
  MatchManager::SetIsOnlineGame(true);
  EXPECT_EQ(At(threeUp), 普通);

  MatchManager::SetIsOnlineGame(false);
  MatchDatas::SetMatchType(protobuf::TRANNING);
  EXPECT_EQ(At(threeUp), 普通);

  GamePreferences& build = GamePreferences::Instance();
  build.isForceGameDifficulty = true;
  build.forceDifficulty = 超难;
  // Online and training both hold now, and the forced level still wins.
  MatchManager::SetIsOnlineGame(true);
  EXPECT_EQ(At(threeUp), 超难);
}

}  // namespace
}  // namespace soccer::test
