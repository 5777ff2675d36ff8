#pragma once

#include "engine/canvas/layout_rect.h"
#include "engine/canvas/pointer.h"

namespace engine {

class ScrollBar;

// Shows part of a larger child, moved by drag, wheel and bar, and by itself to keep the focus in
// view. Content that is too small rests at the top left. Call its drag handlers to forward a drag.
class ScrollView : public Component, public DragHandler, public WheelHandler {
 public:
  // By default the child "Content", else the first child.
  Ref<LayoutRect> content;
  bool horizontal = false;
  bool vertical = true;
  Ref<ScrollBar> bar;
  Event<Vec2> on_scroll;

  // From 0 to 1: x from the left end, y from the bottom. So a list starts at y = 1; one that fits
  // reads 0, as it is at its end too.
  Vec2 Position() const;
  void SetHorizontalPosition(float x) { SetPosition(0, x); }
  void SetVerticalPosition(float y) { SetPosition(1, y); }
  // Glides until the descendant is in view.
  void Reveal(Ref<LayoutRect> item) { revealing_ = item; }
  void StopMovement();

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(const PointerEvent& event) override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnDisable() override { dragging_ = false; }

  // The canvas calls this each frame, once the content has been laid out.
  void Settle();

 private:
  void SetPosition(int axis, float fraction);
  // Of a descendant, in this object's local space.
  Rect AreaOf(const LayoutRect& item) const;
  Vec2 Travel() const;
  void Shift(Vec2 by);

  Vec2 velocity_{0};
  Vec2 last_position_{0};
  bool dragging_ = false;
  Ref<LayoutRect> revealing_;
};

// Shows and sets the position of the scroll view that names it; its first child is the handle.
class ScrollBar final : public Component, public DragHandler {
 public:
  // As `ScrollView::Position` along the view's axis.
  float Value() const;
  void SetValue(float value);

  void OnDrag(const PointerEvent& event) override;

 private:
  friend class ScrollView;
  int Axis() const;
  void Show(float visible_share);

  Ref<ScrollView> view_;
};

}  // namespace engine
