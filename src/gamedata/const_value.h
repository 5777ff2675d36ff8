#pragma once

#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"

namespace engine {
class FieldList;
}

namespace soccer {

// The rating of a new team: novice, junior, middle, senior, professional, master.
ENGINE_ENUM(TeamInitialAbility, 新手 = 65, 初级 = 70, 中级 = 75, 高级 = 80, 职业 = 85, 大师 = 90);

// Tuning constants. Documents/Assets/ConstValue.xml overrides the values here.
struct ConstValue {
  static const ConstValue& Instance();
  void DescribeFields(engine::FieldList& fields);

  // Match lengths: real seconds a half.
  float f_matchTotalTime = 120;  // online matches
  float f_3MinSeconds = 120;
  float f_5MinSeconds = 300;
  float f_8MinSeconds = 480;

  // Squads.
  int soccer_need_player_num = 6;
  int soccer_need_player_num_for_free_kick = 5;
  int soccer_player_upper_limit = 100;  // shirt numbers stay below it
  TeamInitialAbility teamInitialAbility = TeamInitialAbility::新手;
  float maxStamina = 100;
  bool isOpenAllSkill = false;

  // The ball, in metres and seconds.
  float f_radiusBall = 0.15f;
  float f_radiusPost = 0.15f;
  float f_ballElasticExtenuation = 0.5f;  // speed kept at a bounce
  float f_passAssSpeed = 5;               // rolling deceleration
  float f_ballLenght = 0.9f;              // travel for one full spin
  float test2 = 3;                        // how far a pass leads a running receiver

  // Reaching the ball.
  float f_preGetBallDeltaTime = 0.4f;           // a receiver gets ready this early
  float f_preGetBallHightBallDeltaTime = 0.5f;  // the same for a header
  float f_maxGKHightGetBall = 2.5f;
  float f_maxHightGetBall = 2;
  float f_bestHightGetBall = 0.5f;

  // Speeds, in metres a second.
  float f_speedWithoutBallNormal = 3.5f;
  float f_speedWithoutBallStepByStep = 1.7f;
  float f_speedWithoutBallGK = 2.5f;
  float f_speedWithBallNormalSlow = 3.4f;
  float f_speedWithBallNormalFast = 5;

  // Around a match.
  float f_minRandGeneratePropTime = 60;  // seconds between hazards
  float f_maxRandGeneratePropTime = 100;
  float f_KeepShowPowerTime = 1;
  float camXOffset = 5;
  int i_allowReadyTime = 60;      // seconds to get ready in a room
  int escapePunishmentTime = 30;  // seconds without matchmaking after walking out

  // Competitions.
  int champshipsGroupMatchRound = 6;  // 1 to 6
  int leagueMatchTeams = 10;
  bool isEscapeLose = true;               // an abandoned season match is lost 0:1
  int i_achievement_冠军联赛冠军 = 1001;  // champions league won
  int i_achievement_联赛冠军 = 1002;      // league won
  int i_achievement_杯赛冠军 = 1006;      // cup won

  // Career chests and their gold: area cleared, all stars, many stars, some stars.
  int i_career_mask_过关奖励 = 1;
  int i_career_mask_满星奖励 = 2;
  int i_career_mask_中级星数奖励 = 4;
  int i_career_mask_低级星数奖励 = 8;
  int i_career_过关奖励金币 = 20;
  int i_career_满星奖励金币 = 15;
  int i_career_中级星数奖励金币 = 10;
  int i_career_低级星数奖励金币 = 5;

  // Prices, in gold unless named otherwise.
  int i_minCreatePlayer = 60;  // also the lowest transfer price
  int change_name_gold_cost = 50;
  int lottery_play_gold_cost = 5;
  int i_unlockSceneCost = 60;
  int freekickMatchNeedSilver = 200;  // the stake; the winner takes twice that
  float vipDiscount = 0.9f;

  // Training.
  float levelUpFactorA = 45;
  float levelUpFactorB = 8;
  int playerTrainEngryNeed = 5;      // energy drinks
  int playerTrainingInterval = 750;  // seconds

  // Item ids.
  int i_defaultBallID = 20001;
  int i_defaultGKGloveID = 30001;
  int itemEngryDrinkID = 10001;
  int itemBananaID = 10006;
  int itemIceDoorID = 10008;
  int itemPosionID = 10010;
  int itemShieldID = 10012;
  int itemThunderID = 10014;

  // Looks.
  int i_matchTexPix = 256;
  int i_matchTexPixForSteam = 512;
  int i_playerImageWidth = 320;
  int i_playerImageHeight = 320;
  std::string str_matQualityLow = "Unlit";
  std::string str_matNormal = "Lit";
  std::vector<engine::Color> colorPos;         // by Enum_PLAYER_POSITION
  std::vector<engine::Color> colorAllAbility;  // the rating scale, poor to best
  engine::Color colorGold{0, 0, 0, 0};         // the user's own row in a table
  engine::Color colorHighlightForSteam{1, 0.8892823f, 0.03301889f, 1};

  // Adverts and sharing. Intervals are seconds.
  int i_rateShowAd = 3;
  int adRewardInterval = 7200;
  int snsShareRewardInterval = 86400;

  // Addresses and identifiers of outside services, which each build supplies.
  std::string google_mobile_ad_id;
  std::string shareImageURL;
  std::string shareURLForZHS;
  std::string shareURLForZHT;
  std::string shareURLForEN;
  std::string appRatingUrl;
  std::string appStoreUrl;
  std::string androidStoreDownLoadURL;
  std::string facebookInviteLink;
  std::string UmengGAAndroidAppkey;
  std::string UmengGAAndroidPushSecret;
  std::string UmengGAIOSAppkey;
  std::string AdjustAndroid;
  std::string VungleAndroidID;
  std::string VungleIOSID;
  std::string vormAndroidID;
  std::string vormIOSID;
  std::string WeChatShareAppID;
  std::string WeChatShopID;
  std::string SinaWeiboShareAppKey;
  std::string SinaWeiboShareAppSecret;
  std::string SinaWeiboShareRedirect_uri;
  std::string TencentWeiboShareAppKey;
  std::string TencentWeiboShareAppSecret;
  std::string TencentWeiboShareRedirect_uri;
  std::string FacebookShareApi_key;
  std::string FacebookShareApp_secret;
  std::string TwitterShareConsumer_key;
  std::string TwitterShareConsumer_secret;
  std::string TwitterShareRedirect_uri;

  // Accepted in the asset, with no effect on the game.
  int test = 2000;
  float f_timeViolation = 18;
  float f_extraTotalTime = 30;
  float f_updateAITime = 0.05f;
  float f_gravityForBallJump = 10;
  float f_halfMatchMinBallPosX = -6;
  float f_addStaminaSpeed = 0.05f;
  float f_minDistanceGetBall = 0.25f;
  float f_moveDeltaDistance = 2.5f;
  float f_delayForMove = 0.1f;
  int i_cupMatchRoundNum = 4;
  float f_ScaleC = 1.1f;
  float f_scalePF = 1.05f;
  float f_scaleSF = 1;
  float f_scaleSG = 0.95f;
  float f_scalePG = 0.93f;
  int three_point_match_gold_coins_charge = 15;
  int unlock_max_player_num_cost = 100;
  int min_team_ability_to_master = 700;
  bool isOpenGameActivity = false;
  int playAdAfterMatchNum = 0;
  engine::Curve levelCurveToCalcPrice;
  engine::Curve potentialCurveToCalcPrice;
  int matchCountToUpload = 10;
};

}  // namespace soccer
