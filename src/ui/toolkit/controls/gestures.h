#pragma once

#include "engine/canvas/pointer.h"
#include "engine/scene/tween.h"
#include "ui/toolkit/ui_words.h"

namespace soccer {

class PopPanelBase;

// A panel that is swiped away sideways, with a copy of itself standing in for the next page. Its
// owner then fills it anew.
class OtherDragXPagePanel : public Component, public engine::DragHandler {
 public:
  void SetAction(Action<> left, Action<> right);

  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void DescribeFields(FieldList& fields) override;

  // The least movement that counts: pixels in one event, and units over a whole swipe.
  float xSensitivity = 5;
  Action<> leftAction, rightAction;
  Ref<Object> copyGo;

 private:
  void PlaceCopy();

  engine::Tween settling_;
};

// Dragging over it turns a model, a degree a pixel.
class OtherDragRotateCharacter : public Component, public engine::DragHandler {
 public:
  void OnDrag(const PointerEvent& event) override;
  void DescribeFields(FieldList& fields) override;

  Ref<Object> ts_Charactor;
};

// Closes a dialog on a tap, but not on a drag.
class OtherPointDownListener : public Component, public engine::PressHandler {
 public:
  void OnPointerDown(const PointerEvent& event) override { downPosition = event.position; }
  void OnPointerUp(const PointerEvent& event) override;
  void DescribeFields(FieldList& fields) override;

  Ref<PopPanelBase> popPanel;
  Vec2 downPosition{0};
};

// Beside a scroll view: asks for more entries when a drag, or the wheel, ends at the list's end.
class OtherScrollRectDragMore : public Component,
                                public engine::DragHandler,
                                public engine::WheelHandler {
 public:
  void SetOnEventDragMore(Action<> action) { onEventDragMore.Add(this, std::move(action)); }

  void OnEndDrag(const PointerEvent&) override { AskIfAtEnd(); }
  void OnWheel(const PointerEvent& event) override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  // By default the one on this object.
  Ref<ScrollView> scrollRect;
  Ref<ScrollBar> bar;
  Ref<Object> item, grid;
  Event<> onEventDragMore;

 private:
  void AskIfAtEnd();

  float next_wheel_request_ = 0;
};

// A handle that stands at a fraction of the way between two marks.
class OtherSliderPro : public Component {
 public:
  // In training the handle stays where it is.
  void SetValue(float value);
  void DoMoveValue(float value, float duration);

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override { SetValue(f_origValue); }

  Ref<LayoutRect> rect_from, rect_to;
  float f_origValue = 0.5f;

 private:
  float HandleX() const;
};

}  // namespace soccer
