#pragma once

#include "engine/canvas/align.h"
#include "engine/scene/object.h"

namespace engine {

// Makes its object a rectangle, tied to its parent's by two anchors. Units are the canvas's, y up.
// The anchored position and the edge offsets here, and the object's local and world position, are
// views of one state: write any of them.
class LayoutRect final : public Component {
 public:
  // Fractions of the parent's rectangle. Moving them keeps the anchored position and size delta.
  Vec2 AnchorMin() const { return anchor_min_; }
  Vec2 AnchorMax() const { return anchor_max_; }
  void SetAnchors(Vec2 min, Vec2 max);
  bool Stretches(int axis) const { return anchor_min_[axis] != anchor_max_[axis]; }
  // The fraction of this rectangle at which the object's position lies.
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot);

  // From the anchors to the pivot.
  Vec2 AnchoredPosition() const { return Vec2(GetObject().LocalPosition()) - anchor_point_; }
  void SetAnchoredPosition(Vec2 position);
  // The size less the span between the anchors.
  Vec2 SizeDelta() const { return size_delta_; }
  void SetSizeDelta(Vec2 delta);
  // From the lower left anchor to that corner, and from the upper right anchor to that one.
  Vec2 OffsetMin() const { return AnchoredPosition() - size_delta_ * pivot_; }
  Vec2 OffsetMax() const { return OffsetMin() + size_delta_; }
  void SetOffsets(Vec2 min, Vec2 max);
  // Covers the parent.
  void Fill();

  Vec2 Size() const { return size_; }
  float Width() const { return size_.x; }
  float Height() const { return size_.y; }
  // These keep the anchors and the pivot's place.
  void SetSize(Vec2 size) { SetSizeDelta(size_delta_ + size - size_); }
  void SetWidth(float width) { SetSize({width, size_.y}); }
  void SetHeight(float height) { SetSize({size_.x, height}); }
  // Takes `area` of the parent's local space, keeping the anchors.
  void Place(const Rect& area);

  Rect LocalRect() const { return {-size_ * pivot_, size_ * (1.f - pivot_)}; }
  // The upright box around it, in world units and in window pixels.
  Rect WorldRect() const;
  Rect ScreenRect() const;
  Vec3 WorldCenter() const { return GetObject().TransformPoint(Vec3(LocalRect().Center(), 0)); }
  Vec2 ScreenToLocal(Vec2 pixel) const;

  // Hides, and keeps the pointer from, whatever of its descendants lies outside it.
  bool clip = false;
  // In a row or column: its share of the room that the others leave.
  float flex = 0;
  // Placed by its own anchors even inside a row, column or grid.
  bool floating = false;

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override { Refresh(); }
  void OnParentChanged(bool kept_world_placement) override;

 private:
  Rect ParentRect() const;
  // Follows the parent's rectangle, and takes the children along.
  void Refresh(bool reshaped = false);

  Vec2 anchor_min_{0.5f};
  Vec2 anchor_max_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 size_delta_{100};
  // As last worked out from the parent.
  Vec2 anchor_point_{0};
  Vec2 size_{100};
};

// The object's rectangle, which is added when it has none. Empty for no object.
Ref<LayoutRect> RectOf(Ref<Object> object);
Ref<LayoutRect> RectOf(Ref<Component> component);

}  // namespace engine
