#pragma once

#include "engine/scene/object.h"

// A component takes pointer events by also deriving from these interfaces. An event goes to the
// nearest object, from the one under the pointer upwards, with a running handler of its kind.
namespace engine {

struct PointerEvent {
  static constexpr int kMouse = -1;

  // The finger's id, or `kMouse`.
  int id = kMouse;
  // Whether it is the mouse or the finger that came down first.
  bool primary = true;
  // Window pixels from the bottom left; see `Canvas::ScreenToWorld`, `LayoutRect::ScreenToLocal`.
  Vec2 position{0};
  Vec2 press_position{0};
  // The movement in this frame; at a release, in the last frame before it.
  Vec2 delta{0};
  // Wheel notches, up positive.
  Vec2 scroll{0};
  Ref<Object> over;
  // The object whose drag is running.
  Ref<Object> dragged;
};

class PressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  // Goes to the object that was pressed, wherever the pointer is now.
  virtual void OnPointerUp(const PointerEvent&) {}

 protected:
  ~PressHandler() = default;
};

class ClickHandler {
 public:
  virtual void OnPointerClick(const PointerEvent&) = 0;

 protected:
  ~ClickHandler() = default;
};

// Told for the object under the pointer and all its ancestors.
class HoverHandler {
 public:
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}

 protected:
  ~HoverHandler() = default;
};

// A drag cancels the press and the click.
class DragHandler {
 public:
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

 protected:
  ~DragHandler() = default;
};

// Told before the dragged object's `OnEndDrag`.
class DropHandler {
 public:
  virtual void OnDrop(const PointerEvent&) = 0;

 protected:
  ~DropHandler() = default;
};

class WheelHandler {
 public:
  virtual void OnWheel(const PointerEvent&) = 0;

 protected:
  ~WheelHandler() = default;
};

// The topmost object that stops the pointer at that pixel, or empty.
Ref<Object> ObjectAt(Vec2 pixel);

}  // namespace engine
