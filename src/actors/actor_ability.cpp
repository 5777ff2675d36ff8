/*
 * Turns a player's record into the speeds, rates and chances of a match, and keeps his stamina.
 * InitAbilityValue comes first: it stores the player, reads the raw ratings, adds the items'
 * boosts and only then reads the curves, so the boosts show in the results. Later calls either
 * pick among those stored values or read a curve afresh, some with a random draw or a factor for
 * the difficulty. UpdateStaminaValue moves the current stamina, and the sprint speeds follow it
 * through ByStamina.
 */
#include "actors/actor_ability.h"

#include <array>

#include "actionstates/anim_param_key.h"
#include "actors/ability_value.h"
#include "actors/actor_controller_ex.h"
#include "actors/actor_tools.h"
#include "actors/hud/hud_player_cursor.h"
#include "engine/animation/animator.h"
#include "engine/core/text.h"
#include "gamedata/const_value.h"
#include "gamedata/ratings.h"
#include "gamedata/shop_datas.h"
#include "match/tools/scene_tools.h"

namespace soccer {
namespace {

using protobuf::Equipment;

constexpr float kFullStamina = 100;
constexpr float kDribbleJogSpeed = 2.4f;  // m/s
constexpr float kDribbleSprintSpeed = 5;  // m/s at playback rate 1

// How often the opposing keeper's parry still goes in, by difficulty from the easiest.
constexpr std::array kParryFactor = {2.f, 1.3f, 1.f, 0.75f, 0.5f};

const AbilityValue& Curves() { return AbilityValue::Instance(); }

// Returns a pointer to the member, so that Wear can add to whichever rating the item boosts.
// Boosts with no rating here give null, which Wear skips.
float ActorAbility::* BoostedRating(Equipment::Enum_BoostType boost) {
  switch (boost) {
    case Equipment::VELOCITY:
      return &ActorAbility::f_ability_runWithoutBall;
    case Equipment::VELOCITY_DRIBBLE:
      return &ActorAbility::f_ability_runDribble;
    case Equipment::SHOT_POWER:
      return &ActorAbility::f_ability_shootPower;
    case Equipment::SHOT_ACCURACY:
      return &ActorAbility::f_ability_shootAcc;
    case Equipment::PASS_ACCURACY:
      return &ActorAbility::f_ability_pass;
    case Equipment::RESIST_HITTING:
      return &ActorAbility::f_ability_beHit;
    case Equipment::JUMP_POWER:
      return &ActorAbility::f_ability_jump;
    case Equipment::GK:
      return &ActorAbility::f_ability_defence;
    case Equipment::HITTING:
      return &ActorAbility::f_ability_hit;
    case Equipment::SATAMINA:
      return &ActorAbility::f_ability_stamina;
    default:
      return nullptr;
  }
}

}  // namespace

float ActorAbility::GetValueFromCurve(float rating, const engine::Curve& curve,
                                      std::string_view curveName) const {
  // A rating of 50 reads the curve at 0, 75 at 0.5 and 100 at 1. A boost that lifts a rating past
  // 100 gains nothing more here.
  const float along = (Clamp(rating, 50, 100) - 50) * 2 * 0.01f;
  const float value = curve.Evaluate(along);
  VormDebug::Log("{}  {}  abilityValue:{} 0 -1 value:{} FinalcurveValue:{}", curveName,
                 m_player ? m_player->playerID : 0, rating, along, value);
  return value;
}

// Call it once for each object: the celebrations are appended to the list and the item flags are
// never cleared, so a second call would list his celebrations twice.
void ActorAbility::InitAbilityValue(const Ref<ZOR_ActorControllerEX>& player) {
  // Set before the steps below, because PlaysAgainstUser reads the player's side through it.
  m_player = player;
  const protobuf::SOCCER_PLAERR_INFO& info = *player->playerInfo;
  const bool isKeeper = info.position() == protobuf::GK;
  i_allAbilityScoreWithBoost = GameCommonTool::GetPlayerAllAbility(info);
  vec3_playerScale = GameCommonTool::GetPlayerScaleByHeight(info.height());
  f_currentMaxStamina = f_currentStamina = info.stamina();

  CollectCelebrations(info);
  // Must come before the items, since it assigns the ratings and would wipe out boosts already
  // added.
  ReadRatings(info);
  for (const Equipment& item : ShopDatas::GetBoostEquipments(info.list_boostequipment())) {
    Wear(item, isKeeper);
  }
  ReadCurves(isKeeper);

  // Uses the boosted jump. With a jump of 80 and a height scale of 1 the weakness is 100 - (40 +
  // 25) = 35, so the stretch runs from 1.175 to 1.94 and a draw of up to 40 keeps full power.
  const float headerWeakness = 100 - (0.5f * f_ability_jump + 25 * vec3_playerScale.y);
  f_ability_headShootPowerMinRate = headerWeakness / 200 + 1;
  f_ability_headShootPowerMaxRate = headerWeakness / 250 + 1.8f;
  f_ability_headShootMaxPowerRate = f_ability_jump - 40;
  // A width scale of 1 gives 15 and a jump of 80 gives 20, so 35 in all. The clamp holds the
  // jump's share to 40 even when boosts take it past 100.
  f_abilityForHighBall = (vec3_playerScale.x - 0.9f) * 150 + (Clamp(f_ability_jump, 60, 100) - 60);
}

// The computer's side knows every celebration.
void ActorAbility::CollectCelebrations(const protobuf::SOCCER_PLAERR_INFO& info) {
  const bool knowsAll = !MatchManager::IsOnlineGame() && m_player->isRedTeam && PlaysAgainstUser();
  for (const int id : ShopDatas::DictCelebratePack().Keys()) {
    // The record's skills are a bit mask: a value of 5 matches the ids 1 and 4.
    if (knowsAll || (id & info.celebrateskill()) != 0) listCelebrate.push_back(id);
  }
}

void ActorAbility::ReadRatings(const protobuf::SOCCER_PLAERR_INFO& info) {
  f_ability_runWithoutBall = info.basevelocity();
  f_ability_runDribble = info.basedribblevelocity();
  f_ability_defence = info.basegk();
  f_ability_pass = info.basepassaccuracy();
  f_ability_shootAcc = info.baseshotaccuracy();
  f_ability_shootPower = info.baseshotpower();
  f_ability_jump = info.basejumppower();
  f_ability_stamina = info.basesatamina();
  f_ability_hit = info.basehitting();
  f_ability_beHit = info.baseresisthitting();
}

void ActorAbility::Wear(const Equipment& item, bool isKeeper) {
  // Set ahead of the keeper test below, so an outfield player in paid gloves gets the flag even
  // when he is refused their boost.
  if (engine::Contains(item.namekey(), "手套") && item.pricetype() != protobuf::FREE) {
    is_haveBoostGlove = true;
  }
  // Both looks share one item type, and the name tells them apart: without the cloak word in its
  // key, the item counts as a shell.
  if (item.proptype() == Equipment::Cloak) {
    (engine::Contains(item.namekey(), "披风") ? is_haveCloak : is_haveShell) = true;
  }
  const bool isKeepersGloves =
      item.boosttype() == Equipment::GK && item.proptype() == Equipment::Gloves;
  // Only gloves are withheld from outfield players. Another item with the goalkeeping boost still
  // raises f_ability_defence, which sets the tackle's playback rate as well.
  if (isKeepersGloves && !isKeeper) return;
  if (const auto rating = BoostedRating(item.boosttype())) this->*rating += item.boostvalue();
}

void ActorAbility::ReadCurves(bool isKeeper) {
  const AbilityValue& curves = Curves();
  const auto read = [this](float rating, const engine::Curve& curve, std::string_view name = {}) {
    return GetValueFromCurve(rating, curve, name);
  };

  f_ability_shootPowerRate = read(f_ability_shootPower, curves.curve_normalShootBallSpeed);
  f_speedRateForBeHit = read(f_ability_beHit, curves.curve_animRateForBeHit);
  f_speedRateForGKStandUp = read(f_ability_defence, curves.curve_animRateGKStandUp);
  f_speedRateForTackle = read(f_ability_defence, curves.curve_animRateTackle);
  // A curve value of 0.9 becomes 9 points a second, so a full 100 lasts a sprinter about 11
  // seconds.
  f_consumeStaminaSpeed =
      10 * read(f_ability_stamina, curves.curve_consumeStaminaSpeed, "消耗体力速度");
  f_increaseStaminaSpeed =
      10 * read(f_ability_stamina, curves.curve_increaseStaminaSpeedl, "恢复体力速度");

  // These two speeds are the same for every player; only the sprint depends on his rating.
  f_speed_runWithoutBallNormal = ConstValue::Instance().f_speedWithoutBallNormal;
  f_speed_runWithoutBallStepByStep = ConstValue::Instance().f_speedWithoutBallStepByStep;
  f_speed_runWithoutBallSpintMax =
      read(f_ability_runWithoutBall, curves.curve_speedWithoutBall, "无球");
  // A top sprint of 6 m/s gives 4.8 here and 4.5 for the tired one below.
  f_speed_runWithoutBallSpintMiddle = 0.8f * f_speed_runWithoutBallSpintMax;
  f_speed_runWithoutBallSpintMin = 0.75f * f_speed_runWithoutBallSpintMax;

  const float dribbling = f_ability_runDribble;
  f_speedRate_runWithballSpintMax = read(dribbling, curves.curve_speedWithBall, "有球max");
  f_speedRate_runWithballSpintMiddle =
      read(dribbling, curves.curve_speedWithBallMiddle, "有球middle");
  f_speedRate_runWithballSpintMin = read(dribbling, curves.curve_speedWithBallMin, "有球min");
  f_speedDribbleChangeDirection = read(dribbling, curves.curve_speedDribbleChangeDirction, "变向");

  // An outfield player's 0 is clamped up to 50 by GetValueFromCurve, so he gets the reach at the
  // start of each curve, not a reach of zero.
  const float keeping = isKeeper ? f_ability_defence : 0;
  f_distanceMinGKSave = read(keeping, curves.curve_distanceMinGKSaveBall);
  f_distanceMinAmazingGKSave = read(keeping, curves.curve_distanceMinAmazingGKSaveBall);
  f_distanceMaxGKSave = read(keeping, curves.curve_distanceMaxGKSaveBall);
  f_distanceClostMinGKSave = read(keeping, curves.curve_distanceClostMinGKSaveBall);
  f_distanceClostMaxGKSave = read(keeping, curves.curve_distanceClostMaxGKSaveBall);
}

// Compares sides only, so it holds for the whole team opposite the user.
bool ActorAbility::PlaysAgainstUser() const { return m_player->isRedTeam != Match().IsMeRedTeam; }

int ActorAbility::GetMoveTypeBySpeed(float speed) const {
  // The bounds are inclusive, so the exact step and normal speeds map back to their own types, as
  // long as the step speed is the lower of the two.
  if (speed <= f_speed_runWithoutBallStepByStep) return kMoveTypeStepByStep;
  return speed <= f_speed_runWithoutBallNormal ? kMoveTypeNormal : kMoveTypeSprint;
}

float ActorAbility::ByStamina(float low, float middle, float high) const {
  // A maximum of 0 counts as exhausted. Dividing 0 by 0 would give NaN, which fails both
  // comparisons below and would yield the high value.
  const float left = f_currentMaxStamina == 0 ? 0 : f_currentStamina / f_currentMaxStamina;
  // With 40 points left of 80 the share is 0.5, which picks the middle value; exactly 0.33 is
  // already middle.
  return left < 0.33f ? low : left < 0.66f ? middle : high;
}

float ActorAbility::GetTargetSpeedForWithoutBall(bool isSprint, int moveType) const {
  // Tested first, so the step type wins even when a sprint is asked for.
  if (moveType == kMoveTypeStepByStep) return f_speed_runWithoutBallStepByStep;
  if (!isSprint) return f_speed_runWithoutBallNormal;
  return ByStamina(f_speed_runWithoutBallSpintMin, f_speed_runWithoutBallSpintMiddle,
                   f_speed_runWithoutBallSpintMax);
}

float ActorAbility::GetTargetSpeedForWithBall(bool isSprint) const {
  // At a rate of 0.9 the sprint covers 4.5 m/s. The jog needs no factor, as its rate is 1 whatever
  // his stamina.
  return isSprint ? kDribbleSprintSpeed * GetTargetSpeedRateForWithBall(true) : kDribbleJogSpeed;
}

float ActorAbility::GetTargetSpeedRateForWithBall(bool isSprint) const {
  if (!isSprint) return 1;
  return ByStamina(f_speedRate_runWithballSpintMin, f_speedRate_runWithballSpintMiddle,
                   f_speedRate_runWithballSpintMax);
}

float ActorAbility::GetGKReactionTime() const {
  // The rating sets both ends of the range, and the draw picks a time between them.
  return GameRandom().Range(GetValueFromCurve(f_ability_defence, Curves().curve_GKReactionTimeMin),
                            GetValueFromCurve(f_ability_defence, Curves().curve_GKReactionTimeMax));
}

float ActorAbility::GetBallHightHitMageBall() const {
  // The rating shifts the range without widening it: 50 gives 0 to 2, 80 gives 1.5 to 3.5, and 100
  // or more gives 2.5 to 4.5.
  return GameRandom().Range(0.f, 2.f) + (Clamp(f_ability_defence, 50, 100) - 50) * 0.05f;
}

float ActorAbility::GetGKMissRate() const {
  return GetValueFromCurve(f_ability_defence, Curves().curve_GKMissBallRate);
}

float ActorAbility::GetGKCatchRate() const {
  const float rate = GetValueFromCurve(f_ability_defence, Curves().curve_GKCatchBallRate);
  const bool isEasiest = Match().currentDifficulty == Enum_GameDifficulty::超易;
  // On the easiest level a rate of 0.55 falls to 0.165 for the user's opponent; the user's own
  // keeper is untouched.
  return isEasiest && PlaysAgainstUser() ? 0.3f * rate : rate;
}

float ActorAbility::GetGKHitOutRate() const {
  const float rate = GetValueFromCurve(f_ability_defence, Curves().curve_GKHitBallOutRate);
  if (!PlaysAgainstUser()) return rate;
  // The difficulty's numeric value is the index, so the table must keep the enum's order; at()
  // throws for a value beyond it. A rate of 0.25 becomes 0.5 on the easiest level and 0.125 on the
  // hardest.
  return rate * kParryFactor.at(static_cast<size_t>(Match().currentDifficulty));
}

float ActorAbility::GetShotAccWeight(float distance) const {
  // Read directly, without the rating's clamp: 25 m is looked up at 2.5.
  return Curves().curve_wightShotAcc.Evaluate(0.1f * distance);
}

float ActorAbility::GetShotDistanceWeight(float distance) const {
  return Curves().curve_wightShotDistance.Evaluate(0.1f * distance);
}

float ActorAbility::GetShotMaxDistance(float score) const {
  // A score of 80 is looked up at 0.8.
  return Curves().curve_shotDistanceMax.Evaluate(0.01f * score);
}

float ActorAbility::GetShotExponent(float score) const {
  return Curves().curve_shotExponent.Evaluate(0.01f * score);
}

int ActorAbility::GetRandomCelebrateID() const {
  return listCelebrate.empty() ? 0 : GameRandom().Pick(listCelebrate);
}

void ActorAbility::UpdateStaminaValue() {
  const engine::Animator& animator = *m_player->animator;
  const bool isSprinting =
      animator.GetBool(ZOR_AnimParamKey::Run) && animator.GetBool(ZOR_AnimParamKey::IsSprint);
  // Nothing changes once a sprinter is empty or a resting player has reached 100. A player whose
  // own maximum is 80 passes this test at rest, and the clamp below holds him at 80.
  if (isSprinting ? f_currentStamina <= 0 : f_currentStamina >= kFullStamina) return;

  // The sign carries the direction, so one clamped sum serves both cases: draining 9 a second over
  // a 0.02 s step takes off 0.18.
  const float rate = isSprinting ? -f_consumeStaminaSpeed : f_increaseStaminaSpeed;
  f_currentStamina =
      Clamp(f_currentStamina + Match().f_gameDeltaTime * rate, 0, f_currentMaxStamina);
  const Ref<HUDPlayerCursor>& cursor = m_player->playerCursor;
  // The cursor may be empty, and UpdateCurrentStaminaUI uses it without a test of its own, so
  // other callers must check it too.
  if (cursor && cursor->go_groupShootPower->Active()) UpdateCurrentStaminaUI();
}

void ActorAbility::UpdateCurrentStaminaUI() const {
  m_player->playerCursor->UpdateCurrentStamina(f_currentMaxStamina, f_currentStamina);
}

}  // namespace soccer
