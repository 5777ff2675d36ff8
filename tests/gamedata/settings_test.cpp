/*
 * Checks the functions of GlobalGameSettings against the Preferences store beneath them. A first
 * read gives a default, which some settings store and others leave out of the store. Some values
 * also hang on the user's id, the server name or the device's language. The order of calls matters
 * in these tests, since one read can change what the next returns.
 */
#include <functional>
#include <limits>

#include "engine/platform/machine.h"
#include "engine/platform/preferences.h"
#include "fixture.h"
#include "gamedata/global_game_settings.h"

namespace soccer {
namespace {

using namespace GlobalGameSettings;
using Settings = test::GameDataTest;

TEST_F(Settings, SurviveARestart) {
  const test::TempFolder folder;
  // Each call builds a runtime of its own on the same folder and destroys it at the end, so the
  // second session has to get the first one's values from the disk.
  const auto run = [&](auto session) {
    engine::Runtime game({.data_folder = folder.Path()});
    const engine::Runtime::Scope scope(game);
    game.Diagnosis().log_enabled = false;
    session();
  };
  run([] {
    SetIsMusicOn(false);
    SetLanguageType(LocalizationType::KR);
    SetGuestAccount("guest-1");
    SetPassWordSaved("hunter");
    // The password has no entry under its own name, yet the next session must read it back.
    EXPECT_FALSE(engine::Preferences::Current().Has("PassWordSaved"));
  });
  run([] {
    EXPECT_FALSE(IsMusicOn());
    EXPECT_TRUE(IsSoundsOn());
    EXPECT_EQ(LanguageType(), LocalizationType::KR);
    EXPECT_EQ(GuestAccount(), "guest-1");
    EXPECT_EQ(PassWordSaved(), "hunter");
    // The guest account belongs to a server: under another server_name the saved one is not
    // returned.
    engine::Machine::Current().server_name = "elsewhere";
    EXPECT_EQ(GuestAccount(), "");
  });
}

TEST_F(Settings, LanguageAndServerFollowTheDeviceAtFirst) {
  using enum engine::SystemLanguage;
  for (const auto& [device, language, server] : {std::tuple(kFrench, LocalizationType::EN, 1),
                                                 {kChineseTraditional, LocalizationType::ZHT, 0}}) {
    engine::Preferences::Current().Clear();
    engine::Machine::Current().language = device;
    EXPECT_EQ(CurrentServerID(), server);
    // The device changes its language between the two reads. LanguageType still answers ZHT for
    // the Chinese device, so CurrentServerID must have settled the language already.
    engine::Machine::Current().language = kGerman;
    EXPECT_EQ(LanguageType(), language);
  }
}

TEST_F(Settings, TheCameraFollowsTheScreensShapeFromTheFirstRead) {
  // Read twice, because a first answer can differ from the stored one, as the difficulty's does.
  EXPECT_TRUE(IsCameraNear());
  EXPECT_TRUE(IsCameraNear());
}

TEST_F(Settings, TheFirstReadOfTheDifficultyDiffersFromWhatItStores) {
  EXPECT_EQ(GameDifficulty(), Enum_GameDifficulty::容易);
  EXPECT_EQ(GameDifficulty(), Enum_GameDifficulty::超易);
}

TEST_F(Settings, FirstReadsGiveTheDefaultsAndStoreThemUnlessTheyFollowSomethingElse) {
  // The id is the suffix of the per-user keys below, such as FormationSettings_4. An ability of
  // 299 still gives area 1, and 300 gives area 2.
  User().myUserId = 4;
  User().teamAbility = 299;
  struct Case {
    std::string key;
    std::function<int()> read;
    int expected;
    bool stored;
  };
  const std::vector<Case> cases = {
      {"IsRecordOpen", IsRecordOpen, 0, true},
      {"CurrentResolutionIndex", CurrentResolutionIndex, 0, true},
      {"IsFullScreen", IsFullScreen, 0, true},
      {"IsHugeWin", IsHugeWin, 0, true},
      {"IsOpenAutoSprint", IsOpenAutoSprint, 1, true},
      {"StraightWin", StraightWin, 0, true},
      {"StraightLose", StraightLose, 0, true},
      {"IsLeague3V3", IsLeague3V3, 0, true},
      {"IsCup3V3", IsCup3V3, 0, true},
      {"IsHomeClothChoose", IsHomeClothChoose, 1, true},
      {"QuickGameChiceTime", QuickGameChiceTime, 0, true},
      {"QuickGameChoiceMode", QuickGameChoiceMode, 1, true},
      {"LeagueGameChoiceTime", LeagueGameChoiceTime, 0, true},
      {"CupGameChiceTime", CupGameChiceTime, 0, true},
      {"ChoiceTeam", LastChoiceQuickGameTeam, 0, true},
      {"MainMenuSavePage_4", MainMenuSavePage, 0, true},
      {"IsSaveAccountAndPassword", IsSaveAccountAndPassword, 1, true},
      {"IsShowFPS", IsShowFPS, 0, true},
      {"IsCommentaryOn", IsCommentaryOn, 1, true},
      {"IsMusicOn", IsMusicOn, 1, true},
      {"IsSoundsOn", IsSoundsOn, 1, true},
      {"IsGraphicHigh", IsGraphicHigh, 1, true},
      {"IsStyleCatoon", IsStyleCatoon, 1, true},
      {"OnlineMode", OnlineMode, 1, true},
      {"MatchTotal", GetMatchTotal, 0, true},
      {"QualityLevel", QualityLevel, 1, false},
      {"ONLINEingArea", ONLINEingArea, 1, false},
      {"ONLINEingMode", ONLINEingPlayerNum, 2, false},
      {"FormationSettings_4", FormationSettings, 0, false},
      {"AttackPropSettings1_4", AttackPropSettings1, 10014, false},
      {"AttackPropSettings2_4", AttackPropSettings2, 10008, false},
      {"AttackPropSettings3_4", AttackPropSettings3, 0, false},
      {"AttackPropSettings4_4", AttackPropSettings4, 0, false},
      {"GameDifficultySet", isSetGameDifficulty, 0, false},
  };
  const engine::Preferences& saved = engine::Preferences::Current();
  // The key is looked up after the read, because the read itself does the storing. The MatchTotal
  // row uses GetMatchTotal, as MatchTotal would count up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.read(), c.expected);
    EXPECT_EQ(saved.Has(c.key), c.stored);
    if (c.stored) EXPECT_EQ(saved.GetInt(c.key), c.expected);
  }

