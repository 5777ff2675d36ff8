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
    EXPECT_FALSE(engine::Preferences::Current().Has("PassWordSaved"));
  });
  run([] {
    EXPECT_FALSE(IsMusicOn());
    EXPECT_TRUE(IsSoundsOn());
    EXPECT_EQ(LanguageType(), LocalizationType::KR);
    EXPECT_EQ(GuestAccount(), "guest-1");
    EXPECT_EQ(PassWordSaved(), "hunter");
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
    engine::Machine::Current().language = kGerman;
    EXPECT_EQ(LanguageType(), language);
  }
}

TEST_F(Settings, TheCameraFollowsTheScreensShapeFromTheFirstRead) {
  EXPECT_TRUE(IsCameraNear());
  EXPECT_TRUE(IsCameraNear());
}

TEST_F(Settings, TheFirstReadOfTheDifficultyDiffersFromWhatItStores) {
  EXPECT_EQ(GameDifficulty(), Enum_GameDifficulty::容易);
  EXPECT_EQ(GameDifficulty(), Enum_GameDifficulty::超易);
}

TEST_F(Settings, PropSlotsBelongToTheUser) {
  SetAttackPropSettings1(10006);
  EXPECT_EQ(AttackPropSettings1(), 10006);
  User().myUserId = 2;
  EXPECT_EQ(AttackPropSettings1(), 10014);
}

TEST_F(Settings, TheRatingPromptComesEveryFourthTimeUntilClosed) {
  std::string asked;
  for (int i = 0; i < 9; ++i) asked += CheckAskForRating("1.0") ? 'y' : '-';
  CloseThisVersionAskRating("1.0");
  for (int i = 0; i < 5; ++i) asked += CheckAskForRating("1.0") ? 'y' : '-';
  EXPECT_EQ(asked, "----y---y-----");
}

}  // namespace
}  // namespace soccer
