#pragma once

// What the body of nearly every action state needs. For source files only.

#include "actionstates/action_ids.h"
#include "actionstates/anim_param_key.h"
#include "actors/actor_ability.h"
#include "actors/actor_controller_ex.h"
#include "actors/hud/hud_player_cursor.h"
#include "actors/input/input_joy_stick_base.h"
#include "actors/player_behaviour_manager.h"
#include "actors/player_move_target.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "ball/match_ball.h"
#include "engine/animation/animator.h"
#include "engine/animation/pose.h"
#include "foundation/game_preferences.h"
#include "foundation/tools/vectors.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "gamedata/shop_datas.h"
#include "match/match_manager.h"
#include "match/tools/geometry.h"
#include "match/tools/scene_tools.h"
#include "net/protobuf/wire_vector.h"
#include "proto/ball_play.pb.h"

namespace soccer::actionstates {

namespace Key = ZOR_AnimParamKey;
using Bus = PlayerBehaviourManager;
using Control = ENUM_PLAYER_CONTROL_STATE;
using Touch = EENUM_AFTER_GET_BALL;
using CursorButton = HUDPlayerCursor::ButtonType;
using CommonTool::ToVector3, CommonTool::ToVector3EX;

inline MatchManager& Match() { return MatchManager::Instance(); }
// The match clock and its frame time.
inline float Now() { return Match().Now(); }
inline float MatchDelta() { return Match().f_gameDeltaTime; }
inline float BallRadius() { return ConstValue::Instance().f_radiusBall; }
// Developer builds write lines that a release build leaves out.
inline bool IsDeveloperLine() {
  return !GamePreferences::Instance().isReleaseVersion && VormDebug::IsShown(DebugFilterType::TEST);
}

inline bool IsZero(Vec3 v) { return Near(v, kZero); }
// A vector as the developer lines print it.
inline std::string VectorText(Vec3 v) {
  return fmt::format("({:.3f}, {:.3f}, {:.3f})", v.x, v.y, v.z);
}

inline bool IsDown(InputJoyStickBase& joystick, int button) {
  return joystick.GetButtonState(button) == InputButtonState::Down;
}
inline bool IsDownOrHeld(InputButtonState state) {
  return IsOneOf(state, InputButtonState::Down, InputButtonState::Stay);
}
inline bool IsDoubleClick(const HUDPlayerCursor& cursor) {
  return cursor.multiClickState == InputButtonMultiClickState::doubleClick;
}
inline Vec3 StickDirection(InputJoyStickBase& joystick) {
  return GameCommonTool::GetLeftStickDirectionInWorld(joystick);
}

// The order that he is carrying out; an empty one when he has had none yet.
inline protobuf::MoveTargetData& CurrentOrder(ZOR_ActorControllerEX& player) {
  if (!player.currentMoveData) player.currentMoveData = MakeShared<protobuf::MoveTargetData>();
  return *player.currentMoveData;
}

// An order may lack a facing; he then keeps his own.
inline void Face(ZOR_ActorControllerEX& player, const protobuf::VECTOR3EX& forward) {
  if (const Vec3 direction = ToVector3(forward); !IsZero(direction)) player.SetFoward(direction);
}

inline void SetRunning(ZOR_ActorControllerEX& player, bool isRunning) {
  if (player.animator->GetBool(Key::Run) == isRunning) return;
  player.SetRun(isRunning);
  player.SetIdleState(!isRunning);
}

inline bool IsReservedFor(const BallBase& ball, const ZOR_ActorControllerEX& player) {
  return ball.isPreGetByPlayer && ball.uPreGetBallPlayerID == player.playerID;
}
inline bool IsReservedForAnother(const BallBase& ball, const ZOR_ActorControllerEX& player) {
  return ball.isPreGetByPlayer && ball.uPreGetBallPlayerID != player.playerID;
}

inline void BothTeamsChase() {
  for (const bool isRed : {true, false}) {
    Match().GetOurAIT_(isRed)->TranslateState(AIStateKey::T_追球);
  }
}

// A player this near his marker has arrived. Metres.
inline constexpr float kAtMarker = 0.2f;

// How a player's head follows the ball, and the height at which he sees one that is held.
inline constexpr engine::LookWeights kWatchBall{.overall = 0.6f, .body = 0.2f, .head = 0.4f};
inline constexpr float kHeldBallLookHeight = 0.5f;

}  // namespace soccer::actionstates
