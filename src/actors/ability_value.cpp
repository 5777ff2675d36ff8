/*
 * Hands out the curve set, which starts from the struct's defaults and is then loaded from the
 * asset; a failed load is reported under the asset's path.
 */
#include "actors/ability_value.h"

#include "engine/scene/template.h"

namespace soccer {
namespace {

// The base's initialisers run before this constructor's body, so the default curves are already in
// place when the load begins.
struct LoadedCurves : AbilityValue {
  LoadedCurves() {
    if (!engine::LoadSettings(kAssetPath, *this)) engine::ReportMissing("asset", kAssetPath);
  }
};

}  // namespace

const AbilityValue& AbilityValue::Instance() { return engine::Single<LoadedCurves>(); }

void AbilityValue::DescribeFields(FieldList& fields) {
  // Names each curve the struct declares; keep the two lists in step.
  ENGINE_FIELDS(
      fields, curve_consumeStaminaSpeed, curve_increaseStaminaSpeedl, curve_speedWithoutBall,
      curve_speedWithBall, curve_speedWithBallMiddle, curve_speedWithBallMin,
      curve_speedDribbleChangeDirction, curve_normalShootBallSpeed, curve_animRateForBeHit,
      curve_animRateGKStandUp, curve_animRateTackle, curve_distanceMinGKSaveBall,
      curve_distanceMinAmazingGKSaveBall, curve_distanceMaxGKSaveBall,
      curve_distanceClostMinGKSaveBall, curve_distanceClostMaxGKSaveBall, curve_wightShotAcc,
      curve_wightShotDistance, curve_shotDistanceMax, curve_shotExponent, curve_GKReactionTimeMin,
      curve_GKReactionTimeMax, curve_GKHitBallOutRate, curve_GKMissBallRate, curve_GKCatchBallRate);
}

}  // namespace soccer
