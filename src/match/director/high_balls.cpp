// Who gets a ball in the air that two players go for.

#include "actors/actor_ability.h"
#include "actors/actor_controller_ex.h"
#include "actors/player_behaviour_manager.h"
#include "ball/match_ball.h"
#include "foundation/game_preferences.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "match/match_manager.h"
#include "match/tools/action_rules.h"
#include "net/protobuf/codec.h"

namespace soccer {
namespace {

using Bus = PlayerBehaviourManager;
using Claim = MatchManager::HighBallClaim;

constexpr float kClaimWindow = 0.2f;    // seconds that a claim waits for a rival
constexpr float kSimultaneous = 0.05f;  // touches this close together are a contest of ability
// The largest random bonus on top of a player's ability, so a gap in ability greater than this
// cannot be made up by luck alone.
constexpr float kLuck = 30;
constexpr float kStopHandicap = 0.3f;

bool IsVerbose() { return !GamePreferences::Instance().isReleaseVersion; }

// Calls `use` with the claim's plan, decoded as what it is.
template <class Use>
auto WithPlan(const Claim& claim, Use use) {
  using CommonTool::GetLocalObjFromBytes;
  // The plan is kept as bytes, and the action alone says which message they hold. Anything but a
  // shot or a pass is read as a stop, so a new action with a message of its own needs a case here.
  switch (claim.action) {
    case EENUM_AFTER_GET_BALL::shoot:
      return use(GetLocalObjFromBytes<protobuf::ShootLineData>(claim.plan));
    case EENUM_AFTER_GET_BALL::pass:
      return use(GetLocalObjFromBytes<protobuf::TransferDataPass>(claim.plan));
    default:
      return use(GetLocalObjFromBytes<protobuf::StopOrStealBallInfo>(claim.plan));
  }
}

template <class Plan>
constexpr bool kIsStop = std::same_as<Plan, protobuf::StopOrStealBallInfo>;

// The three overloads let one generic lambda in Grant and Refuse send the command that fits the
// decoded plan.
void Play(const Claim& claim, const protobuf::ShootLineData& shot) {
  Bus::SendCommondGetShootBall(claim.player, shot);
}
void Play(const Claim& claim, const protobuf::TransferDataPass& pass) {
  Bus::SendCommondGetPassBall(claim.player, pass);
}
void Play(const Claim& claim, const protobuf::StopOrStealBallInfo& stop) {
  Bus::SendCommondStopBall(claim.player->playerID, stop);
}

void Grant(const Claim& claim) {
  // The ball is marked as promised before the command goes out, so that claims arriving after it
  // are refused in CheckResponsHightBall.
  MatchManager::Instance().ballBase->SetPreGetByPlayer(claim.player->playerID, true);
  WithPlan(claim, [&](const auto& plan) { Play(claim, plan); });
}

// A player who is already leaping goes through with it, and meets thin air.
void Refuse(const Claim& claim, uint64_t winnerID) {
  WithPlan(claim, [&]<class Plan>(Plan plan) {
    if constexpr (!kIsStop<Plan>) {
      // At or above this height the player has to leap, so he gets his own plan back marked as a
      // miss. Lower balls and stops only bring the message that he failed, with the winner's id.
      if (plan.vec3_onetouchgetballpos().y() >= ConstValue::Instance().f_maxHightGetBall) {
        plan.set_ismiss(true);
        return Play(claim, plan);
      }
    }
    Bus::SendCommomdGetBallFailed(claim.player->playerID, winnerID);
  });
}

float TouchTime(const Claim& claim) {
  return WithPlan(claim, []<class Plan>(const Plan& plan) {
    // The moment of touch has a different field name in a stop, so the choice is made at compile
    // time and each message is asked only for a field it has.
    if constexpr (kIsStop<Plan>) {
      return plan.f_touchballtime();
    } else {
      return plan.f_onetouchgetballtime();
    }
  });
}

float DrawStrength(const Claim& claim) {
  const float strength =
      claim.player->actorAbility->f_abilityForHighBall + GameRandom().Range(0.f, kLuck);
  // Stopping the ball is the weakest claim: ability 60 with luck 15 gives 75 for a shot or a pass,
  // but 22.5 for a stop.
  return claim.action == EENUM_AFTER_GET_BALL::stopBall ? strength * kStopHandicap : strength;
}

bool FirstWins(const Claim& first, const Claim& second) {
  // Positive when the first claim touches earlier. Touches at 3.10 and 3.20 differ by more than
  // 0.05, so the earlier wins outright; at 3.10 and 3.13 the strengths decide.
  const float lead = TouchTime(second) - TouchTime(first);
  if (std::abs(lead) > kSimultaneous) return lead > 0;
  const float firstStrength = DrawStrength(first);
  const float secondStrength = DrawStrength(second);
  if (IsVerbose()) VormDebug::Log("high ball: {} against {}", firstStrength, secondStrength);
  // Equal strengths go to the second claim.
  return firstStrength > secondStrength;
}

}  // namespace

void MatchManager::AddHightBallPlayerToList(PlayerRef player, EENUM_AFTER_GET_BALL actionType,
                                            std::string actionDatas) {
  if (IsVerbose()) {
    VormDebug::Log("   添加争抢头球人进队列:{}  actionType:{}  第几个：{} {}", player->playerID,
                   EnumName(actionType), highBallClaims_.size() + 1, actionDatas.size());
  }
  highBallClaims_.push_back({player, actionType, std::move(actionDatas)});
  // A second claim is settled at once. The first only opens the window: made at 10.0, it waits
  // until 10.2 for a rival.
  if (highBallClaims_.size() > 1) return CheckResponsHightBall();
  f_hightBallResponsTime = Now() + kClaimWindow;
}

void MatchManager::CheckResponsHightBall() {
  if (highBallClaims_.empty()) return;
  // A lone claim is left in the list while its window is open, so this method has to be called
  // again later to settle it.
  if (highBallClaims_.size() == 1 && Now() <= f_hightBallResponsTime) return;
  // Works on a copy and empties the list first, so that the next call starts afresh and does not
  // judge these claims twice.
  std::vector<Claim> claims = highBallClaims_;
  ClearHightBallList();

  while (!claims.empty() &&
         !GameCommonTool::CheckCurrentActionCanOneTouchBall(claims.back().player)) {
    Bus::SendCommomdGetBallFailed(claims.back().player->playerID, ballBase->uPreGetBallPlayerID);
    claims.pop_back();
  }
  if (claims.empty()) return;
  // Somebody already has the ball or has been promised it, so the claims that remain are turned
  // down in his favour.
  if (ballBase->isPreGetByPlayer || ballBase->playerActor) {
    for (const Claim& claim : claims) Refuse(claim, ballBase->uPreGetBallPlayerID);
    return;
  }
  if (claims.size() == 1) return Grant(claims.front());

  // After the swap the winner is at the front and the loser at the back, which the lines below
  // rely on.
  if (!FirstWins(claims.front(), claims.back())) std::swap(claims.front(), claims.back());
  const Claim& winner = claims.front();
  Grant(winner);
  Refuse(claims.back(), winner.player->playerID);
  if (IsVerbose()) {
    VormDebug::Log("最后得球人: {} 类型:{}", winner.player->playerID,
                   static_cast<int>(winner.action));
  }
}

void MatchManager::ClearHightBallList() {
  if (IsVerbose()) VormDebug::Log("清空高空球队列:{}", highBallClaims_.size());
  highBallClaims_.clear();
}

}  // namespace soccer
