/*
 * Carries a window from creation to closing and runs its sounds and animations. `OnCreate` looks
 * up the animation root and hides it; the animations on that root show it again, set a start pose
 * and tween to the end pose. Closing either hides the window or unregisters and destroys it, and
 * in both cases the shared `ZOR_UIManager` is told to refresh which window is active. The slides
 * share two tables of end points, which `Slide` multiplies by the window's measured size.
 */
#include "foundation/windows/wnd_base.h"

#include "engine/canvas/selectable.h"
#include "engine/core/loaded_assets.h"
#include "engine/core/resources.h"
#include "engine/scene/fields.h"
#include "engine/scene/tween.h"
#include "foundation/sounds_manager.h"
#include "foundation/vorm_debug.h"
#include "foundation/windows/ui_manager.h"

namespace soccer {
namespace {

using engine::Axis;

// A slide's ends, in widths or heights of the window.
struct Travel {
  // Factors, not positions: with a window 800 wide, {-1, 0} runs from x = -800 to 0, and {0, -1.5}
  // runs from 0 to -1200.
  float from = 0;
  float to = 0;
};

Travel HorizontalTravel(MoveUIType type) {
  switch (type) {
    case MoveUIType::LEFT_TO_CNETER:
      return {-1, 0};
    case MoveUIType::RIGHT_TO_CNETER:
      return {1, 0};
    case MoveUIType::CENTER_TO_LEFT:
      return {0, -1.5f};
    case MoveUIType::CENTER_TO_RIGHT:
      return {0, 1.5f};
    // A vertical type has no horizontal travel. The slide then runs from 0 to 0, so it puts x at
    // the centre and still takes its full duration before calling back.
    default:
      return {};
  }
}

Travel VerticalTravel(MoveUIType type) {
  switch (type) {
    case MoveUIType::TOP_TO_CNETER:
      return {1, 0};
    case MoveUIType::BOTTOM_TO_CNETER:
      return {-1, 0};
    case MoveUIType::CENTER_TO_TOP:
      return {0, 1};
    case MoveUIType::CENTER_TO_BOTTOM:
      return {0, -1};
    default:
      return {};
  }
}

// Changes one coordinate and writes the other two back as they were, so a horizontal slide keeps
// the object's height and depth.
void SetLocalCoordinate(Object& object, Axis axis, float value) {
  Vec3 position = object.LocalPosition();
  position[static_cast<int>(axis)] = value;
  object.SetLocalPosition(position);
}

engine::Tween Slide(Object& object, Axis axis, Travel travel, float extent, float seconds) {
  // The start is set at once, not by the tween, so during a delay the object already waits at its
  // starting place. The caller adds the delay and the callback to the returned tween.
  SetLocalCoordinate(object, axis, travel.from * extent);
  return engine::TweenLocalPosition(object, axis, travel.to * extent, seconds)
      .SetEase(engine::Ease::kLinear)
      .Snapping()
      .Unscaled();
}

}  // namespace

ENGINE_COMPONENT(WndBase);

void WndBase::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, isDestoryImmediate, showBottomBanner);
  fields.Method("PlayButtonSound", [this] { PlayButtonSound(); });
  fields.Method("PlayToogleSound", [this] { PlayToogleSound(); });
  fields.Method("PlayPopUpSound", [this] { PlayPopUpSound(); });
}

// A subclass that overrides this must call it too, or `go_AnimRoot` stays null and the animations
// refuse to run.
void WndBase::OnCreate() {
  go_AnimRoot = GetObject().Find("AnimRoot");
  rt_AnimRoot = engine::RectOf(go_AnimRoot);
  UnActiveAnimRoot();
}

void WndBase::SetWndKey(std::string_view key) { wndKey = engine::AssetKey(key); }

void WndBase::OnEscape() {
  ZOR_UIManager& manager = ZOR_UIManager::Instance();
  // A press during a block is dropped, not queued: the user has to press again once the buttons
  // are free.
  if (manager.GetIsBlockAllButton()) {
    // A blocker whose animation never ended would otherwise lock the user out for good.
    constexpr float kUnblockDelay = 1;
    VormDebug::Log("界面动画播放中不响应返回事件,请稍候再试");
    Start(manager.UnBlockAllButtons(kUnblockDelay));
    return;
  }
  ZOR_UIManager::SendMessageToWindow(kMainMenuWindow, WndMessaeID::WndMessage_主页调用返回按钮事件);
}

void WndBase::OnDestroy() { engine::UnloadUnusedAssetsSoon(); }

// The hiding path does not unregister the window, so it still counts towards the limit in
// `CheckDestroy`.
void WndBase::DestroyWindow() {
  if (isDestoryImmediate) return DestoryItSelfNow();
  ZOR_UIManager::Instance().RefrushCurrentActiveWindow();
  GetObject().SetActive(false);
}

void WndBase::DestoryItSelfNow() {
  ZOR_UIManager& manager = ZOR_UIManager::Instance();
  // Unregistering comes first, while the window still exists for the manager to identify.
  manager.Unregister(*this);
  DestroyNow(GetObject());
  // The window's object has been destroyed by now, so from here on use only locals such as
  // `manager`, and no members. If no page is left on the normal root, the current key is not
  // changed.
  if (const Ref<WndBase> page = manager.GetNormalRootCurrentWnd()) {
    manager.SetCurrentWndKey(page->GetWndKey());
  }
  manager.RefrushCurrentActiveWindow();
}

