#include "engine/canvas/stick.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/fields.h"

namespace engine {

ENGINE_COMPONENT(Stick);

void Stick::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, background, handle, follows_finger, dead_zone);
}

void Stick::OnPointerDown(const PointerEvent& event) { Grab(event); }

void Stick::Grab(const PointerEvent& event) {
  if (std::exchange(held_, true)) return;
  finger_ = event.id;
  home_ = background->AnchoredPosition();
  if (follows_finger)
    background->SetAnchoredPosition(home_ + background->ScreenToLocal(event.position) -
                                    background->LocalRect().Center());
  OnDrag(event);
}

void Stick::OnDrag(const PointerEvent& event) {
  // A finger that came down on the stick and stayed while it was hidden, as behind a pause, takes
  // it again as soon as it moves, if it is still over the stick's area.
  if (!held_) {
    const Ref<LayoutRect> area = GetObject().GetComponent<LayoutRect>();
    if (area && area->ScreenRect().Contains(event.position)) Grab(event);
    return;
  }
  if (event.id != finger_) return;
  const Vec2 reach = background->Size() / 2.f;
  Vec2 push =
      (background->ScreenToLocal(event.position) - background->LocalRect().Center()) / reach;
  if (Length(push) > 1) push = Normalized(push);
  direction_ = Length(push) > dead_zone ? push : Vec2(0);
  handle->SetAnchoredPosition(push * reach);
}

void Stick::OnPointerUp(const PointerEvent& event) {
  if (event.id == finger_) Release();
}

void Stick::Release() {
  if (!std::exchange(held_, false)) return;
  direction_ = Vec2(0);
  if (background) background->SetAnchoredPosition(home_);
  if (handle) handle->SetAnchoredPosition(Vec2(0));
}

}  // namespace engine
