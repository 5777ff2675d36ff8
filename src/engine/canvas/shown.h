#pragma once

#include <span>
#include <vector>

#include "engine/canvas/selectable.h"

// The canvases flattened into drawing order, for the painter, the pointer, the focus and tests.
namespace engine {

// A showing rectangle with what it inherits. Good only until game code next runs.
struct Shown {
  LayoutRect* rect = nullptr;
  Graphic* graphic = nullptr;
  Selectable* control = nullptr;
  int depth = 0;
  // In world units.
  Rect clip{Vec2(-kInfinity), Vec2(kInfinity)};
  float alpha = 1;
  bool takes_pointer = true;

  Object& GetObject() const { return rect->GetObject(); }
  bool StopsPointer() const;
};

void Flatten(Object& root, std::vector<Shown>& into);
std::vector<Shown> ShownOnScreen();
// From the topmost thing that stops the pointer all over the screen.
std::span<const Shown> Uncovered(std::span<const Shown> all);

}  // namespace engine
