#pragma once

#include <string_view>

#include "engine/core/shared.h"

namespace engine {
class AnimatorController;
struct AnimatorGraph;
}  // namespace engine

namespace soccer {

inline constexpr std::string_view kMatchAnimatorControllerPath =
    "AssetToBundle/Animator/MatchAnimatorController.controller";

// The animator controller that every player of a match shares.
engine::Shared<const engine::AnimatorController> MatchAnimatorController();

// Its states and routes, with clips made from the animation tables as they are now.
engine::AnimatorGraph MatchAnimatorGraph();

}  // namespace soccer
