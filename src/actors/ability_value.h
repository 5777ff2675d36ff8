/*
 * Holds a set of tuning curves, each starting with a single key at 0. ActorAbility reads them on
 * three scales: ratings from 50 to 100 are mapped onto 0 to 1, distances are taken in tens of
 * metres, and shot scores in hundredths. A change to an asset curve must keep to the scale its
 * reader uses.
 */
#pragma once

#include "engine/math/curve.h"
#include "foundation/vocabulary.h"

namespace soccer {

// The designers' curves from ratings to play values. The asset says what each one means.
struct AbilityValue {
  static constexpr char kAssetPath[] = "AssetToBundle/Documents/Assets/AbilityValue";

  // Without the asset, every curve is flat at the value of an average player.
  static const AbilityValue& Instance();

  void DescribeFields(FieldList& fields);

  // In tenths of what the match uses: ReadCurves multiplies this and the next curve by 10.
  engine::Curve curve_consumeStaminaSpeed{{0, 0.9f}};
  engine::Curve curve_increaseStaminaSpeedl{{0, 0.6f}};
  engine::Curve curve_speedWithoutBall{{0, 6}};
  engine::Curve curve_speedWithBall{{0, 1}};
  engine::Curve curve_speedWithBallMiddle{{0, 0.9f}};
  engine::Curve curve_speedWithBallMin{{0, 0.8f}};
  engine::Curve curve_speedDribbleChangeDirction{{0, 1}};
  // At the default, a 20 m shot flies for 20 * 0.043 = 0.86 s.
  engine::Curve curve_normalShootBallSpeed{{0, 0.043f}};
  engine::Curve curve_animRateForBeHit{{0, 1}};
  engine::Curve curve_animRateGKStandUp{{0, 1}};
  engine::Curve curve_animRateTackle{{0, 1}};
  engine::Curve curve_distanceMinGKSaveBall{{0, 1}};
  engine::Curve curve_distanceMinAmazingGKSaveBall{{0, 2}};
  engine::Curve curve_distanceMaxGKSaveBall{{0, 3}};
  engine::Curve curve_distanceClostMinGKSaveBall{{0, 0.9f}};
  engine::Curve curve_distanceClostMaxGKSaveBall{{0, 1.75f}};
  engine::Curve curve_wightShotAcc{{0, 0.65f}};
  engine::Curve curve_wightShotDistance{{0, 0.45f}};
  engine::Curve curve_shotDistanceMax{{0, 0.2f}};
  engine::Curve curve_shotExponent{{0, 0.35f}};
  engine::Curve curve_GKReactionTimeMin{{0, 0.25f}};
  engine::Curve curve_GKReactionTimeMax{{0, 0.4f}};
  engine::Curve curve_GKHitBallOutRate{{0, 0.25f}};
  engine::Curve curve_GKMissBallRate{{0, 0.2f}};
  engine::Curve curve_GKCatchBallRate{{0, 0.55f}};
};

}  // namespace soccer
