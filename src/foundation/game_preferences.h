#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "gamedata/setting_types.h"

namespace engine {
class FieldList;
}

namespace soccer {

// Where assets come from: the packed resources, encrypted archives packed with the game, or
// archives that a download server keeps up to date.
ENGINE_ENUM(EnumResourceFrom, LocalResourcesPath, LocalAssetsBundle, RemoteAssetsBundle);

// The store a build is made for. The names go into download paths and saved keys.
ENGINE_ENUM(ENUM_SDK_PLATFORM, Unkown = 0, APPSTORE_CN = 1, APPSTORE_EN = 2, BAIDU = 11,
            KUAIYONG = 12, DANGLE = 13, ITOOLS = 14, _qianchi = 31, _35i = 32, _360 = 33,
            _17173 = 34, _3gportal = 35, _4399 = 36, _49you = 37, _aidian = 38, _anfan = 39,
            _anzhi = 40, _appchina = 41, _baidumobilegame = 42, _baina = 43, _baoruan = 44,
            _boyakenuo = 45, _candygame = 46, _chuyou = 47, _coolpad_qikoo = 48, _kugou = 49,
            _dangle = 50, _feiliu = 51, _gfan = 52, _htc = 53, _huawei = 54, _ifeng = 55,
            _igame = 56, _jinli = 57, _jiubang = 58, _kudong = 59, _kuwo = 60, _ledou = 61,
            _lenovoopenid = 62, _leyou = 63, _lj_self_sdk = 64, _maopao = 65, _37 = 66, _meizu = 67,
            _mobile = 68, _mumayi = 69, _muzhiwan = 70, _opera_ = 71, _oppo = 72, _pps = 73,
            _uc = 74, _wandoujia = 75, _xiaomi = 76, _google = 77, _wechat = 78, _bazaar = 79,
            _steam = 80, OURPLATFORM = 201, _wp = 301);

// The build configuration. Only start-up and tests change it; the values here apply without an
// asset.
class GamePreferences {
 public:
  static constexpr char assetName[] = "GamePreferences";

  static GamePreferences& Instance();
  // Replaces the configuration by the asset "Editions/NAME"; "desktop" is the shipped one. False
  // when there is no such edition.
  static bool LoadEdition(std::string_view name);
  static std::vector<std::string> EditionNames();

  void DescribeFields(engine::FieldList& fields);

  bool IsDesktop() const { return enumPlatform == ENUM_SDK_PLATFORM::_steam; }

  std::string ClientVersion = "0.9beta";
  EnumResourceFrom resourceFrom = EnumResourceFrom::LocalResourcesPath;
  ENUM_SDK_PLATFORM enumPlatform = ENUM_SDK_PLATFORM::Unkown;
  bool isEncrptAssetsBundle = false;  // Archives loaded by name are decrypted first.
  bool isReleaseVersion = false;      // No log and no debug markers.
  bool isAutoHideMouse = false;
  bool isFakeReviewForIOS = false;  // The reduced menus of a build sent for store review.
  bool isNoAdVersion = false;
  bool isKorvel = false;    // The broadcaster's edition: offline, with everything unlocked.
  bool isOpenTest = false;  // A public test, which has no store page to rate.
  bool isShowFaceBookLogin = true;
  bool isShowTwitterLogin = true;
  bool isShowTecentLogin = true;
  bool isShowWechatLogin = true;

  // What developers can have shown.
  bool isOpenForceBalance = false;  // The pause screen's button that ends the match at once.
  bool isShowTestPoint = false;
  bool isShowDevelopInfo = false;
  bool isShowMoveInfo = false;
  bool isShowPlayerPositionScore = false;
  bool isShowKeyBoardArrow = false;
  bool isShowPlayerID = false;

  // Rules that developers can bend.
  bool isFullCourt = false;
  bool isInfinitMatchTime = false;
  bool isIgnoreStopBall = false;
  bool isAllwaysShootOnCrossbeam = false;
  bool isAllwaysShootOnPost = false;
  bool isCloseAIMove = false;
  bool isCloseTackle = false;
  bool isInfiniteMagicShoot = false;
  bool isForceCurveBall = false;
  bool isForceLotteryMode = true;  // Props in every match.
  bool isForceOpenToturial = false;
  bool isForceGameDifficulty = false;
  Enum_GameDifficulty forceDifficulty = Enum_GameDifficulty::普通;
  bool isMissBlockAllFreeKick = false;
  bool isCloseGoalEvent = false;
  bool isAwaysTackle = false;
  bool isGoalKeeperMissBall = false;
  bool isGoalKeeperHitAllBall = false;
  bool isGoalKeeperCatchAllBall = false;
};

}  // namespace soccer