void WndBase::CheckDestroy() {
  constexpr size_t kWindowsKept = 3;
  ZOR_UIManager& manager = ZOR_UIManager::Instance();
  // This is a single call and not a loop: with three windows nothing happens, and with five it
  // asks for one removal, not two.
  if (manager.dic_Windows.size() > kWindowsKept) manager.DestoryTempWindow();
}

void WndBase::DefaultSelect(Ref<engine::Selectable> selectable) {
  // A remembered control that is hidden is skipped but not forgotten, so it is chosen again once
  // it shows.
  if (currentHightLightChoice && currentHightLightChoice->GetObject().Showing()) {
    currentHightLightChoice->Select();
  } else if (selectable) {
    selectable->Select();
  }
}

void WndBase::PlayButtonSound() { PlaySound(ENUM_AUDIO_KEY::button1); }
void WndBase::PlayToogleSound() { PlaySound(ENUM_AUDIO_KEY::toggleButton1); }
void WndBase::PlayPopUpSound() { PlaySound(ENUM_AUDIO_KEY::弹出); }

void WndBase::PlaySound(ENUM_AUDIO_KEY key) {
  // The click that closed the window must still be heard.
  const Ref<Object> source = Alive() && GetObject().Showing() ? &GetObject() : nullptr;
  SoundsManager::Instance().PlayOneShot(key, source);
}

void WndBase::ActiveAnimRoot() {
  if (go_AnimRoot) go_AnimRoot->SetActive(true);
}

void WndBase::UnActiveAnimRoot() {
  if (go_AnimRoot) go_AnimRoot->SetActive(false);
}

// Puts the root where a `LEFT_TO_CNETER` slide begins, at minus one width. Call it only on a
// window that has an animation root, as there is no check here.
void WndBase::AlignToLeftOutScreen() {
  SetLocalCoordinate(*go_AnimRoot, Axis::kX, -rt_AnimRoot->Width());
}

void WndBase::AlignToRightOutScreen() {
  SetLocalCoordinate(*go_AnimRoot, Axis::kX, rt_AnimRoot->Width());
}

bool WndBase::CheckAnimRoot() const {
  if (go_AnimRoot) return true;
  VormDebug::LogError("{}的go_AnimRoot是空的，无法播放 PlayAnimPopOut动画", GetObject().Name());
  return false;
}

void WndBase::PlayAnimPopOut(Action<> onComplte) {
  if (!CheckAnimRoot()) return;
  constexpr float kStartScale = 0.8f;
  constexpr float kSeconds = 0.25f;
  ActiveAnimRoot();
  // The scale is reset on each call, so a cached window that is already at full size grows again
  // from 0.8. The `kOutBack` ease overshoots full size slightly before it settles.
  go_AnimRoot->SetLocalScale(Vec3(kStartScale));
  engine::TweenScale(go_AnimRoot, kOne, kSeconds)
      .SetEase(engine::Ease::kOutBack)
      .Unscaled()
      .OnComplete(std::move(onComplte));
}

void WndBase::PlayAnimPopOutAndMove(Vec3 pos, Action<> onComplte, float time) {
  if (!CheckAnimRoot()) return;
  constexpr float kStartScale = 0.1f;
  ActiveAnimRoot();
  go_AnimRoot->SetLocalScale(Vec3(kStartScale));
  engine::TweenLocalPosition(go_AnimRoot, pos, time).Unscaled();
  // Both tweens last `time` seconds, so the callback on this one also marks the end of the move.
  engine::TweenScale(go_AnimRoot, kOne, time).Unscaled().OnComplete(std::move(onComplte));
}

void WndBase::PlayAnimPopOutAndMoveToCenter(Action<> onComplte, float time) {
  PlayAnimPopOutAndMove(kZero, std::move(onComplte), time);
}

// Moves `rt` but measures the animation root, so the root is needed even though it is neither
// moved nor activated here.
void WndBase::PlayAnimMoveHorizontal(Ref<engine::LayoutRect> rt, MoveUIType moveType,
                                     float duration, Action<> onComplte) {
  if (!CheckAnimRoot()) return;
  Slide(rt->GetObject(), Axis::kX, HorizontalTravel(moveType), rt_AnimRoot->Width(), duration)
      .OnComplete(std::move(onComplte));
}

void WndBase::PlayAnimMoveHorizontal(MoveUIType moveType, float duration, Action<> onComplte,
                                     float delay) {
  // Comes before the check, so the page sound is heard even when there is no root to slide.
  PlaySound(ENUM_AUDIO_KEY::切页切换);
  if (!CheckAnimRoot()) return;
  ActiveAnimRoot();
  // This type calls back at once, without a slide and without waiting for `delay`; the root stays
  // visible where it is.
  if (moveType == MoveUIType::CENTER_TO_BOTTOM) return Call(onComplte);
  Slide(*go_AnimRoot, Axis::kX, HorizontalTravel(moveType), rt_AnimRoot->Width(), duration)
      .SetDelay(delay)
      .OnComplete(std::move(onComplte));
}

void WndBase::PlayAnimMoveVertical(MoveUIType moveType, float duration, Action<> onComplte) {
  // A call that arrives after the window is gone ends here quietly, and `onComplte` is not run.
  if (!Alive() || !CheckAnimRoot()) return;
  ActiveAnimRoot();
  Slide(*go_AnimRoot, Axis::kY, VerticalTravel(moveType), rt_AnimRoot->Height(), duration)
      .OnComplete(std::move(onComplte));
}

}  // namespace soccer
