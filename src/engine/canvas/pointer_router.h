#pragma once

#include <map>
#include <vector>

#include "engine/canvas/pointer.h"

namespace engine {

// Turns the mouse and each finger into pointer events.
class PointerRouter {
 public:
  void Update();

 private:
  struct Pointer {
    PointerEvent event;
    bool down = false;
    // Innermost first.
    std::vector<Ref<Object>> hovered;
    Ref<Object> pressed, clickable, draggable;
  };

  static void Follow(Pointer& pointer, Vec2 position, bool down);
  static void Hover(Pointer& pointer, Ref<Object> over);
  static void Press(Pointer& pointer);
  static void Drag(Pointer& pointer);
  static void Release(Pointer& pointer);

  Pointer mouse_;
  std::map<int, Pointer> fingers_;
};

}  // namespace engine
