/*
 * Holds the build configuration, read from its settings asset over the defaults in the class.
 * `Instance` hands out the one shared copy, and `LoadEdition` overwrites it in place, so
 * references to it stay valid and see the new values.
 */
#include "foundation/game_preferences.h"

#include <filesystem>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/scene/template.h"

namespace soccer {
namespace {

constexpr char kShippedEdition[] = "desktop";
constexpr char kEditionFolder[] = "Editions/";

struct LoadedPreferences {
  // The result is ignored: without the asset the defaults of the class stand.
  LoadedPreferences() { engine::LoadSettings(GamePreferences::assetName, values); }
  GamePreferences values;
};

}  // namespace

GamePreferences& GamePreferences::Instance() { return engine::Single<LoadedPreferences>().values; }

bool GamePreferences::LoadEdition(std::string_view name) {
  // An edition lists only how it differs from the shipped one.
  GamePreferences edition = LoadedPreferences().values;
  // The base was read afresh instead of copied from `Instance()`, so nothing of an edition loaded
  // earlier carries over. The shipped edition is that base itself and needs no second asset.
  if (name != kShippedEdition &&
      !engine::LoadSettings(kEditionFolder + std::string(name), edition)) {
    // Returns before the assignment, so an unknown name leaves the current configuration as it
    // was.
    return false;
  }
  Instance() = edition;
  return true;
}

std::vector<std::string> GamePreferences::EditionNames() {
  std::vector<std::string> names{kShippedEdition};
  for (const std::string& file : engine::Resources::Instance().List("Editions")) {
    // The stem drops folder and extension: "Editions/demo.json" would be listed as "demo", the
    // form that `LoadEdition` takes.
    names.push_back(std::filesystem::path(file).stem());
  }
  return names;
}

void GamePreferences::DescribeFields(engine::FieldList& fields) {
  // A new field has to be named here as well as in the class.
  ENGINE_FIELDS(fields, ClientVersion, resourceFrom, enumPlatform, isEncrptAssetsBundle,
                isReleaseVersion, isAutoHideMouse, isFakeReviewForIOS, isNoAdVersion, isKorvel,
                isOpenTest, isShowFaceBookLogin, isShowTwitterLogin, isShowTecentLogin,
                isShowWechatLogin);
  ENGINE_FIELDS(fields, isOpenForceBalance, isShowTestPoint, isShowDevelopInfo, isShowMoveInfo,
                isShowPlayerPositionScore, isShowKeyBoardArrow, isShowPlayerID);
  ENGINE_FIELDS(fields, isFullCourt, isInfinitMatchTime, isIgnoreStopBall,
                isAllwaysShootOnCrossbeam, isAllwaysShootOnPost, isCloseAIMove, isCloseTackle,
                isInfiniteMagicShoot, isForceCurveBall, isForceLotteryMode, isForceOpenToturial,
                isForceGameDifficulty, forceDifficulty, isMissBlockAllFreeKick, isCloseGoalEvent,
                isAwaysTackle, isGoalKeeperMissBall, isGoalKeeperHitAllBall,
                isGoalKeeperCatchAllBall);
}

}  // namespace soccer
