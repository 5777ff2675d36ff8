/*
 * Supplies the game's tuning constants, read from a settings asset on top of the defaults built
 * into `ConstValue`. `Instance` hands out the one loaded object, whose constructor does the
 * reading, and `DescribeFields` lists the members for the engine by name. A failed load is logged
 * and does not stop the game.
 */
#include "gamedata/const_value.h"

#include "engine/core/runtime.h"
#include "engine/scene/template.h"
#include "foundation/vorm_debug.h"

namespace soccer {
namespace {

constexpr char kAssetPath[] = "AssetToBundle/Documents/Assets/ConstValue";

// Without the asset the defaults stand in for it; the game goes on with them.
struct LoadedConstants : ConstValue {
  // The `ConstValue` base is fully built before this body runs, so its defaults are in place when
  // the asset is read over them. A failure is only logged, not thrown, so construction still
  // completes and `Instance` has an object to return.
  LoadedConstants() {
    if (!engine::LoadSettings(kAssetPath, *this)) {
      VormDebug::LogError("Assets/Resources/{}------这个文件找不到", kAssetPath);
    }
  }
};

}  // namespace

// `LoadedConstants` is private to this file, so callers get the loaded values only through here. A
// `ConstValue` constructed directly holds just the defaults. The reference is const because all
// callers share the same object.
const ConstValue& ConstValue::Instance() { return engine::Single<LoadedConstants>(); }

// A new member has to be added to one of these calls, or the engine is not told about it. The
// names must match the declarations exactly, including their odd spellings and Chinese parts.
void ConstValue::DescribeFields(engine::FieldList& fields) {
  ENGINE_FIELDS(fields, f_matchTotalTime, f_3MinSeconds, f_5MinSeconds, f_8MinSeconds,
                soccer_need_player_num, soccer_need_player_num_for_free_kick,
                soccer_player_upper_limit, teamInitialAbility, maxStamina, isOpenAllSkill,
                f_radiusBall, f_radiusPost, f_ballElasticExtenuation, f_passAssSpeed, f_ballLenght,
                test2, f_preGetBallDeltaTime, f_preGetBallHightBallDeltaTime, f_maxGKHightGetBall,
                f_maxHightGetBall, f_bestHightGetBall, f_speedWithoutBallNormal,
                f_speedWithoutBallStepByStep, f_speedWithoutBallGK);
  // The calls all add to the same `fields`, and the breaks between them are not groups by subject:
  // `f_scalePF` closes one call and `f_scaleSF` opens the next.
  ENGINE_FIELDS(fields, f_speedWithBallNormalSlow, f_speedWithBallNormalFast,
                f_minRandGeneratePropTime, f_maxRandGeneratePropTime, f_KeepShowPowerTime,
                camXOffset, i_allowReadyTime, escapePunishmentTime, champshipsGroupMatchRound,
                leagueMatchTeams, isEscapeLose, i_achievement_冠军联赛冠军, i_achievement_联赛冠军,
                i_achievement_杯赛冠军, i_career_mask_过关奖励, i_career_mask_满星奖励,
                i_career_mask_中级星数奖励, i_career_mask_低级星数奖励, i_career_过关奖励金币,
                i_career_满星奖励金币, i_career_中级星数奖励金币, i_career_低级星数奖励金币,
                i_minCreatePlayer, change_name_gold_cost);
  ENGINE_FIELDS(fields, lottery_play_gold_cost, i_unlockSceneCost, freekickMatchNeedSilver,
                vipDiscount, levelUpFactorA, levelUpFactorB, playerTrainEngryNeed,
                playerTrainingInterval, i_defaultBallID, i_defaultGKGloveID, itemEngryDrinkID,
                itemBananaID, itemIceDoorID, itemPosionID, itemShieldID, itemThunderID,
                i_matchTexPix, i_matchTexPixForSteam, i_playerImageWidth, i_playerImageHeight,
                str_matQualityLow, str_matNormal, colorPos, colorAllAbility);
  // Several services have separate members for Android and iOS, so a change to one platform's
  // value does not reach the other.
  ENGINE_FIELDS(fields, colorGold, colorHighlightForSteam, i_rateShowAd, adRewardInterval,
                snsShareRewardInterval, google_mobile_ad_id, shareImageURL, shareURLForZHS,
                shareURLForZHT, shareURLForEN, appRatingUrl, appStoreUrl, androidStoreDownLoadURL,
                facebookInviteLink, UmengGAAndroidAppkey, UmengGAAndroidPushSecret,
                UmengGAIOSAppkey, AdjustAndroid, VungleAndroidID, VungleIOSID, vormAndroidID,
                vormIOSID, WeChatShareAppID, WeChatShopID);
  // `test` here and `test2` in the first call are two separate members.
  ENGINE_FIELDS(fields, SinaWeiboShareAppKey, SinaWeiboShareAppSecret, SinaWeiboShareRedirect_uri,
                TencentWeiboShareAppKey, TencentWeiboShareAppSecret, TencentWeiboShareRedirect_uri,
                FacebookShareApi_key, FacebookShareApp_secret, TwitterShareConsumer_key,
                TwitterShareConsumer_secret, TwitterShareRedirect_uri, test, f_timeViolation,
                f_extraTotalTime, f_updateAITime, f_gravityForBallJump, f_halfMatchMinBallPosX,
                f_addStaminaSpeed, f_minDistanceGetBall, f_moveDeltaDistance, f_delayForMove,
                i_cupMatchRoundNum, f_ScaleC, f_scalePF);
  ENGINE_FIELDS(fields, f_scaleSF, f_scaleSG, f_scalePG, three_point_match_gold_coins_charge,
                unlock_max_player_num_cost, min_team_ability_to_master, isOpenGameActivity,
                playAdAfterMatchNum, levelCurveToCalcPrice, potentialCurveToCalcPrice,
                matchCountToUpload);
}

}  // namespace soccer
