#include "engine/canvas/scroll_view.h"

#include "engine/canvas/layouts.h"
#include "engine/core/clock.h"
#include "engine/scene/fields.h"

namespace engine {

ENGINE_COMPONENT(ScrollView);
ENGINE_COMPONENT(ScrollBar);

namespace {

constexpr float kNotch = 64;         // units a wheel notch
constexpr float kFriction = 4;       // per second
constexpr float kSlowest = 10;       // units a second
constexpr float kRevealRate = 22;    // per second
constexpr float kRevealMargin = 10;  // units
constexpr float kShortestHandle = 0.1f;

}  // namespace

void ScrollView::DescribeFields(FieldList& fields) {
  ENGINE_OPTIONAL_FIELDS(fields, horizontal, vertical);
  fields.Add("scroll_content", content, false);
  fields.Add("scroll_bar", bar, false);
}

void ScrollView::OnCreate() {
  RectOf(GetObject())->clip = true;
  if (!content) content = RectOf(GetObject().Find("Content"));
  for (const Ref<Object>& child : GetObject().Children()) {
    if (const auto own_bar = child->GetComponent<ScrollBar>()) {
      if (!bar) bar = own_bar;
    } else if (!content && !RectOf(child)->floating) {
      content = RectOf(child);
    }
  }
  if (bar) bar->view_ = this;
}

Rect ScrollView::AreaOf(const LayoutRect& item) const {
  // Not by way of the world, which loses everything while a window is scaled to nothing.
  Rect area = item.LocalRect();
  for (Ref<Object> object = item.GetObject(); object && object != &GetObject();
       object = object->Parent()) {
    const Vec2 position = object->LocalPosition();
    area = {area.min + position, area.max + position};
  }
  return area;
}

Vec2 ScrollView::Travel() const {
  return content ? glm::max(content->Size() - RectOf(GetObject())->Size(), Vec2(0)) : Vec2(0);
}

Vec2 ScrollView::Position() const {
  if (!content) return Vec2(0);
  const Vec2 hidden = RectOf(GetObject())->LocalRect().min - AreaOf(*content).min;
  const auto share = [&](int axis) {
    return hidden[axis] < 0.01f ? 0 : InverseLerp(0, Travel()[axis], hidden[axis]);
  };
  return {share(0), share(1)};
}

void ScrollView::SetPosition(int axis, float fraction) {
  if (!content) return;
  LayOutNow(content->GetObject());
  StopMovement();
  Vec2 by(0);
  by[axis] = RectOf(GetObject())->LocalRect().min[axis] - Travel()[axis] * fraction -
             AreaOf(*content).min[axis];
  Shift(by);
}

void ScrollView::StopMovement() {
  velocity_ = Vec2(0);
  revealing_ = nullptr;
}

void ScrollView::Shift(Vec2 by) {
  if (!content) return;
  const Rect view = RectOf(GetObject())->LocalRect();
  const Rect area = AreaOf(*content);
  const Vec2 to_start(view.min.x - area.min.x, view.max.y - area.max.y);
  by.x = horizontal ? Clamp(by.x, to_start.x - Travel().x, to_start.x) : 0;
  by.y = vertical ? Clamp(by.y, to_start.y, to_start.y + Travel().y) : 0;
  if (SqrLength(by) > 1e-6f) content->SetAnchoredPosition(content->AnchoredPosition() + by);
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  StopMovement();
  dragging_ = true;
}

void ScrollView::OnDrag(const PointerEvent& event) {
  const LayoutRect& view = *RectOf(GetObject());
  Shift(view.ScreenToLocal(event.position) - view.ScreenToLocal(event.position - event.delta));
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
  dragging_ = false;
  const LayoutRect& view = *RectOf(GetObject());
  const Vec2 step =
      view.ScreenToLocal(event.position) - view.ScreenToLocal(event.position - event.delta);
  if (Time().UnscaledDelta() > 0) velocity_ = step / Time().UnscaledDelta();
}

void ScrollView::OnWheel(const PointerEvent& event) {
  StopMovement();
  Shift(vertical ? Vec2(0, -event.scroll.y * kNotch)
                 : Vec2((event.scroll.y - event.scroll.x) * kNotch, 0));
}

void ScrollView::Settle() {
  if (!content) return;
  const float dt = Time().UnscaledDelta();
  const Rect view = RectOf(GetObject())->LocalRect();
  if (revealing_ && !dragging_) {
    const Rect item = Grown(AreaOf(*revealing_), kRevealMargin);
    const Vec2 needed =
        glm::max(view.min - item.min, Vec2(0)) + glm::min(view.max - item.max, Vec2(0));
    const Vec2 before = content->AnchoredPosition();
    Shift(needed * std::min(1.f, kRevealRate * dt));
    if (Distance(before, content->AnchoredPosition()) < 0.2f) revealing_ = nullptr;
  }
  velocity_ = Length(velocity_) > kSlowest ? velocity_ * std::exp(-kFriction * dt) : Vec2(0);
  Shift(velocity_ * dt);
  if (bar) {
    const int axis = bar->Axis();
    bar->Show(view.Size()[axis] / std::max(1.f, view.Size()[axis] + Travel()[axis]));
  }
  if (const Vec2 position = Position(); std::exchange(last_position_, position) != position)
    on_scroll(position);
}

int ScrollBar::Axis() const { return view_ && !view_->vertical ? 0 : 1; }

float ScrollBar::Value() const { return view_ ? view_->Position()[Axis()] : 0; }

void ScrollBar::SetValue(float value) {
  if (!view_) return;
  Axis() == 0 ? view_->SetHorizontalPosition(value) : view_->SetVerticalPosition(value);
}

void ScrollBar::OnDrag(const PointerEvent& event) {
  const int axis = Axis();
  const float travel = RectOf(GetObject())->ScreenRect().Size()[axis] -
                       RectOf(GetObject().Child(0))->ScreenRect().Size()[axis];
  if (travel > 0) SetValue(Value() + event.delta[axis] / travel);
}

void ScrollBar::Show(float visible_share) {
  GetObject().SetActive(visible_share < 0.999f);
  const float length = std::max(visible_share, kShortestHandle);
  Vec2 min(0), max(1);
  min[Axis()] = Value() * (1 - length);
  max[Axis()] = min[Axis()] + length;
  RectOf(GetObject().Child(0))->SetAnchors(min, max);
}

}  // namespace engine
