/*
 * Answers two questions from the players' present state: the actions an actor is in decide whether
 * he may touch the ball, and stamina, ratings and then a random draw decide a charge.
 */
#include "match/tools/action_rules.h"

#include <algorithm>
#include <array>

#include "actors/actor_ability.h"
#include "actors/actor_controller_ex.h"
#include "proto/team.pb.h"

namespace soccer::GameCommonTool {
namespace {

using enum ENUM_ANIM;

// Compared with `preActionName` only, as `kBusy` is with `currentActionName`: a new animation
// belongs in the list of the field that will hold it.
constexpr std::array kCommitted{readyShoot,       GKReadyForSave,    readyHitByTackle,
                                ReadyHitByAttack, readyJumpWithBall, ReadyAttack,
                                readyForTackle,   readyPass};
constexpr std::array kBusy{beHitByTackle, BeHiting, jumpWithBall, attacking,
                           Tackle,        pass,     shooting,     GKsaveBall};

// Stamina 50 with a rating of 80 gives 15 + 56 = 71.
float Sturdiness(const ZOR_ActorControllerEX& player, int rating) {
  return 0.3f * player.actorAbility->f_currentStamina + 0.7f * rating;
}

}  // namespace

bool CheckCurrentActionCanOneTouchBall(Ref<ZOR_ActorControllerBase> actorController) {
  return std::ranges::count(kCommitted, actorController->preActionName) == 0 &&
         std::ranges::count(kBusy, actorController->currentActionName) == 0;
}

bool ChechIsAttackPlayerHitSelf(Ref<ZOR_ActorControllerEX> beHitPlayer,
                                Ref<ZOR_ActorControllerEX> attackPlayer, bool /*isAttackFront*/) {
  // Equal sturdiness is not enough, and the random number is drawn only once the comparison holds.
  return Sturdiness(*beHitPlayer, beHitPlayer->playerInfo->baseresisthitting()) >
             Sturdiness(*attackPlayer, attackPlayer->playerInfo->basehitting()) &&
         GameRandom().Range(0, 3) == 0;
}

}  // namespace soccer::GameCommonTool
