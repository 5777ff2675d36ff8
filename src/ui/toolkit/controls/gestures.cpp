/*
 * Turns drags, taps and wheel turns into actions on panels, models, dialogs and lists, and places
 * a slider's handle. The page panel has the longest path: OnDrag moves it and makes a copy one
 * width away, and OnEndDrag slides both on until the copy stands in the middle. Only then does the
 * owner's action run and the panel return to 0.
 */
#include "ui/toolkit/controls/gestures.h"

#include "engine/input/input.h"
#include "gamedata/match_datas.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

void SetLocalX(Object& object, float x) {
  const Vec3 position = object.LocalPosition();
  object.SetLocalPosition({x, position.y, position.z});
}

}  // namespace

ENGINE_COMPONENT(OtherDragXPagePanel);
ENGINE_COMPONENT(OtherDragRotateCharacter);
ENGINE_COMPONENT(OtherPointDownListener);
ENGINE_COMPONENT(OtherScrollRectDragMore);
ENGINE_COMPONENT(OtherSliderPro);

void OtherDragXPagePanel::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, xSensitivity); }

void OtherDragXPagePanel::SetAction(Action<> left, Action<> right) {
  leftAction = std::move(left);
  rightAction = std::move(right);
}

void OtherDragXPagePanel::OnDrag(const PointerEvent& event) {
  // A second finger stops the swipe. At the default sensitivity an event of 5 pixels is ignored
  // and one of 6 moves the panel.
  if (engine::Input::Instance().Touches().size() > 1 || std::abs(event.delta.x) <= xSensitivity)
    return;
  // A slide still running is ended first, or it and the finger would both move the panel.
  settling_.Complete();
  // The delta is in pixels and the position in canvas units: 30 pixels at 1.5 per unit move it by
  // 20.
  SetLocalX(GetObject(),
            GetObject().LocalPosition().x + event.delta.x / engine::Canvas::PixelsPerUnit());
  if (!copyGo) {
    copyGo = Instantiate(GetObject(), GetObject().Parent());
    copyGo->SetAsFirstSibling();
    copyGo->GetOrAddComponent<CanvasGroup>()->blocks_pointer = false;
  }
  PlaceCopy();
}

void OtherDragXPagePanel::PlaceCopy() {
  const float x = GetObject().LocalPosition().x;
  // The copy fills the side that the panel leaves open. With a width of 800 and x at -100 it
  // stands at 700, and with x at 100 at -700.
  if (copyGo) SetLocalX(*copyGo, x - Sign(x) * RectOf(GetObject())->Width());
}

void OtherDragXPagePanel::OnEndDrag(const PointerEvent&) {
  constexpr float kSeconds = 0.75f;
  const float x = GetObject().LocalPosition().x;
  if (!copyGo || settling_.Active() || std::abs(x) <= xSensitivity) return;
  // The panel goes a full width to the side it already leans to, which brings the copy to 0.
  settling_ = engine::TweenLocalPosition(GetObject(), Axis::kX,
                                         Sign(x) * RectOf(GetObject())->Width(), kSeconds)
                  .OnUpdate([this] { PlaceCopy(); })
                  .OnComplete([this, x] {
                    DestroyNow(copyGo);
                    // The side was fixed at release: x is captured by value, since the panel has
                    // moved since.
                    Call(x < 0 ? leftAction : rightAction);
                    SetLocalX(GetObject(), 0);
                  });
}

void OtherDragRotateCharacter::DescribeFields(FieldList& fields) {
  ENGINE_OPTIONAL_FIELDS(fields, ts_Charactor);
}

void OtherDragRotateCharacter::OnDrag(const PointerEvent& event) {
  if (ts_Charactor) ts_Charactor->Rotate({0, -event.delta.x, 0});
}

void OtherPointDownListener::DescribeFields(FieldList& fields) {
  ENGINE_OPTIONAL_FIELDS(fields, popPanel);
}

void OtherPointDownListener::OnPointerUp(const PointerEvent& event) {
  constexpr float kLongestTap = 10;  // pixels
  // Only the two end points count, so a drag that returns to its start is still a tap. A release 6
  // across and 8 up is 10 away and closes the dialog.
  const float distance = Distance(downPosition, event.position);
  VormDebug::Log("{}", distance);
  const Ref<PopPanelBase> dialog =
      popPanel ? popPanel : GetObject().GetComponentInParent<PopPanelBase>();
  if (distance <= kLongestTap) dialog->ShowDestroyAnim();
}

void OtherScrollRectDragMore::DescribeFields(FieldList& fields) {
  ENGINE_OPTIONAL_FIELDS(fields, scrollRect, bar, item, grid);
}

void OtherScrollRectDragMore::OnCreate() {
  if (!scrollRect) scrollRect = GetObject().GetComponent<ScrollView>();
}

void OtherScrollRectDragMore::AskIfAtEnd() {
  if (scrollRect->Position().y <= 0) onEventDragMore();
}

void OtherScrollRectDragMore::OnWheel(const PointerEvent& event) {
  constexpr float kPause = 1;  // seconds: one spin of the wheel is one request
  if (event.scroll.y >= 0 || scrollRect->Position().y > 0 ||
      Time().UnscaledNow() < next_wheel_request_)
    return;
  // Unscaled time keeps the pause at one real second when the game's clock is slowed or stopped.
  next_wheel_request_ = Time().UnscaledNow() + kPause;
  onEventDragMore();
}

void OtherSliderPro::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, rect_from, rect_to, f_origValue);
}

// Measured each time, because the window can be resized.
float OtherSliderPro::HandleX() const {
  // With marks at 100 and 300, a fraction of 0.25 gives 150.
  return Lerp(rect_from->GetObject().Position().x, rect_to->GetObject().Position().x, f_origValue);
}

void OtherSliderPro::SetValue(float value) {
  f_origValue = Clamp01(value);
  // The fraction has been stored by now, even though the handle does not move.
  if (MatchDatas::Instance().matchType == protobuf::TRANNING) return;
  GetObject().SetPosition({HandleX(), GetObject().Position().y, 0});
}

void OtherSliderPro::DoMoveValue(float value, float duration) {
  // Set before the tween because HandleX reads it. It holds the final value while the handle is
  // still on its way.
  f_origValue = Clamp01(value);
  engine::TweenPosition(GetObject(), Axis::kX, HandleX(), duration);
}

}  // namespace soccer
