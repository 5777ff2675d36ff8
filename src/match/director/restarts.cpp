// Throw-ins, corners, goal kicks and agreed serves. Every device places the players from the same
// command.

#include <algorithm>

#include "actionstates/anim_param_key.h"
#include "actors/actor_controller_ex.h"
#include "actors/characters_position.h"
#include "actors/player_behaviour_manager.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "ball/match_ball.h"
#include "engine/animation/animator.h"
#include "foundation/vorm_debug.h"
#include "foundation/windows/ui_manager.h"
#include "match/commentary_manager.h"
#include "match/match_cues.h"
#include "match/match_manager.h"
#include "match/pitch/formation_point_pos.h"
#include "match/pitch/soccer_field.h"
#include "proto/match_flow.pb.h"

namespace soccer {
namespace {

namespace Param = ZOR_AnimParamKey;

// Seconds from the whistle to the placement.
constexpr float kThrowInPause = 3;
constexpr float kCornerPause = 3;
constexpr float kGoalKickPause = 2;

Ref<CharactersPosition> SpawnLayout(std::string_view name) {
  return SpawnInMatch(fmt::format("NotToBundle/Prefabs/{}", name))
      ->GetComponent<CharactersPosition>();
}

// Both flags are set because the animator keeps them apart; clearing Run alone would not ask for
// the idle pose.
void StandStill(ZOR_ActorControllerEX& player) {
  player.animator->SetBool(Param::Run, false);
  player.animator->SetBool(Param::Idle, true);
}

// Layouts have the ball on the left, at +z.
void MirrorAcrossPitch(Object& point) { point.SetPosition(point.Position() * Vec3(1, 1, -1)); }

void TakeThrowIn(const Ref<ZOR_ActorControllerEX>& thrower, Vec3 point) {
  thrower->ResetShootPassState();
  // He faces into the pitch: from a point at z 30 he looks towards -z, and from z -30 towards +z.
  CharactersPosition::SetPlayerPositionToPoint(thrower, point, point.z > 0 ? -kForward : kForward);
  // Comes after he has been placed, so that the ball joins him at the line and not where he was
  // before.
  thrower->ballBase->ForceGetByPlayer(thrower);
  // Turning and passing values left over from open play are cleared before the throw-in pose
  // starts.
  thrower->SetRotateDirectionForThrowIn(0);
  thrower->animator->SetFloat(Param::Direction, 0);
  thrower->animator->SetBool(Param::IsChangingDirection, false);
  thrower->animator->SetBool(Param::IsDelayForPass, false);
  thrower->animator->Play("ThrowIn_Idle");
}

}  // namespace

// Tells a restart whose pause has run out to give up, for instance when the match has ended
// meanwhile. Those pauses are not kept in nextStep_, so FinishMatch does not cancel them, and this
// check is what keeps the players from being placed again.
bool MatchManager::RestartGivesWay(std::string_view restart) const {
  if (matchState == ENUM_MATCH_STATE::matching) return false;
  VormDebug::Log("{} given up: the match is in {}", restart, EnumName(matchState));
  return true;
}

void MatchManager::StopPlayForRestart() {
  timeManager.isRateTime = false;
  PlaySound(ENUM_AUDIO_KEY::口哨2, ZOR_UIManager::Instance().GetObject());
  // Set here for the length of the pause. Each placing method has to clear it on both its paths,
  // including the one where it gives up, or the players would stay frozen.
  isStopPlayerLogic = true;
  SetSituations(true, ENUM_TEAM_STATE::DEATH_BALL_STATE, ENUM_TEAM_STATE::DEATH_BALL_STATE);
  // A touch claimed as the ball went out will never come. Left standing, the claim would run out
  // while the restart is being lined up, on one device and not the other, and send that device's
  // sides chasing a ball that nobody may play yet.
  ballBase->SetPreGetByPlayer(0, false);
  scenePropItemManager.StopProp();
}

// The host may still grant a claim in the very step of the whistle, just after it, and only on the
// host. Nobody touches the ball until the restart is taken, and its own pass makes its own claim.
void MatchManager::DropClaimOnPlacedBall() { ballBase->SetPreGetByPlayer(0, false); }

void MatchManager::SetCharacterThrowInPostion(PlayerRef thrower, Vec3 throwPoint) {
  CommentaryManager::PlayOneShot(EnumCommentaryKey::球出界, false);
  ShowStateTip("界外球");
  // Kept in a member because PlaceForThrowIn needs him after the pause and is handed only the
  // point.
  playerThrowIn = thrower;
  StopPlayForRestart();
  for (const auto& team : {redAIT_, blueAIT_}) {
    // The formations shift to the throw's x at once, so the posts are ready when the players are
    // put on them after the pause.
    team->teamFormationPos->UpdateFormationPos(team->isRedTeam == thrower->isRedTeam, throwPoint.x);
  }
  CallAfter(kThrowInPause, [this, throwPoint] { PlaceForThrowIn(throwPoint); });
}

void MatchManager::PlaceForThrowIn(Vec3 throwPoint) {
  // Cleared ahead of the check below, so that giving up releases the players as well.
  isStopPlayerLogic = false;
  if (RestartGivesWay("throw-in")) return;
  DropClaimOnPlacedBall();
  // The thrower first: the others turn to the ball in his hands.
  TakeThrowIn(playerThrowIn, throwPoint);
  const Vec3 ball = ballBase->GetObject().Position();
  for (const auto& [id, player] : dicPlayerAnimControl) {
    if (player == playerThrowIn) continue;
    // Keepers stay where they are and only take their idle pose; the others are moved to their
    // formation posts and turned to the ball.
    if (player->aiPlayer->IsGoalKeeper()) {
      player->PlayAnim_ForceIdle(kMoveTypeKeeper);
      continue;
    }
    const Vec3 post = player->aiPlayer->formationPoint->Position();
    CharactersPosition::SetPlayerPositionToPoint(player, post, Normalized(Flat(ball - post)));
    player->PlayAnim_ForceIdle(kMoveTypeNormal);
  }
  SetSituations(playerThrowIn->isRedTeam, ENUM_TEAM_STATE::OFFENCE_THROW_IN,
                ENUM_TEAM_STATE::DEFENCE_THROW_IN);
  // A user on the defending side is given a player to control. For the throwing side nothing is
  // switched here.
  if (playerThrowIn->isRedTeam != IsMeRedTeam) SwitchControl1Player();
}

// Stops play, holds everyone in an idle pose for the pause and then hands over to PlaceForCorner.
// The event is raised at once, before the pause.
void MatchManager::SetCharacterCornerKickPosition(bool isBallLeftSideInDefenceGoal,
                                                  bool isRedTeamKick, uint64_t kickPlayer) {
  Call(matchEventManager.onEventConerKick, kickPlayer, isRedTeamKick);
  // SetCornerKickPos reads this after the pause to tell the kicker from the rest.
  playerConnerKick = Player(kickPlayer);
  StopPlayForRestart();
  for (const auto& [id, player] : dicPlayerAnimControl) {
    StandStill(*player);
    if (player->aiPlayer->IsGoalKeeper()) player->SetMoveOrIdleActionType(kMoveTypeKeeper);
  }
  VormDebug::Log("DelaySetCornerKickPosition  isRedTeamCornerKick:  {} {}", isRedTeamKick,
                 isBallLeftSideInDefenceGoal);
  CallAfter(kCornerPause, [this, isRedTeamKick, isBallLeftSideInDefenceGoal] {
    PlaceForCorner(isRedTeamKick, isBallLeftSideInDefenceGoal);
  });
}

void MatchManager::PlaceForCorner(bool isRedTeamKick, bool isLeft) {
  if (RestartGivesWay("corner")) {
    // The players are released even though no corner will be taken.
    isStopPlayerLogic = false;
    return;
  }
  DropClaimOnPlacedBall();
  CommentaryManager::PlayOneShot(EnumCommentaryKey::角球, false);
  // The checks were taken off when the ball crossed the line; without this, a goal from the corner
  // would go unseen.
  AddEventBallOutOrGoalForMatch();
  SoccerField::Instance().SetCornerKickPos(isRedTeamKick, isLeft);
  SetSituations(isRedTeamKick, ENUM_TEAM_STATE::OFFENCE_CORNER_KICK,
                ENUM_TEAM_STATE::DEFENCE_CORNER_KICK);
  if (isRedTeamKick != IsMeRedTeam) SwitchControl1Player();
  isStopPlayerLogic = false;
}

void SoccerField::SetCornerKickPos(bool isRedTeamCornerKick, bool isBallLeftSideInDefenceGoal) {
  MatchManager& match = MatchManager::Instance();
  const Ref<CharactersPosition> layout = SpawnLayout("CharacterCornerKick");
  // Only the ball has to be mirrored, from z 30 to z -30 for example. The kicker's place needs no
  // mirroring, as the layout has a spot of its own for each side.
  if (!isBallLeftSideInDefenceGoal) MirrorAcrossPitch(*layout->go_ballPos);
  // Has to come before the spot is read below, or the kicker would be sent to the corner at the
  // wrong end.
  if (!match.GetOurAIT_(isRedTeamCornerKick)->isOffenceLeftToRight) layout->ChangeSide();
  const Object& spot = isBallLeftSideInDefenceGoal ? *layout->go_leftDefenceCornerKickPos
                                                   : *layout->go_rightDefenceCornerKickPos;
  const Vec3 kickPosition = spot.Position();
  const Vec3 kickForward = spot.Forward();
  // This places the kicker along with his team. The loop then moves him to the corner, using the
  // position and direction read above.
  layout->SetPlayersPosition(match.PlayersOf(isRedTeamCornerKick),
                             match.PlayersOf(!isRedTeamCornerKick), match.ballBase, true);

  for (const auto& [id, player] : match.dicPlayerAnimControl) {
    // Every player's animator is reset first, so that the idle trigger or the corner pose does not
    // start on top of leftover values.
    player->ResetAnimatorParaments();
    if (player != match.playerConnerKick) {
      player->animator->SetTrigger(Param::ForceIdle);
      continue;
    }
    player->ResetShootPassState();
    CharactersPosition::SetPlayerPositionToPoint(player, kickPosition, kickForward);
    player->animator->Play("CornerKick_Idle");
  }
}

// Goes the way of the corner: stop play, stand still, wait, then place. No kicker has to be
// remembered, since the kicking side's keeper takes it.
void MatchManager::SetCharacterGoalKickPosition(bool isBallLeftSideInDefenceGoal,
                                                bool isRedTeamKick) {
  StopPlayForRestart();
  for (const auto& [id, player] : dicPlayerAnimControl) StandStill(*player);
  ShowStateTip("球门球");
  CallAfter(kGoalKickPause, [this, isRedTeamKick, isBallLeftSideInDefenceGoal] {
    PlaceForGoalKick(isRedTeamKick, isBallLeftSideInDefenceGoal);
  });
}

void MatchManager::PlaceForGoalKick(bool isRedTeamKick, bool isLeft) {
  if (RestartGivesWay("goal kick")) {
    // As with the corner, giving up must still release the players.
    isStopPlayerLogic = false;
    return;
  }
  DropClaimOnPlacedBall();
  CommentaryManager::PlayOneShot(EnumCommentaryKey::球门球, false);
  SetSituations(isRedTeamKick, ENUM_TEAM_STATE::OFFENCE_GOAL_KICK,
                ENUM_TEAM_STATE::DEFENCE_GOAL_KICK);
  AddEventBallOutOrGoalForMatch();

  const Ref<CharactersPosition> layout = SpawnLayout("CharacterGoalkick");
  if (!isLeft) {
    MirrorAcrossPitch(*layout->go_ballPos);
    Object& keeperSpot = *layout->tsTeam1Pos.at(0);
    // The ball has already been mirrored, so its z has the new sign. A ball moved from z 5 to z -5
    // shifts a keeper at z 3 by -10 to z -7, which leaves him 2 to the same side of the ball as
    // before.
    keeperSpot.SetPosition(keeperSpot.Position() +
                           kForward * 2.f * layout->go_ballPos->Position().z);
  }
  // Done after the mirroring, which relies on the layout still being the way it was drawn.
  if (!GetOurAIT_(isRedTeamKick)->isOffenceLeftToRight) layout->ChangeSide();
  layout->SetPlayersPosition(PlayersOf(isRedTeamKick), PlayersOf(!isRedTeamKick), ballBase, true);

  for (const auto& [id, player] : dicPlayerAnimControl) {
    player->ResetAnimatorParaments();
    player->ResetShootPassState();
    // Only the keeper of the kicking side takes the kicking pose; the other keeper idles like
    // everybody else.
    if (player->isRedTeam == isRedTeamKick && player->aiPlayer->IsGoalKeeper()) {
      player->animator->Play("GoalKick_Idle");
    } else {
      player->animator->SetTrigger(Param::ForceIdle);
    }
  }
  // Cleared last, once the players are in their places and poses.
  isStopPlayerLogic = false;
}

void MatchManager::InitServeBallInfo(const protobuf::MatchServeBallDatas& datas) {
  VormDebug::LogError("InitServeBallInfo");
  const bool isRed = datas.isredteamserveball();
  // A copy, so that the reordering below does not disturb the team's own list, where the order has
  // a meaning of its own.
  ActorList servers = PlayersOf(isRed);
  const PlayerRef server = servers.at(datas.serveballindexinplayerslist());
  // Moves the server to the front, where the layout's first place is. With players A, B, C, D and
  // index 2 the order becomes C, A, B, D. The reference taken above keeps him at hand after he is
  // erased.
  std::erase(servers, server);
  servers.insert(servers.begin(), server);
  // The score is taken from the command and not kept from this device, so that the devices agree
  // on it after the serve.
  redTeamScore = datas.redteamscore();
  blueTeamScore = datas.blueteamscore();

  const Ref<CharactersPosition> layout = SpawnLayout("CharacterPosServeBall");
  if (!GetOurAIT_(isRed)->isOffenceLeftToRight) layout->ChangeSide();
  layout->SetPlayersPosition(servers, PlayersOf(!isRed), ballBase, true);
  // The ball is made idle and its physics switched off before it is moved, so that it stays with
  // the server.
  ballBase->SetBallState(protobuf::idle);
  ballBase->UnableRigidBodyEffect();
  ballBase->GetObject().SetPosition(server->Position());

  for (const auto& [id, player] : dicPlayerAnimControl) {
    // The server alone takes the pose of receiving the ball; everyone else, keepers included, goes
    // to the normal idle.
    player == server ? player->PlayAnim_ForceGetBall()
                     : player->PlayAnim_ForceIdle(kMoveTypeNormal);
  }
  SwitchControl1Player();
  // Or the sides would carry on as before, and nobody would ever play the server's ball.
  server->SetMoveOrIdleActionType(kMoveTypeNormal);
  OnPlayerGetBall(server);
  VormDebug::LogError("InitServeBallInfo{}", IsOnlineGame());
}

void MatchManager::ResendServerBallInfo() {
  // Does nothing until a serve has been stored by the overload below.
  if (matchServeBallDatas) PlayerBehaviourManager::SendToClientServeBallInfo(*matchServeBallDatas);
}

void MatchManager::ResendServerBallInfo(const protobuf::MatchServeBallDatas& datas) {
  // Stores a copy before sending, so that the overload without arguments can send the same serve
  // again later. A new serve replaces the old one.
  matchServeBallDatas = MakeShared<protobuf::MatchServeBallDatas>(datas);
  ResendServerBallInfo();
}

}  // namespace soccer
