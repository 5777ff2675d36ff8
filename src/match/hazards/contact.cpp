/*
 * Contact tests shared by the hazards: PlayerInPlay narrows a collider down to a player in live
 * play, and already drops those whom IsTakingRestart spares.
 */
#include "match/hazards/contact.h"

#include "actors/actor_controller_ex.h"
#include "ai/ai_player_base.h"
#include "ball/match_ball.h"
#include "match/match_manager.h"

namespace soccer {

Ref<ZOR_ActorControllerEX> PlayerInPlay(const Ref<engine::Collider>& collider) {
  if (collider->GetObject().Tag() != "Player") return nullptr;
  if (MatchManager::Instance().matchState != ENUM_MATCH_STATE::matching) return nullptr;
  const auto player = collider->GetObject().GetComponentInParent<ZOR_ActorControllerEX>();
  return player && !IsTakingRestart(*player) ? player : nullptr;
}

bool IsTakingRestart(const ZOR_ActorControllerEX& player) {
  using enum AIStateKey;
  // A player without an AI counts as None, so he is not taken for one about to restart.
  const AIStateKey key = player.aiPlayer ? player.aiPlayer->currentStateKey : None;
  return key == P_手抛界外球 || key == P_准备踢角球 || key == P_守门员准备发球门球;
}

bool OwnsBall(const ZOR_ActorControllerEX& player) {
  // A ball still on its way counts too, as long as its promise carries his ID.
  const MatchBall& ball = *player.ballBase;
  return ball.playerActor == &player ||
         (ball.isPreGetByPlayer && ball.uPreGetBallPlayerID == player.playerID);
}

}  // namespace soccer
