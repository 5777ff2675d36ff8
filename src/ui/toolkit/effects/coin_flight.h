#pragma once

#include "ui/toolkit/ui_words.h"

namespace soccer {

// One coin on its way to a counter: it fades in, swings round a small circle, then shoots off.
class CoinAnimElement : public Component {
 public:
  enum class State { kWaiting, kSwinging, kFlying };

  // The two actions are given the coin's share, when it sets off and when it arrives. A coin whose
  // start or target is destroyed vanishes without arriving.
  Sequence PlayAnim(Ref<LayoutRect> orig, Ref<LayoutRect> target, int share, int index, float delay,
                    Action<int> onStart, Action<int> onArrival);
  Sequence DelayPlayAnim(float delay);

  void OnUpdate() override;

  int i_cointCount = 0;
  Ref<LayoutRect> rectOrig, rectTarget;
  // The swing's radius and centre, and the way from there to the start, in world units.
  float f_radium = 1;
  Vec3 vec3Radium = kZero;
  Vec3 vec3RadiumToOrig = kZero;
  float f_engle1 = 0;
  // Degrees a second while swinging, then world units a second.
  float f_engleSpeed = 260;
  State animState = State::kWaiting;
  Action<int> onEventStart, onEventDestroy;
};

namespace GameCommonTool {

// Sends up to five copies of the coin image `imageRoot`, which share `coinCount` among them.
void PlayCoinMoveAnim(Ref<LayoutRect> orig, Ref<LayoutRect> target, Ref<Object> imageRoot,
                      int coinCount, float delayTime, Action<int> onEventStart,
                      Action<int> onEventEnd);

}  // namespace GameCommonTool
}  // namespace soccer
