#include "engine/canvas/pointer_router.h"

#include <algorithm>
#include <ranges>

#include "engine/canvas/canvas.h"
#include "engine/canvas/shown.h"
#include "engine/input/input.h"

namespace engine {
namespace {

constexpr float kDragThreshold = 8;  // canvas units

template <class Handler>
std::vector<Ref<Component>> HandlersOn(const Ref<Object>& object) {
  std::vector<Ref<Component>> handlers;
  if (!object) return handlers;
  for (const auto& component : object->ComponentList()) {
    if (component->IsRunning() && dynamic_cast<Handler*>(component.get()))
      handlers.emplace_back(*component);
  }
  return handlers;
}

template <class Handler>
Ref<Object> Nearest(Ref<Object> object) {
  while (object && HandlersOn<Handler>(object).empty()) object = object->Parent();
  return object;
}

template <class Handler>
void Send(const Ref<Object>& object, void (Handler::*method)(const PointerEvent&),
          const PointerEvent& event) {
  for (const Ref<Component>& component : HandlersOn<Handler>(object)) {
    if (auto* handler = dynamic_cast<Handler*>(component.Get())) {
      Guarded("pointer event", [&] { (handler->*method)(event); });
    }
  }
}

}  // namespace

Ref<Object> ObjectAt(Vec2 pixel) {
  const Vec3 world = Canvas::ScreenToWorld(pixel);
  for (const std::vector<Shown> all = ShownOnScreen();
       const Shown& item : std::views::reverse(all)) {
    if (item.clip.Contains(world) && item.StopsPointer() &&
        item.rect->WorldRect().Contains(world) &&
        item.rect->LocalRect().Contains(item.rect->ScreenToLocal(pixel))) {
      return item.GetObject();
    }
  }
  return nullptr;
}

void PointerRouter::Update() {
  const Input& input = Input::Instance();
  for (const Touch& touch : input.Touches()) {
    const auto [entry, landed] = fingers_.try_emplace(touch.id);
    Pointer& finger = entry->second;
    if (landed)
      finger.event = {.id = touch.id,
                      .primary = fingers_.size() == 1,
                      .position = touch.position,
                      .over = {},
                      .dragged = {}};
    const bool down = touch.phase != Touch::Phase::kEnded;
    Follow(finger, touch.position, down);
    if (down) continue;
    Hover(finger, nullptr);
    fingers_.erase(entry);
  }
  if (input.PointerIsTouch()) return Hover(mouse_, nullptr);

  const bool has_been_seen = input.PointerPosition() != Vec2(-1, -1);
  if (!has_been_seen) return;
  Follow(mouse_, input.PointerPosition(), input.Held(MouseButton::kLeft));
  mouse_.event.scroll = input.Scroll();
  if (input.Scroll() != Vec2(0)) {
    Send(Nearest<WheelHandler>(mouse_.event.over), &WheelHandler::OnWheel, mouse_.event);
  }
}

void PointerRouter::Follow(Pointer& pointer, Vec2 position, bool down) {
  PointerEvent& event = pointer.event;
  const Vec2 movement = position - event.position;
  const bool was_down = std::exchange(pointer.down, down);
  // A button usually comes up in a frame of its own, which must not take the speed out of a flick.
  if (down || !was_down || movement != Vec2(0)) event.delta = movement;
  event.position = position;
  Hover(pointer, ObjectAt(position));
  if (down && !was_down) return Press(pointer);
  if (was_down && movement != Vec2(0)) Drag(pointer);
  if (was_down && !down) Release(pointer);
}

void PointerRouter::Hover(Pointer& pointer, Ref<Object> over) {
  pointer.event.over = over;
  std::vector<Ref<Object>> chain;
  for (; over; over = over->Parent()) chain.push_back(over);
  const std::vector<Ref<Object>> before = std::exchange(pointer.hovered, chain);
  for (const Ref<Object>& object : before) {
    if (!std::ranges::count(chain, object))
      Send(object, &HoverHandler::OnPointerExit, pointer.event);
  }
  for (const Ref<Object>& object : chain) {
    if (!std::ranges::count(before, object))
      Send(object, &HoverHandler::OnPointerEnter, pointer.event);
  }
}

void PointerRouter::Press(Pointer& pointer) {
  PointerEvent& event = pointer.event;
  event.press_position = event.position;
  event.delta = Vec2(0);
  pointer.pressed = Nearest<PressHandler>(event.over);
  pointer.clickable = Nearest<ClickHandler>(event.over);
  pointer.draggable = Nearest<DragHandler>(event.over);
  Send(pointer.pressed, &PressHandler::OnPointerDown, event);
}

void PointerRouter::Drag(Pointer& pointer) {
  PointerEvent& event = pointer.event;
  if (!pointer.draggable) return;
  if (!event.dragged) {
    if (Distance(event.position, event.press_position) < kDragThreshold * Canvas::PixelsPerUnit())
      return;
    event.dragged = pointer.draggable;
    pointer.clickable = nullptr;
    if (pointer.pressed != pointer.draggable) {
      Send(std::exchange(pointer.pressed, nullptr), &PressHandler::OnPointerUp, event);
    }
    Send(event.dragged, &DragHandler::OnBeginDrag, event);
  }
  Send(event.dragged, &DragHandler::OnDrag, event);
}

void PointerRouter::Release(Pointer& pointer) {
  PointerEvent& event = pointer.event;
  Send(std::exchange(pointer.pressed, nullptr), &PressHandler::OnPointerUp, event);
  if (event.dragged) {
    Send(Nearest<DropHandler>(event.over), &DropHandler::OnDrop, event);
    Send(event.dragged, &DragHandler::OnEndDrag, event);
  } else if (pointer.clickable == Nearest<ClickHandler>(event.over)) {
    Send(pointer.clickable, &ClickHandler::OnPointerClick, event);
  }
  event.dragged = pointer.clickable = pointer.draggable = nullptr;
}

}  // namespace engine
