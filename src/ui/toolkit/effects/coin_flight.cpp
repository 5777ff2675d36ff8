/*
 * Flies a handful of coin images from one rectangle to another and reports their worth on the way.
 * `PlayCoinMoveAnim` makes the copies and starts `PlayAnim` on each, which places the coin, waits
 * and chooses its circle. `DelayPlayAnim` then moves the state on by time, while `OnUpdate` does
 * the moving that the state asks for.
 */
#include "ui/toolkit/effects/coin_flight.h"

#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr int kMostCoins = 5;
constexpr float kStagger = 0.1f;  // seconds between coins
constexpr float kSwingSeconds = 0.8f;
constexpr float kLaunchSpeed = 10;  // world units a second
constexpr float kSpeedChange = 10;  // per second: slower in the swing, faster in flight
constexpr float kArrivalSquared = 0.1f;

}  // namespace

ENGINE_COMPONENT(CoinAnimElement);

Sequence CoinAnimElement::PlayAnim(Ref<LayoutRect> orig, Ref<LayoutRect> target, int share,
                                   int index, float delay, Action<int> onStart,
                                   Action<int> onArrival) {
  // Both must be set before the first `OnUpdate`, which destroys a coin that lacks either of them.
  rectOrig = orig;
  rectTarget = target;
  onEventStart = std::move(onStart);
  onEventDestroy = std::move(onArrival);
  i_cointCount = share;
  const Ref<Image> image = GetObject().GetComponent<Image>();
  const Ref<LayoutRect> rect = RectOf(GetObject());
  rect->SetPivot(Vec2(0.5f));
  rect->SetSize(orig->Size());
  GetObject().SetPosition(orig->WorldCenter());
  GetObject().SetLocalScale(kZero);
  image->SetAlpha(0);
  if (delay > 0) co_await Seconds(delay);

  engine::TweenAlpha(image, 1, 1);
  engine::TweenScale(GetObject(), kOne, 2);
  f_radium = DecorRandom().Range(0.5f, 1.f);
  vec3RadiumToOrig = -(AngleAxis(DecorRandom().Range(0.f, 360.f), kForward) * kUp);
  // The centre is chosen so that the coin already lies on the circle at angle 0 and does not jump
  // when the swing begins.
  vec3Radium = GetObject().Position() - vec3RadiumToOrig * f_radium;
  // The fade and the growth start together for all coins; only the swing is staggered.
  Start(DelayPlayAnim(kStagger * static_cast<float>(index)));
}

Sequence CoinAnimElement::DelayPlayAnim(float delay) {
  co_await Seconds(delay);
  Call(onEventStart, i_cointCount);
  animState = State::kSwinging;
  co_await Seconds(kSwingSeconds);
  animState = State::kFlying;
  // The same field changes its unit here. The swing began at 260 degrees a second and covered
  // about 205 degrees in its 0.8 seconds.
  f_engleSpeed = kLaunchSpeed;
}

void CoinAnimElement::OnUpdate() {
  if (!rectOrig || !rectTarget) return DestroyNow(GetObject());
  const float dt = Time().Delta();
  if (animState == State::kSwinging) {
    f_engle1 += f_engleSpeed * dt;
    GetObject().SetPosition(vec3Radium +
                            AngleAxis(f_engle1, kForward) * vec3RadiumToOrig * f_radium);
    f_engleSpeed -= kSpeedChange * dt;
  } else if (animState == State::kFlying) {
    f_engleSpeed += kSpeedChange * dt;
    const Vec3 target = rectTarget->WorldCenter();
    GetObject().SetPosition(MoveTowards(GetObject().Position(), target, f_engleSpeed * dt));
    // Compared as a square, so a coin has arrived within about 0.32 world units of the target.
    if (SqrLength(GetObject().Position() - target) >= kArrivalSquared) return;
    DestroyNow(GetObject());
    Call(onEventDestroy, i_cointCount);
  }
}

void GameCommonTool::PlayCoinMoveAnim(Ref<LayoutRect> orig, Ref<LayoutRect> target,
                                      Ref<Object> imageRoot, int coinCount, float delayTime,
                                      Action<int> onEventStart, Action<int> onEventEnd) {
  const int coins = Clamp(coinCount, 0, kMostCoins);
  // The last coin takes the remainder, so the shares add up to `coinCount`: 12 gives 2, 2, 2, 2
  // and 4, while 3 gives 0, 0 and 3. With zero or less there are no coins, and neither action is
  // called.
  const int share = coinCount / kMostCoins;
  // Coins earned in a dialog would fly behind it on the pages' layer.
  const auto window = orig->GetObject().GetComponentInParent<WndBase>();
  const bool in_dialog = window && window->wndType == Enum_WindowType::PopWindow;
  const Ref<Object> layer = ZOR_UIManager::Instance().LayerRoot(
      in_dialog ? Enum_WindowType::TipsWindow : Enum_WindowType::NormalWindow);
  for (int i = 0; i < coins; ++i) {
    const Ref<Object> copy = Instantiate(imageRoot, layer);
    copy->SetActive(true);
    const Ref<CoinAnimElement> coin = copy->AddComponent<CoinAnimElement>();
    coin->Start(coin->PlayAnim(orig, target, i + 1 < coins ? share : coinCount - i * share, i,
                               delayTime, onEventStart, onEventEnd));
  }
}

}  // namespace soccer
