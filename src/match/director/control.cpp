// Which player the user steers, and carrying on alone when the opponent has gone.

#include <algorithm>

#include "actors/actor_controller_ex.h"
#include "actors/game_system_message.h"
#include "actors/input/input_joy_stick_base.h"
#include "actors/player_behaviour_manager.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "ball/match_ball.h"
#include "foundation/vorm_debug.h"
#include "gamedata/user_global_info.h"
#include "match/match_manager.h"
#include "match/tools/distances.h"
#include "proto/match_flow.pb.h"

namespace soccer {
namespace {

using Bus = PlayerBehaviourManager;
using Actor = Ref<ZOR_ActorControllerEX>;

constexpr float kSwitchInterval = 0.1f;  // seconds
constexpr float kDistanceAge = 0.1f;     // seconds
constexpr float kGoalSideBonus = 1.8f;   // metres by which another must beat a goal-side player
constexpr float kKickOffDelay = 2;       // seconds

bool IsSteered(const Actor& player) {
  return player && player->controlState == ENUM_PLAYER_CONTROL_STATE::Local;
}

// Two actions are looked for as the current one and two as the one before it, so a player can
// still count as going down when the named action has already given way to another.
bool IsGoingDown(const ZOR_ActorControllerEX& player) {
  using enum ENUM_ANIM;
  return player.currentActionName == beHitByTackle || player.currentActionName == BeHiting ||
         player.preActionName == readyHitByTackle || player.preActionName == ReadyHitByAttack;
}

// Measured along x only. With the goal at 50 and the opponent at 20, a player at 35 is goal side
// because 15 is less than 30. A player exactly level is not, and lands among the beaten.
bool IsGoalSide(const ZOR_ActorControllerEX& player, const ZOR_ActorControllerEX& opponent) {
  const float goalX = opponent.ts_offenseGoal->Position().x;
  return std::abs(opponent.Position().x - goalX) > std::abs(player.Position().x - goalX);
}

Actor NearestToBall(const ActorList& group, const Actor& except = nullptr) {
  return GameCommonTool::GetClostPlayerToBallWithouY(group, true, except);
}

// Skips the steered player so that a switch moves the cursor to somebody else. Testing the nearest
// is enough: if the steered player is further off, he is not the answer anyway.
Actor NearestNotSteered(const ActorList& group) {
  const Actor nearest = NearestToBall(group);
  return IsSteered(nearest) ? NearestToBall(group, nearest) : nearest;
}

float ToBall(const Actor& player) {
  return GameCommonTool::GetDistanceToBallWithoutY(player, kDistanceAge);
}

float Between(const Actor& a, const Actor& b) {
  return GameCommonTool::GetDistanceWithoutY(a, b, kDistanceAge);
}

// `opponent` may be empty, and so may the answer.
Actor Choose(const ActorList& goalSide, const ActorList& beaten, const Actor& opponent) {
  // With nobody between the opponent and the goal, only the beaten players are left to choose
  // from.
  if (goalSide.empty()) return NearestNotSteered(beaten);
  const Actor nearest = NearestToBall(goalSide);

  // The best goal-side player is free, so he gets the cursor unless a beaten one is clearly nearer
  // to the opponent or the ball. By the ball alone, a chaser at 2 metres beats him at 4, since 3.8
  // is less than 4, but not at 3.5.
  if (!IsSteered(nearest)) {
    const Actor chaser = NearestNotSteered(beaten);
    if (!chaser) return nearest;
    const bool isFarBetter =
        (opponent && Between(chaser, opponent) + kGoalSideBonus < Between(nearest, opponent)) ||
        ToBall(chaser) + kGoalSideBonus < ToBall(nearest);
    return isFarBetter ? chaser : nearest;
  }

  // The user already steers the best goal-side player, so the next in that group is offered. The
  // beaten group needs no check for the steered player here, as he was found in the other one.
  const Actor cover = NearestToBall(goalSide, nearest);
  const Actor chaser = NearestToBall(beaten);
  // With a candidate in only one group, that one is taken; with none in either, the answer is
  // empty and the cursor stays where it is.
  if (!cover || !chaser) return cover ? cover : chaser;
  const bool keepsCover =
      (opponent && Between(chaser, opponent) < Between(cover, opponent) + kGoalSideBonus) ||
      ToBall(cover) < ToBall(chaser) + kGoalSideBonus;
  return keepsCover ? cover : chaser;
}

// Looks through the commands still waiting on the bus, so that a step already on its way is not
// issued a second time.
bool IsQueued(std::initializer_list<Enum_CommondID> ids) {
  return std::ranges::any_of(Bus::Instance().list_behaviourCommonds, [&](const auto& command) {
    return std::ranges::count(ids, command.Id()) > 0;
  });
}

}  // namespace

void MatchManager::SwitchControl1Player() {
  if (recordReplayManager.IsReplayGame || isMyTeamControlByAI) return;
  if (Time().Now() - f_lastSwitchControlPlayerTime < kSwitchInterval) return;
  // Stamped before the remaining checks, so a request that they turn down also starts the
  // interval.
  f_lastSwitchControlPlayerTime = Time().Now();
  if (!ballBase) return;
  // Our own pass: its receiver gets the cursor with the ball.
  if (ballBase->BallState == protobuf::passAir && ballBase->passData) {
    const PlayerRef passer = FindPlayer(ballBase->passData->l_passplayerid());
    if (passer && passer->isRedTeam == IsMeRedTeam) return;
  }

  // Has to run before the players are sorted, because goal side is judged against the opponent it
  // leaves in defOppPlayerTmp.
  UpdateReferenceOpponent();
  ActorList goalSide, beaten;
  if (defOppPlayerTmp) {
    for (const PlayerRef& player : listMyPlayers) {
      // The steered player stays in the lists; Choose needs him there to know whether to move on
      // to a second goal-side player.
      if (player->aiPlayer->IsGoalKeeper() || IsGoingDown(*player)) continue;
      (IsGoalSide(*player, *defOppPlayerTmp) ? goalSide : beaten).push_back(player);
    }
  }
  // Reached when there is no reference opponent, or when every outfield player is going down.
  // Players going down are then accepted, and a single group is filled, so the choice comes down
  // to the nearest to the ball.
  if (goalSide.empty() && beaten.empty()) {
    for (const PlayerRef& player : listMyPlayers) {
      if (!player->aiPlayer->IsGoalKeeper() && !IsSteered(player)) goalSide.push_back(player);
    }
  }
  if (const PlayerRef chosen = Choose(goalSide, beaten, defOppPlayerTmp)) GiveCursorTo(chosen);
}

void MatchManager::UpdateReferenceOpponent() {
  const bool isPass =
      ballBase->BallState == protobuf::passAir || ballBase->BallState == protobuf::passAirEX;
  const PlayerRef receiver =
      isPass && ballBase->passData ? FindPlayer(ballBase->passData->l_catchplayerid()) : nullptr;
  // The order matters: the opponent about to receive a pass comes before the player on the ball.
  // If neither is an opponent, the earlier reference stays in force.
  for (const PlayerRef& player : {receiver, ballBase->playerActor}) {
    if (player && player->isRedTeam != IsMeRedTeam) {
      defOppPlayerTmp = player;
      return;
    }
  }
}

// Neither waits for the switch interval nor starts it, unlike SwitchControl1Player. Players of the
// other team are ignored.
void MatchManager::SwitchControl1PlayerByPlayer(PlayerRef player) {
  if (recordReplayManager.IsReplayGame || isMyTeamControlByAI) return;
  if (player && player->isRedTeam == IsMeRedTeam) GiveCursorTo(player);
}

// An empty player takes the cursor from the whole team, which is how control passes to the AI.
void MatchManager::GiveCursorTo(PlayerRef player) {
  if (player) player->ActiveCursorForControl();
  for (const PlayerRef& mate : listMyPlayers) {
    if (mate != player) mate->UnActiveCursorForControl();
  }
}

void MatchManager::SetIsOurTeamControlByAI(bool isControlByAI) {
  // The flag must change first, because SwitchControl1Player returns at once while it is set.
  isMyTeamControlByAI = isControlByAI;
  isControlByAI ? GiveCursorTo(nullptr) : SwitchControl1Player();
}

void MatchManager::SetActiveController(bool isActive) {
  for (const auto& [id, player] : dicPlayerAnimControl) {
    if (player->inputJoyStickBase) player->inputJoyStickBase->SetControllerActive(isActive);
  }
}

void MatchManager::SetOnlineGameControlByAI() {
  VormDebug::Log("电脑托管对方AI{}", EnumName(matchState));
  // These two calls make this device the one that decides: IsOnlineGame() turns false and
  // IsMasterClientMe() true. They come before the takeover below, which issues steps in the host's
  // place.
  SetIsOnlineGame(false);
  SetMasterClientUserID(UserGlobalInfo::Instance().myUserId);
  Bus::StopListening();
  // A match that loads starts as an offline one does, with no peer to wait for. One that has not
  // begun to load never will, free-kick duels included, which have no watchdog: the user is told
  // at the next frame, as when the other never answers.
  CancelStartWatchdog();
  if (!isLoading_) watchdog_ = CallAfter(0, [this] { MatchStartTimeoutChecker(); });

  for (const auto& [id, player] : dicPlayerAnimControl) {
    if (player->controlState == ENUM_PLAYER_CONTROL_STATE::Network) {
      player->controlState = ENUM_PLAYER_CONTROL_STATE::AI;
      if (player->aiPlayer) player->UnActiveCursorForControl();
    }
    // Done for every player, not just the converted ones, and after the change of control state,
    // so registration meets the new state.
    player->RegistActorBehaviours();
  }
  // A match that is still loading starts as any offline one does.
  if (isReady_ && !isEnding_) TakeOverRefereeing();
}

// The lost device may have been the host, and have gone between one decision and the next.
void MatchManager::TakeOverRefereeing() {
  if (IsFreeKickMatch()) return IssueMissingFreeKickStep();

  // A break after the second half can only lead to extra time. The flag has to be right before
  // IssueMissingKickOff, which picks the kind of kick-off by it.
  const bool isBreak = matchState == ENUM_MATCH_STATE::restAfterTimeOut;
  if (period_ == Period::ExtraTime || (isBreak && period_ == Period::SecondHalf)) {
    isExtraMatchTime = true;
  }
  // Only the old host fired, and so cleared, the end of the last half.
  if (isBreak || isExtraMatchTime) timeManager.onEventTimeOut = nullptr;
  // The ball is out or in the goal, but no queued command, halted player logic or celebration
  // shows that a decision followed, so the event is raised again here.
  if (isActiveEventBallOutOrGoal &&
      !IsQueued({Enum_CommondID::ThrowIn, Enum_CommondID::CornerKick, Enum_CommondID::GoalKick,
                 Enum_CommondID::MatchGoal}) &&
      !isStopPlayerLogic && matchState != ENUM_MATCH_STATE::celebrate_goal) {
    AddEventBallOutOrGoalForMatch();
  }
  IssueMissingKickOff();
}

void MatchManager::IssueMissingKickOff() {
  // A step that is running or queued will bring the kick-off or the end by itself; another one
  // would double it.
  if (nextStep_.Running() || IsQueued({Enum_CommondID::KickOffAfterGoal, Enum_CommondID::MatchStart,
                                       Enum_CommondID::MatchEnd})) {
    return;
  }
  switch (matchState) {
    case ENUM_MATCH_STATE::waitting_kickOff:
      return Bus::SendToClientStartKickOff(kKickOffDelay, *lineUp_);
    case ENUM_MATCH_STATE::celebrate_goal: {
      // A goal in extra time leads to the check for the end of the match instead of a new
      // kick-off.
      if (isExtraMatchTime) return CheckSendMatchEnd();
      // The side that conceded kicks off. An ordinary goal by blue compares false with false, so
      // red conceded; an own goal by red compares true with true, with the same result.
      const bool redConceded =
          Player(currentCelebrate->goalplayerid())->isRedTeam == currentCelebrate->isowngoal();
      return Bus::SendCommondStartKickOff(kKickOffDelay, redConceded,
                                          GetOurAIT_(redConceded)->isOffenceLeftToRight,
                                          protobuf::MatchGoal);
    }
    case ENUM_MATCH_STATE::restAfterTimeOut: {
      // If red opened the match playing left to right, blue opens the second half left to right,
      // because the kicking team and the ends both change. In extra time red kicks off again,
      // playing right to left.
      const bool redStarted = kickOffForMatchStart->isredkickoff();
      const bool direction = kickOffForMatchStart->islefttorightoffence();
      if (isExtraMatchTime) {
        return Bus::SendCommondStartKickOff(kKickOffDelay, redStarted, !direction,
                                            protobuf::MatchExtra);
      }
      return Bus::SendCommondStartKickOff(kKickOffDelay, !redStarted, direction,
                                          protobuf::MatchSecond);
    }
    default:
      return;
  }
}

void MatchManager::IssueMissingFreeKickStep() {
  if (nextStep_.Running() ||
      IsQueued({Enum_CommondID::FreeKickStart, Enum_CommondID::NextTurnFreeKick,
                Enum_CommondID::FreeKickGoal, Enum_CommondID::FreeKickMiss,
                Enum_CommondID::MatchEnd})) {
    return;
  }
  switch (freeKickPhase_) {
    case FreeKickPhase::NotStarted:
      return SendFirstFreeKick(false);
    case FreeKickPhase::Decided:
      return Bus::SendToClientFreeKickMiss(freeKickTaker_, 0, 0);
    case FreeKickPhase::Counted:
      // The turn passes to the other side: after a red taker, blue is next.
      return GameSystemMessage::SendMessageNextTurn(!freeKickTaker_->isRedTeam);
    case FreeKickPhase::Out:  // a board or the end of the roll ends it
      return;
    // The kick is still to be played, so the work goes on below the switch.
    case FreeKickPhase::Open:
      break;
  }
  AddEventBallOutOrGoalForFreeKick();
  const Ref<AITeamBase> lostSide = GetOpponentTeam(IsMeRedTeam);
  // The opposing side may still be lining up its wall with no peer left to finish it. The finish
  // is then sent from here with the wall values its own AI holds, unless one is already queued.
  if (lostSide->currentStateKey == AIStateKey::T_任意球排人墙 &&
      !IsQueued({Enum_CommondID::FinishedSettingFreeKickWall})) {
    const PlayerRef keeper = lostSide->playerGK->playerAnimBase;
    Bus::SendCommondFinishedSettingFreeKickWall(keeper->playerID, lostSide->f_freeKickWallValue,
                                                lostSide->isFreeKickWallJump, keeper->Position());
  }
}

}  // namespace soccer
