/*
 * Keeps a marker's movement flag and tint in step, and clears the flag on each update while the
 * match has player logic stopped.
 */
#include "actors/player_move_target.h"

#include "engine/render/renderer.h"
#include "match/match_manager.h"

namespace soccer {

void PlayerMoveTarget::OnUpdate() {
  const Ref<MatchManager> match = MatchManager::Existing();
  if (match && match->isStopPlayerLogic) SetIsMove(false);
}

void PlayerMoveTarget::SetIsMove(bool isMoving) {
  isMove = isMoving;
  // Without a renderer in the hierarchy only the flag changes.
  if (const auto renderer = GetObject().GetComponentInChildren<engine::Renderer>()) {
    renderer->tint = isMove ? engine::colors::kGreen : engine::colors::kRed;
  }
}

}  // namespace soccer
