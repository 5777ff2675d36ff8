#pragma once

#include "engine/physics/physics.h"
#include "foundation/vocabulary.h"

namespace soccer {

class ZOR_ActorControllerEX;

// The player whose body that collider is; empty for anything else, and whenever play is not on.
Ref<ZOR_ActorControllerEX> PlayerInPlay(const Ref<engine::Collider>& collider);
// Whether the ball is his, or promised to him.
bool OwnsBall(const ZOR_ActorControllerEX& player);
// Hazards spare him, because nobody else would take the restart.
bool IsTakingRestart(const ZOR_ActorControllerEX& player);

}  // namespace soccer