  EXPECT_EQ(NetworkOperator(), Enum_NetWorkOperator::AUTO);
  EXPECT_FALSE(saved.Has("NetworkOperator"));
  for (const auto& [key, read] :
       {std::pair<std::string, std::string (*)()>("LocalNotification", LocalNotification),
        {"AccountSaved", AccountSaved}}) {
    EXPECT_EQ(read(), "");
    EXPECT_TRUE(saved.Has(key)) << key;
  }

  User().teamAbility = 300;
  // The read in the table stored no area, so the answer follows the new ability at once.
  EXPECT_EQ(ONLINEingArea(), 2);
}

TEST_F(Settings, MatchesAreCountedUnlessTheTutorialIsForced) {
  // MatchTotal returns the count from before it adds one. The forced call gives 0 and adds
  // nothing, which leaves the count at 2.
  EXPECT_EQ(MatchTotal(), 0);
  EXPECT_EQ(MatchTotal(), 1);
  GamePreferences::Instance().isForceOpenToturial = true;
  EXPECT_EQ(MatchTotal(), 0);
  EXPECT_EQ(GetMatchTotal(), 2);
}

// The counts come from a file that a player can edit: one at the largest number stays there rather
// than turning negative, which would ask for a rating at every start.
TEST_F(Settings, CountsThatReachTheLargestNumberStayThere) {
  constexpr int kMost = std::numeric_limits<int>::max();
  engine::Preferences::Current().SetInt("MatchTotal", kMost);
  // The version string is itself the key of the rating counter.
  engine::Preferences::Current().SetInt("1.0", kMost);
  std::string asked;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(MatchTotal(), kMost);
    asked += CheckAskForRating("1.0") ? 'y' : '-';
  }
  EXPECT_EQ(asked, "---");
  EXPECT_EQ(engine::Preferences::Current().GetInt("1.0"), kMost);
}

TEST_F(Settings, PropSlotsBelongToTheUser) {
  SetAttackPropSettings1(10006);
  EXPECT_EQ(AttackPropSettings1(), 10006);
  User().myUserId = 2;
  // User 2 has set nothing and so reads the default 10014, not the 10006 of the user before.
  EXPECT_EQ(AttackPropSettings1(), 10014);
}

TEST_F(Settings, AFormationThatDoesNotExistReadsAsTheFirst) {
  SetFormationSettings(3);
  EXPECT_EQ(FormationSettings(), 3);
  // Formations run from 0 to 3, so 4 is the first value past the end.
  for (const int damaged : {4, -1, 77}) {
    SetFormationSettings(damaged);
    EXPECT_EQ(FormationSettings(), 0) << damaged;
  }
}

TEST_F(Settings, TheRatingPromptComesEveryFourthTimeUntilClosed) {
  std::string asked;
  for (int i = 0; i < 9; ++i) asked += CheckAskForRating("1.0") ? 'y' : '-';
  CloseThisVersionAskRating("1.0");
  // Prompts came on calls 5 and 9, so the next would be due on call 13. These are calls 10 to 14
  // and would show it if closing had no effect.
  for (int i = 0; i < 5; ++i) asked += CheckAskForRating("1.0") ? 'y' : '-';
  EXPECT_EQ(asked, "----y---y-----");
}

}  // namespace
}  // namespace soccer
