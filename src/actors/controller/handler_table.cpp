/*
 * Fills the two tables that lead from a command id to the Actor method that carries it out, one
 * for payloads that come as bytes and one for payloads that come as objects. Each entry is a
 * closure that checks the payload against the command, the player and the action, and then calls
 * the method on this actor. The closures keep a bare pointer to the actor, so neither table may be
 * used after the actor is gone. A command and its method must agree on the payload type, or the
 * registration does not compile.
 */
#include "actors/commands/payload_checks.h"
#include "actors/controller/common.h"
#include "proto/contact.pb.h"
#include "proto/match_flow.pb.h"
#include "proto/props.pb.h"

namespace soccer {

using namespace controller;

namespace {

// A player's handler as the tables take it: run only once its payload has been checked.
template <class Payload, class Method>
auto Checked(Actor* player, Command<Payload> command, Method method) {
  // playerID is read when the command runs, not when it is registered, so an id given to the
  // player after registration is still the one checked.
  return [player, command, method](int action, Carried<Payload> payload) {
    // This has to come before the call below, which moves the payload away and leaves nothing
    // reliable to check.
    CheckPayload({command.id, player->playerID, action}, Contents(payload));
    // Methods of commands without a payload take the action alone, as PlayAnimStopPickControl(int)
    // does. The branch is settled at compile time, so the two-argument call is never built for
    // them.
    if constexpr (std::same_as<Payload, NoPayload>) {
      (player->*method)(action);
    } else {
      (player->*method)(action, std::move(payload));
    }
  };
}

}  // namespace

void Actor::RegistActorBehaviours() {
  // Emptying both tables first lets the method run again on the same actor without meeting its
  // earlier entries.
  dicBehaviourAction.clear();
  dicBehaviourActionEX.clear();
  // Takes one method for each form, for a command that must act differently when its payload comes
  // as bytes and as an object.
  const auto onEach = [this](auto command, auto bytesForm, auto objectForm) {
    AddBehaviourAction(command.id, BytesForm(command, Checked(this, command, bytesForm)));
    AddBehaviourActionEX(command.id, ObjectForm(command, Checked(this, command, objectForm)));
  };
  // The usual case, where one method serves both forms.
  const auto on = [&](auto command, auto method) { onEach(command, method, method); };

  on(command::ChangeMoveTarget, &Actor::PlayChangeMoveTarget);
  on(command::CheckTurnAngle, &Actor::CheckTurnAngle);
  on(command::CheckJumpDownPosition, &Actor::CheckJumpDownPosition);
  on(command::RotateForThrowIn, &Actor::PlayerAnimThrowInRotate);

  on(command::PassBall, &Actor::PlayAnimPassBall);
  on(command::PassLineInfo, &Actor::PlayPassLineInfo);
  on(command::ShootReady, &Actor::PlayAnimShootReady);
  on(command::ShootLineInfo, &Actor::PlayShootLineInfo);
  on(command::GKDropBall, &Actor::PlayAnimGKDropBall);

  on(command::CheckStopBall, &Actor::CheckStopBall);
  on(command::CheckPassBall, &Actor::CheckPassBall);
  on(command::CheckShotBall, &Actor::CheckShootBall);
  on(command::CheckGKSaveBall, &Actor::CheckSaveBall);
  on(command::CheckBlockShoot, &Actor::CheckBlockShoot);
  on(command::CheckStopBallForHightBall, &Actor::CheckStopBallHightBall);
  on(command::CheckPassBallForHightBall, &Actor::CheckPassBallHightBall);
  on(command::CheckShotBallForHightBall, &Actor::CheckShootBallHightBall);

  on(command::StopBall, &Actor::PlayerAnimStopBall);
  on(command::GetPassBall, &Actor::PlayerAnimGetPassBall);
  // The two forms part here: bytes go to PlayerAnimGetShootBall and objects to
  // PlayerAnimGetShootBallEX, so a change to one of them may be needed in the other.
  onEach(command::GetShootBall, &Actor::PlayerAnimGetShootBall, &Actor::PlayerAnimGetShootBallEX);
  on(command::GetSaveBall, &Actor::PlayerAnimGetSaveBall);
  on(command::GoalKeeperSaveBall, &Actor::PlayAnimGoalKeeperMissSaveBall);
  on(command::GetBlockShoot, &Actor::PlayerAnimGetBlockShoot);
  on(command::GetBallFailed, &Actor::PlayerAnimGetBallFailed);

  on(command::SendMoveFreeKickWall, &Actor::PlayAnimMoveFreeKickWall);
  on(command::FinishedSettingFreeKickWall, &Actor::PlayerAnimFinshiedSettingFreeKickWall);
  on(command::ShootFreeKick, &Actor::PlayerAnimFreeKickShoot);
  on(command::FreeKickHitWall, &Actor::PlaySetBALL_HIT_FREE_KICK_WALL);
  on(command::SaveFreeKickBall, &Actor::SaveFreeKickBall);

  on(command::SendTackle, &Actor::PlayAnimTackle);
  on(command::SendAttack, &Actor::PlayAnimAttack);
  on(command::SendJumpWIthBall, &Actor::PlayAnimJumpWithBall);
  on(command::SendFallDown, &Actor::PlayAnimFallDown);
  on(command::SendBeHit, &Actor::PlayAnimBeHit);

  on(command::LaunchPropBase, &Actor::PlayLaunchPropCommon);
  on(command::LaunchPropBanana, &Actor::PlayLaunchPropBanana);
  on(command::LaunchPropPoison, &Actor::PlayLaunchPropPoison);
  on(command::BallOrPlayerHitIceDoor, &Actor::PlayHitPropIceDoor);
  on(command::HitByLandMine, &Actor::TouchLandMineExplosion);
  on(command::HitByBanana, &Actor::TouchBananaProp);
  on(command::HitByThunder, &Actor::PlayThunderHit);
  on(command::PlayerHitByStorm, &Actor::PlayAnimHitByStorm);

  on(command::StartPost, &Actor::PlayAnimStartPostMovement);
  on(command::StopPost, &Actor::PlayAnimStopPostMovement);
  on(command::StartPickControl, &Actor::PlayAnimStartPickControl);
  on(command::StopPickControl, &Actor::PlayAnimStopPickControl);
  on(command::StartDribbleRun, &Actor::PlayAnimStartDribbleRun);
  on(command::PickUpBall, &Actor::PlayAnimPickUpBall);
  on(command::StealBall, &Actor::PlayAnimStealBall);
  on(command::PumpFake, &Actor::PlayAnimPumpFake);
  on(command::SendHitDown, &Actor::PlayAnimHitPlayer);
  // CheckPickUpWeapon only reserves the weapon, and only on the master client. The animation and
  // the hold on the weapon belong to PlayAnimPickUpWeapon.
  on(command::SendCheckPickUpWeapon, &Actor::CheckPickUpWeapon);
  on(command::SendPickUpWeapon, &Actor::PlayAnimPickUpWeapon);
}

}  // namespace soccer
