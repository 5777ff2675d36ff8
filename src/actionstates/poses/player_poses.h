#pragma once

#include <memory>

namespace engine {
class PoseSource;
}

namespace soccer {

// The look of every state of the players' controllers, made from the motions in assets/Poses.
std::shared_ptr<const engine::PoseSource> PlayerPoses();

}  // namespace soccer
