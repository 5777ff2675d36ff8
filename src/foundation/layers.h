#pragma once

#include "engine/core/enum_names.h"

namespace soccer {

// The scene layers, by which cameras and rays choose objects. Templates give the numbers.
ENGINE_ENUM(Layer, Default = 0, UI = 5, Player = 8, Ball = 9, Photo = 10, Debris = 11);

constexpr int LayerNumber(Layer layer) { return static_cast<int>(layer); }
constexpr int LayerMask(Layer layer) { return 1 << LayerNumber(layer); }

}  // namespace soccer
