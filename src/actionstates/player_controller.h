#pragma once

#include <string_view>

#include "engine/core/shared.h"

namespace engine {
class AnimatorController;
}

namespace soccer {

inline constexpr std::string_view kMatchAnimatorControllerPath =
    "AssetToBundle/Animator/MatchAnimatorController.controller";

// The controller that every player of a match shares. It is built from the animation tables, so
// they must be loaded first.
engine::Shared<const engine::AnimatorController> MatchAnimatorController();

}  // namespace soccer
