/*
 * Copies the state of a player or the ball into protobuf messages and puts it back, so that a
 * replay can start in the middle of play. Each TakeSnapshot() only reads its object, and the
 * matching Restore() first stops running sequences and then overwrites the state. Animator
 * parameters travel as text with a type number, so ValueText() and SetFromText() must agree on the
 * format. The ball refers to its holder by player id, so the players must be findable in the match
 * before the ball is restored.
 */
#include "match/replay/snapshots.h"

#include "actors/actor_controller_ex.h"
#include "actors/actor_dummy_points.h"
#include "actors/player_move_target.h"
#include "ball/match_ball.h"
#include "engine/animation/animator.h"
#include "engine/core/text.h"
#include "match/match_manager.h"
#include "net/protobuf/wire_vector.h"

namespace soccer {
namespace {

using CommonTool::ToVector3;
using CommonTool::ToVector3EX;
using engine::ParameterType;

// Triggers share the default case with booleans, and SetFromText() compares with exactly "True".
// fmt writes the shortest text that parses back to the same float, so no precision is lost.
std::string ValueText(const engine::Animator& animator,
                      const engine::AnimatorParameter& parameter) {
  switch (parameter.type) {
    case ParameterType::kFloat:
      return fmt::to_string(animator.GetFloat(parameter.name));
    case ParameterType::kInteger:
      return fmt::to_string(animator.GetInteger(parameter.name));
    default:
      return animator.GetBool(parameter.name) ? "True" : "False";
  }
}

void SetFromText(engine::Animator& animator, const protobuf::AnimParamInfo& saved) {
  const std::string& name = saved.paramname();
  const std::string& text = saved.paramvalue();
  // Parameters that this animator lacks are skipped, so a record made with another set of
  // parameters still restores the rest.
  if (!animator.HasParameter(name)) return;
  // The type is stored as the enum's number, so renumbering ParameterType would change the meaning
  // of saved records. An unknown number matches no case and changes nothing; text that is not a
  // number counts as 0.
  switch (static_cast<ParameterType>(saved.paramtype())) {
    case ParameterType::kFloat:
      return animator.SetFloat(name, engine::ParseNumber<float>(text).value_or(0));
    case ParameterType::kInteger:
      return animator.SetInteger(name, engine::ParseNumber<int>(text).value_or(0));
    case ParameterType::kBool:
      return animator.SetBool(name, text == "True");
    case ParameterType::kTrigger:
      if (text == "True") animator.SetTrigger(name);
  }
}

// Only the yaw is recorded, so pitch and roll are set to zero.
void Place(Object& object, const protobuf::VECTOR3EX& position, float yaw) {
  object.SetPosition(ToVector3(position));
  object.SetEulerAngles({0, yaw, 0});
}

}  // namespace

protobuf::PlayerRecordInfo TakeSnapshot(const ZOR_ActorControllerEX& player) {
  protobuf::PlayerRecordInfo snapshot;
  snapshot.set_playerid(player.playerID);
  *snapshot.mutable_vec3_pos() = ToVector3EX(player.Position());
  snapshot.set_f_eulerforward(YawOf(player.Forward()));
  // The field stays unset when the player has no move data.
  if (player.currentMoveData) *snapshot.mutable_currendmovedata() = *player.currentMoveData;
  *snapshot.mutable_movetargetpos() = ToVector3EX(player.ts_target->Position());
  snapshot.set_movetargeteuler(YawOf(player.ts_target->Forward()));
  snapshot.set_movetargetisrun(player.moveTarget->isMove);
  snapshot.set_runspeed(player.f_realMoveSpeed);

  const engine::Animator& animator = *player.animator;
  // The state's hash and its normalized time are together enough for Play() to resume the
  // animation at the same point.
  snapshot.set_currentanimhash(animator.CurrentState().hash);
  snapshot.set_currentanimnormalizetime(animator.CurrentState().normalized_time);
  for (const engine::AnimatorParameter& parameter : animator.Parameters()) {
    protobuf::AnimParamInfo& saved = *snapshot.add_listanimparaminfo();
    saved.set_paramname(parameter.name);
    saved.set_paramtype(static_cast<int>(parameter.type));
    saved.set_paramvalue(ValueText(animator, parameter));
  }
  return snapshot;
}

void Restore(ZOR_ActorControllerEX& player, const protobuf::PlayerRecordInfo& snapshot) {
  // Stopped first, so that no sequence already under way goes on changing what is restored below.
  player.StopSequences();
  player.controlState = ENUM_PLAYER_CONTROL_STATE::Replay;
  player.RegistActorBehaviours();
  player.animator->Play(snapshot.currentanimhash(), snapshot.currentanimnormalizetime());
  for (const auto& saved : snapshot.listanimparaminfo()) SetFromText(*player.animator, saved);

  Place(player.GetObject(), snapshot.vec3_pos(), snapshot.f_eulerforward());
  Place(*player.ts_target, snapshot.movetargetpos(), snapshot.movetargeteuler());
  // An unset field reads as a default message, so after a restore this pointer is set even if the
  // snapshot held no move data.
  player.currentMoveData = MakeShared<protobuf::MoveTargetData>(snapshot.currendmovedata());
  player.moveTarget->SetIsMove(snapshot.movetargetisrun());
  player.f_realMoveSpeed = snapshot.runspeed();
}

protobuf::BallRecordInfo TakeSnapshot(const MatchBall& ball) {
  protobuf::BallRecordInfo snapshot;
  *snapshot.mutable_vec3_pos() = ToVector3EX(ball.GetObject().Position());
  *snapshot.mutable_vec3_speed() = ToVector3EX(ball.GetCurrentVelocity(false));
  snapshot.set_ballstate(ball.BallState);
  if (ball.passData) *snapshot.mutable_passdata() = *ball.passData;
  if (ball.shootData) *snapshot.mutable_shootdata() = *ball.shootData;
  if (ball.playerActor) {
    // Left unset for a loose ball, which then reads back as id 0.
    snapshot.set_keepplayerid(ball.playerActor->playerID);
    // The state alone does not tell a ball in the hands from one kept at the feet; only a ball in
    // the hands hangs below the player in the scene tree.
    snapshot.set_iscatchinhand(ball.BallState == protobuf::KeepByPlayer &&
                               ball.GetObject().IsUnder(ball.playerActor->GetObject()));
  }
  return snapshot;
}

void Restore(MatchBall& ball, const protobuf::BallRecordInfo& snapshot) {
  const MatchManager& match = MatchManager::Instance();
  ball.StopSequences();
  ball.UnableRigidBodyEffect();
  // Detaches the ball from whoever holds it now; otherwise it would go on following that player
  // after being placed.
  ball.GetObject().SetParent(match.Root());
  ball.GetObject().SetPosition(ToVector3(snapshot.vec3_pos()));
  // Presence is checked because an unset field would read as a default message, and the ball would
  // seem to have a pass under way. The shot below is treated likewise.
  ball.passData = snapshot.has_passdata()
                      ? MakeShared<protobuf::TransferDataPass>(snapshot.passdata())
                      : nullptr;
  ball.shootData = snapshot.has_shootdata()
                       ? MakeShared<protobuf::ShootLineData>(snapshot.shootdata())
                       : nullptr;
  ball.SetBallState(snapshot.ballstate());

  const Ref<ZOR_ActorControllerEX> holder = match.FindPlayer(snapshot.keepplayerid());
  // A loose ball ends here, with its position and state already restored.
  if (!holder) return;
  ball.SetPlayer(holder);
  if (!snapshot.iscatchinhand()) return;
  // In the hands, the ball's place is the holder's prop point, so the zero local position replaces
  // the world position set above.
  ball.GetObject().SetParent(holder->actorDummyPoints->ts_propPoint1);
  ball.GetObject().SetLocalPosition(kZero);
}

}  // namespace soccer
