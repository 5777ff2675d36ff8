#pragma once

#include <string_view>
#include <vector>

#include "actors/records_fwd.h"
#include "foundation/vocabulary.h"

namespace engine {
class Curve;
}

namespace soccer {

class ZOR_ActorControllerEX;

// A player's ratings turned into the numbers a match plays with, and his stamina.
class ActorAbility {
 public:
  // Computes every field from the player's record, items and side.
  void InitAbilityValue(const Ref<ZOR_ActorControllerEX>& player);

  // A curve's value for a rating: 50 and below read its start, 100 and above its end. The
  // developers' log notes each reading under the name given.
  float GetValueFromCurve(float rating, const engine::Curve& curve,
                          std::string_view curveName = {}) const;

  // kMoveTypeStepByStep, kMoveTypeNormal or kMoveTypeSprint.
  int GetMoveTypeBySpeed(float speed) const;
  // In m/s. A sprint slows as stamina falls below two thirds and one third.
  float GetTargetSpeedForWithoutBall(bool isSprint, int moveType) const;
  float GetTargetSpeedForWithBall(bool isSprint) const;
  // The playback rate of the dribble.
  float GetTargetSpeedRateForWithBall(bool isSprint) const;

  // Drawn anew at every call. Seconds.
  float GetGKReactionTime() const;
  // Drawn anew at every call: how fast a parried power shot rises, in m/s.
  float GetBallHightHitMageBall() const;
  // Chances from 0 to 1. The difficulty bends the last two for the user's opponent.
  float GetGKMissRate() const;
  float GetGKCatchRate() const;
  float GetGKHitOutRate() const;

  // The weights in a shot's score, by metres to the goal.
  float GetShotAccWeight(float distance) const;
  float GetShotDistanceWeight(float distance) const;
  // The scatter of the aim, by the shot's score from 0 to 100.
  float GetShotMaxDistance(float score) const;
  float GetShotExponent(float score) const;

  // 0 when he owns no celebration.
  int GetRandomCelebrateID() const;

  // Drains while he sprints and recovers otherwise. Called every frame.
  void UpdateStaminaValue();
  void UpdateCurrentStaminaUI() const;

  Ref<ZOR_ActorControllerEX> m_player;
  int i_allAbilityScoreWithBoost = 0;

  // From 0 to 100, and points a second.
  float f_currentMaxStamina = 0;
  float f_currentStamina = 0;
  float f_consumeStaminaSpeed = 0;
  float f_increaseStaminaSpeed = 0;

  // Ratings with the items' boosts; they may pass 100.
  float f_ability_hit = 0;
  float f_ability_beHit = 0;
  float f_ability_shootPower = 0;
  float f_ability_shootAcc = 0;
  float f_ability_jump = 0;
  float f_ability_defence = 0;  // goalkeeping
  float f_ability_pass = 0;
  float f_ability_stamina = 0;
  float f_ability_runWithoutBall = 0;
  float f_ability_runDribble = 0;
  float f_abilityForHighBall = 0;  // 0 to 70, from height and jump

  float f_ability_shootPowerRate = 0;  // seconds of flight a metre
  // A header keeps its power when a draw from 0 to 100 is at most the third; otherwise its flight
  // time is stretched by a factor between the first two.
  float f_ability_headShootPowerMinRate = 0;
  float f_ability_headShootPowerMaxRate = 0;
  float f_ability_headShootMaxPowerRate = 0;

  // m/s.
  float f_speed_runWithoutBallNormal = 0;
  float f_speed_runWithoutBallStepByStep = 0;
  float f_speed_runWithoutBallSpintMax = 0;
  float f_speed_runWithoutBallSpintMiddle = 0;
  float f_speed_runWithoutBallSpintMin = 0;

  // Playback rates.
  float f_speedRate_runWithballSpintMax = 0;
  float f_speedRate_runWithballSpintMiddle = 0;
  float f_speedRate_runWithballSpintMin = 0;
  float f_speedDribbleChangeDirection = 0;
  float f_speedRateForTackle = 0;
  float f_speedRateForBeHit = 0;
  float f_speedRateForGKStandUp = 0;

  // A keeper's reach in metres.
  float f_distanceMinGKSave = 0;
  float f_distanceMinAmazingGKSave = 0;
  float f_distanceMaxGKSave = 0;
  float f_distanceClostMinGKSave = 0;
  float f_distanceClostMaxGKSave = 0;

  bool is_haveCloak = false;
  bool is_haveShell = false;
  bool is_haveBoostGlove = false;
  Vec3 vec3_playerScale{1, 1, 1};
  std::vector<int> listCelebrate;

 private:
  void CollectCelebrations(const protobuf::SOCCER_PLAERR_INFO& info);
  void ReadRatings(const protobuf::SOCCER_PLAERR_INFO& info);
  void Wear(const protobuf::Equipment& item, bool isKeeper);
  void ReadCurves(bool isKeeper);
  float ByStamina(float low, float middle, float high) const;
  bool PlaysAgainstUser() const;
};

}  // namespace soccer
