/*
 * Works out a rectangle from its parent's rectangle, two anchors, a pivot and a size delta. The
 * position lives in the object's local position; `anchor_point_` and `size_` are results that
 * Refresh keeps up to date and hands down to the children. A setter that changes an anchor, the
 * pivot or the size delta must therefore end in Refresh.
 */
#include "engine/canvas/layout_rect.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/fields.h"

namespace engine {

ENGINE_COMPONENT(LayoutRect);

void ParseValue(std::string_view text, Insets& value) {
  std::vector<float> sides;
  for (const std::string& word : Words(text)) ParseValue(word, sides.emplace_back());
  if (sides.empty() || sides.size() == 3 || sides.size() > 4) {
    ThrowBadValue(text, "one, two or four numbers");
  }
  // The index wraps round, so "8" gives four eights and "8 4" gives 8, 4, 8, 4.
  const auto side = [&](size_t index) { return sides[index % sides.size()]; };
  value = {side(0), side(1), side(2), side(3)};
}

void LayoutRect::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, clip, flex, floating);
  // Templates set these through `anchor`, `size` and the like; they are listed for cloning.
  fields.Add("rect_anchor_min", anchor_min_);
  fields.Add("rect_anchor_max", anchor_max_);
  fields.Add("rect_pivot", pivot_);
  fields.Add("rect_size_delta", size_delta_);
  // AnchoredPosition subtracts this, so a copy needs it to read the same anchored position from
  // the same local position.
  fields.Add("rect_anchor_point", anchor_point_);
  fields.Add("rect_size", size_);
}

void LayoutRect::SetAnchors(Vec2 min, Vec2 max) {
  anchor_min_ = min;
  anchor_max_ = max;
  Refresh();
}

void LayoutRect::SetPivot(Vec2 pivot) {
  pivot_ = pivot;
  // A new pivot leaves the size alone but shifts LocalRect, on which the children depend, so they
  // are refreshed regardless.
  Refresh(true);
}

void LayoutRect::SetAnchoredPosition(Vec2 position) {
  const Vec3 now = GetObject().LocalPosition();
  const Vec3 next(anchor_point_ + position, now.z);
  if (next != now) GetObject().SetLocalPosition(next);
}

void LayoutRect::SetSizeDelta(Vec2 delta) {
  size_delta_ = delta;
  Refresh();
}

void LayoutRect::SetOffsets(Vec2 min, Vec2 max) {
  // The size delta goes first, as the next line reads it. Offsets of 10 and -10 give a delta of
  // -20 and, with the pivot at 0.5, an anchored position of 0.
  SetSizeDelta(max - min);
  SetAnchoredPosition(min + size_delta_ * pivot_);
}

void LayoutRect::Fill() {
  SetAnchors({0, 0}, {1, 1});
  SetOffsets({0, 0}, {0, 0});
}

void LayoutRect::Place(const Rect& area) {
  const Rect parent = ParentRect();
  SetOffsets(area.min - parent.min - parent.Size() * anchor_min_,
             area.max - parent.min - parent.Size() * anchor_max_);
}

Rect LayoutRect::WorldRect() const {
  const Rect local = LocalRect();
  // Starts inside out and takes in all four corners, since in a turned rectangle any of them may
  // be the outermost.
  Rect box{Vec2(kInfinity), Vec2(-kInfinity)};
  for (const Vec2& corner :
       {local.min, local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
    const Vec2 point = GetObject().TransformPoint(Vec3(corner, 0));
    box = {glm::min(box.min, point), glm::max(box.max, point)};
  }
  return box;
}

Rect LayoutRect::ScreenRect() const {
  const Rect world = WorldRect();
  return {Canvas::WorldToScreen(Vec3(world.min, 0)), Canvas::WorldToScreen(Vec3(world.max, 0))};
}

Vec2 LayoutRect::ScreenToLocal(Vec2 pixel) const {
  return GetObject().InverseTransformPoint(Canvas::ScreenToWorld(pixel));
}

void LayoutRect::OnParentChanged(bool kept_world_placement) {
  if (!kept_world_placement) return Refresh();
  // The object has stayed where it was, so the anchor values are worked out backwards from its
  // size. A width of 100 under a parent 300 wide, with anchors 0 and 1, gives a delta of -200.
  const Rect parent = ParentRect();
  anchor_point_ = parent.min + parent.Size() * glm::mix(anchor_min_, anchor_max_, pivot_);
  size_delta_ = size_ - parent.Size() * (anchor_max_ - anchor_min_);
}

Rect LayoutRect::ParentRect() const {
  const Ref<Object> parent = GetObject().Parent();
  const LayoutRect* rect = parent ? parent->FindComponent<LayoutRect>() : nullptr;
  return rect ? rect->LocalRect() : Rect{};
}

void LayoutRect::Refresh(bool reshaped) {
  const Rect parent = ParentRect();
  const Vec2 point = parent.min + parent.Size() * glm::mix(anchor_min_, anchor_max_, pivot_);
  if (point != anchor_point_) {
    // Must be read before `anchor_point_` changes, because it is the difference from it.
    const Vec2 anchored = AnchoredPosition();
    anchor_point_ = point;
    SetAnchoredPosition(anchored);
  }
  const Vec2 size = parent.Size() * (anchor_max_ - anchor_min_) + size_delta_;
  // Children depend on this rectangle's size and pivot, not its position, so a mere move stops
  // here.
  if (size == size_ && !reshaped) return;
  size_ = size;
  for (const auto& child : GetObject().ChildList()) {
    if (auto* rect = child->FindComponent<LayoutRect>()) rect->Refresh();
  }
}

Ref<LayoutRect> RectOf(Ref<Object> object) {
  return object ? object->GetOrAddComponent<LayoutRect>() : nullptr;
}

Ref<LayoutRect> RectOf(Ref<Component> component) {
  return component ? component->GetObject().GetOrAddComponent<LayoutRect>() : nullptr;
}

}  // namespace engine
