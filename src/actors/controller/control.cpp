// A player's set-up, who controls him, and what is pending for him.

#include "actors/actor_ability.h"
#include "actors/actor_dummy_points.h"
#include "actors/controller/common.h"
#include "actors/hud/hud_player_cursor.h"
#include "actors/input/input_joy_stick_base.h"
#include "engine/scene/template.h"
#include "foundation/localization.h"
#include "foundation/record_json.h"
#include "match/hazards/wall.h"
#include "match/props/attack_prop_elements.h"
#include "match/props/trigger_delegate.h"
#include "match/tools/scene_tools.h"

namespace soccer {

using namespace controller;

void Actor::OnCreate() {
  currentStopOrStealBallInfo = MakeShared<protobuf::StopOrStealBallInfo>();
  Init();
  SetColliderStayEvent();
}

// There is no actorAbility until InitAbilityValue has run, so earlier frames leave stamina alone.
void Actor::OnUpdate() {
  if (actorAbility) actorAbility->UpdateStaminaValue();
}

// The chat bubble is spawned under the HUD and not under the player, so it would outlive him if it
// were not destroyed here.
void Actor::OnDestroy() {
  if (inputJoyStickBase) Destroy(inputJoyStickBase->GetObject());
  if (playerChat) DestroyNow(playerChat->GetObject());
}

// Hooks up the contacts that act for as long as they last. Without a body trigger he gets neither
// hook. The handlers look for their component in the parents, because the collider may sit on a
// child of the wall or the peel.
void Actor::SetColliderStayEvent() {
  const Ref<TriggerDelegate> body = actorDummyPoints->trigger_Body;
  if (!body) return;
  body->AddTriggerStayDelegate(
      "WallForPlayer", Bound(this, [this](Ref<engine::Collider> wall) {
        wall->GetObject().GetComponentInParent<Wall>()->ModifyPlayerPosition(this);
      }));
  body->AddTriggerStayDelegate(
      "Banana", Bound(this, [this](Ref<engine::Collider> peel) {
        peel->GetObject().GetComponentInParent<AttackPropElement_Banana>()->CheckPlayerHitBanana(
            this);
      }));
}

void Actor::InitAbilityValue(const Shared<protobuf::SOCCER_PLAERR_INFO>& info) {
  // Stored first, because the ability object is given the whole actor to initialise from. Calling
  // this again replaces the ability object.
  playerInfo = info;
  actorAbility = MakeShared<ActorAbility>();
  actorAbility->InitAbilityValue(this);
}

void Actor::InitShadow() {
  goShadow = engine::Spawn("NotToBundle/Prefabs/PlayerShadow", m_transform);
}

// The cursor and the chat bubble hang under the match root and the HUD, and follow the player
// through SetRootObject. Both must exist before control is switched or a chat message is shown,
// since those methods use them without a check.
void Actor::InitHUD() {
  playerCursor = engine::Spawn("NotToBundle/UI/Common/HUDPlayerCursorEX", Match().Root())
                     ->GetComponent<HUDPlayerCursorEX>();
  playerCursor->SetColor(isRedTeam)
      .SetRootObject(m_transform)
      .SetOffsetPosition(0, -0.03f, 0)
      .SetIsIgnoreY(true);
  playerCursor->SetPlayer(this);
  // Most names are not text keys.
  const std::string name =
      Localization::CheckHaveText(playerName) ? Localization::GetText(playerName) : playerName;
  playerCursor->SetPlayerName(GamePreferences::Instance().isShowPlayerID ? std::to_string(playerID)
                                                                         : name);
  playerCursor->SetActiveShootPower(controlState == Control::Local);
  playerCursor->SetShowPlayerName(false);

  playerChat = engine::Spawn("NotToBundle/UI/Common/UIPlayerChat",
                             ZOR_UIManager::Instance().GetHUDTransform())
                   ->GetComponent<HUDPlayerChat>();
  playerChat->SetRootObject(m_transform).SetOffsetPosition(0, 1.5f, 0);
}

// Hands this player to the user. In a replay the cursor still faces the camera and the team still
// learns who is controlled, but the method then ends in UnActiveCursorForControl, so controlState
// becomes Replay and controlPlayerByUser keeps its value.
void Actor::ActiveCursorForControl() {
  if (IsDeveloperBuild()) {
    VormDebug::Log("{} 切换到可操作{}", playerID, EnumName(currentActionName));
  }
  playerCursor->FaceCamera();
  actorAbility->UpdateCurrentStaminaUI();
  if (aiPlayer) aiPlayer->ourTeam->SetPlayerControlling(this);
  if (IsReplaying()) return UnActiveCursorForControl();

  // The screen gets id and name in one string: player 7 named Lee arrives as "7:Lee".
  TellMatchScreen(WndMessaeID::UIMatch_改变控制角色光标,
                  {fmt::format("{}:{}", playerID, playerName)});
  playerCursor->SetActiveShootPower(true).PlayScaleAnim();
  controlState = Control::Local;
  if (aiPlayer) aiPlayer->SetIsControlByAI(false);
  Match().controlPlayerByUser = this;
}

void Actor::UnActiveCursorForControl() {
  playerCursor->SetActiveShootPower(false);
  // A replay returns early, so the AI is not switched back on for a player whose moves are being
  // played back.
  if (IsReplaying()) {
    controlState = Control::Replay;
    return;
  }
  playerCursor->StopPlayScaleAnim();
  controlState = Control::AI;
  if (aiPlayer) aiPlayer->SetIsControlByAI(true);
}

// Forgets every pending shot, pass and block at once. Both forced restarts come through here by
// way of ClearActionsForRestart, so a new flag of this kind has to be added to the list or it
// survives a restart.
void Actor::ResetShootPassState() {
  isSendShootToPass = isSendBlockShootCommond = isSendStealBall = false;
  isSendShootReadyCommond = isSendShootJumpCommond = isSendShootGiveUpCommond = false;
  isSendPassCommond = isSendDelayShootToPass = isSendDelayNormalReadyShoot = false;
  isSendDefendHitByPlayer = isButtonDownForShoot = isButtonDownForDoubleShoot = false;
  if (aiPlayer) aiPlayer->CleanAISend();
}

void Actor::ClearActionsForRestart() {
  vec3_deltaPosFromNetWork = kZero;
  ResetShootPassState();
  playerCursor->ClearClockEvent();
  // This also drops a fall or hit still waiting for a kick to end, which CheckHitAfterPassOrShoot
  // would otherwise start after the restart.
  hitOrFallDownState = protobuf::NoneWithoutBall;
  isJump = false;
  // Only these switches are turned off. HoldBall is not among them, so callers set it themselves.
  for (const engine::AnimatorKey key :
       {Key::Post, Key::Run, Key::IsChangingDirection, Key::ShootReady, Key::ShootGiveUp,
        Key::ShootJump, Key::ShootOut, Key::Celebrate, Key::Dejection, Key::ShootOverUnground,
        Key::PickControl}) {
    animator->SetBool(key, false);
  }
  SetIdleState(true);
}

// Type 1 means idle with the ball: it is replaced by the normal move type and he is given the
// ball. Other values are passed on as the move type, and he loses the ball: type 3 calls
// SetMoveOrIdleActionType(3) and SetHadBall(false).
void Actor::PlayAnim_ForceIdle(int type) {
  constexpr int kWithBall = 1;
  if (type == kWithBall) {
    SetMoveOrIdleActionType(kMoveTypeNormal);
    animator->SetTrigger(Key::ForceGetBall);
    ballBase->ForceGetByPlayer(this);
  } else {
    SetMoveOrIdleActionType(type);
    animator->SetTrigger(Key::ForceIdle);
    SetHadBall(false);
  }
  ClearActionsForRestart();
  SetDelayForPass(false);
  animator->SetBool(Key::HoldBall, false);
}

// Gives him the ball whatever he was doing. Unlike PlayAnim_ForceIdle it leaves the move type as
// it is and ends with HoldBall on.
void Actor::PlayAnim_ForceGetBall() {
  ClearActionsForRestart();
  animator->SetTrigger(Key::ForceGetBall);
  SetHadBall(true);
  animator->SetBool(Key::HoldBall, true);
  ballBase->ForceGetByPlayer(this);
}

// Sets what he will do once the ball arrives. The contact code passes None, so a player who is hit
// drops his planned touch. The log allows for a player without an aiPlayer.
void Actor::SetActionAfterGetBall(EENUM_AFTER_GET_BALL action) {
  if (IsDeveloperBuild()) {
    VormDebug::Log(
        "{} SetActionAfterGetBall {} {} {} {} {}  期望得球点:({}, {}, {})   "
        "f_preOneTouchBallTime:{} "
        "{}",
        playerID, EnumName(action), isForceGetPassBall, EnumName(preActionName),
        EnumName(currentActionName), aiPlayer ? EnumName(aiPlayer->currentStateKey) : "",
        vec3PreGetBallPoint.x, vec3PreGetBallPoint.y, vec3PreGetBallPoint.z, f_preOneTouchBallTime,
        Match().Now());
  }
  actionAfterGetBall = action;
}

void Actor::SetClickShotType(EnumShootType type) {
  if (IsDeveloperBuild()) VormDebug::Log("{}  SetClickShotType:{}", playerID, EnumName(type));
  shootType = type;
}

void Actor::SetClickPassType(protobuf::Enum_PassType type) {
  if (IsDeveloperBuild()) {
    VormDebug::Log("{}  SetClickPassType:{}", playerID, protobuf::Enum_PassType_Name(type));
  }
  passType = type;
}

// Null is accepted and stored, so the log tests info before reading it.
void Actor::SetGoalKeeperSaveInfo(const Shared<protobuf::KEEPER_SAVE_BALL_PARAM>& info) {
  if (IsDeveloperBuild() && info) {
    VormDebug::LogError("SetGoalKeeperSaveInfo{}", VormDebug::RecordJson(*info));
  }
  currentGoalKeeperSaveInfo = info;
}

// The three values describe one expected touch and are set together, so that a new point never
// goes with an old time. PlayerAnimGetBlockShoot clears the keeper's with zero, 0 and false.
void Actor::SetPreGetBallPointAndTime(Vec3 point, float matchTime, bool isForce) {
  vec3PreGetBallPoint = point;
  f_preOneTouchBallTime = matchTime;
  isForceGetPassBall = isForce;
}

void Actor::SetVelocityAfterHit(Vec3 velocity, protobuf::ENUM_BLOCK_SHOOT_TYPE type) {
  vec3PreVelocityAfterHit = velocity;
  blockShootType = type;
}

void Actor::SetGetBallPoint(Vec3 point) {
  vec3_GetBallTarget = point;
  GameCommonTool::ShowTestPoint(point, engine::colors::kGreen, 4, "GetBallPoint", 0.2f);
}

// Taken from Time().Now(), not from Match().Now(), so compare it only with the same clock.
void Actor::SetLastTimePassOut() { f_lastTimePassOut = Time().Now(); }

// Expects a text key, not finished text, as the lookup happens here.
void Actor::ShowGameChatMessage(const std::string& textKey) {
  if (IsDeveloperBuild()) VormDebug::Log("ShowGameChatMessage {}", textKey);
  playerChat->UpdateNewMessage(Localization::GetText(textKey));
}

}  // namespace soccer
