#pragma once

#include <array>

#include "engine/input/input.h"

namespace soccer {

// Up, down, left, right, and the nine action buttons.
inline constexpr std::array kDefaultKeys = {
    engine::Key::W,     engine::Key::S,      engine::Key::A,      engine::Key::D,
    engine::Key::Space, engine::Key::J,      engine::Key::K,      engine::Key::O,
    engine::Key::H,     engine::Key::Alpha1, engine::Key::Alpha2, engine::Key::Alpha3,
    engine::Key::Alpha4};
// The pad actions of the same nine buttons.
inline constexpr std::array kDefaultPadActions = {19, 0, 2, 7, 3, 17, 16, 15, 14};

}  // namespace soccer
