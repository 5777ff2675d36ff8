/*
 * Turns match situations into team states and picks players for the jobs those states hand out. A
 * situation enters through SetTeamState, is mapped to a key, and passes through TranslateState,
 * which also informs the match window. The selection methods share one search for the least
 * measure; several of them store their pick as the player closest to the ball, so asking can
 * change what the team remembers. The magic shot's energy is kept here as well, from filling up
 * through the offer to the reset.
 */
#include "ai/ai_team_base.h"

#include "actors/hud/hud_player_cursor.h"
#include "ai/team/team_states.h"
#include "foundation/assets/assets_factory.h"
#include "foundation/tools/scene_objects.h"
#include "foundation/windows/ui_manager.h"
#include "foundation/windows/window_keys.h"
#include "match/pitch/formation_point_pos.h"

namespace soccer {

using namespace ai;

namespace {

constexpr float kMagicShotEnergy = 100;
constexpr float kMagicCoolDown = 2;  // seconds after a magic shot in which no energy builds
constexpr float kPassConeDegrees = 20;
constexpr float kNearGoal = 10;  // metres; from here "goal-side" means nearer to the goal itself
// Applies to the measure as given. Where that is a squared distance, the limit is reached at about
// 31.6 m, and players beyond it are not picked.
constexpr float kPickLimit = 1000;

// `None` for a situation that leaves the team's state as it is.
Key KeyFor(ENUM_TEAM_STATE situation) {
  using enum ENUM_TEAM_STATE;
  // clang-format off
  switch (situation) {
    case STOP_MATCH:
    case DEATH_BALL_STATE:      return Key::T_死球状态;
    case WAITTING_OPP_KICK_OFF: return Key::T_等待对方开球;
    case READY_KICK_OFF:        return Key::T_本方准备开球;
    case KICK_OFF:              return Key::T_本方开球;
    case OFFENCE:               return Key::T_进攻;
    case DEFENCE:               return Key::T_防守;
    case CHASE:                 return Key::T_追球;
    case HIGH_BALL:             return Key::T_争抢高空球;
    case GO_BACK_DEFENCE:       return Key::T_回防;
    // The one situation whose state also depends on the kind of match.
    case BLOCK_BALL:            return MatchManager::IsFreeKickMatch() ? Key::T_挡任意球 : Key::T_挡射门;
    case OFFENCE_GOAL_KICK:     return Key::T_进攻球门球;
    case DEFENCE_GOAL_KICK:     return Key::T_防守球门球;
    case OFFENCE_THROW_IN:      return Key::T_进攻界外球;
    case DEFENCE_THROW_IN:      return Key::T_防守界外球;
    case OFFENCE_CORNER_KICK:   return Key::T_进攻角球;
    case DEFENCE_CORNER_KICK:   return Key::T_防守角球;
    case 本方守门员手抛球:      return Key::T_本方守门员手抛球;
    case 对方守门员手抛球:      return Key::T_对方守门员手抛球;
    case MATCH_OVER_DRAW:       return Key::T_时间结束_平手;
    case MATCH_OVER_WIN:        return Key::T_时间结束_庆祝;
    case MATCH_OVER_LOSS:       return Key::T_时间结束_失望;
    default:                    return Key::None;
  }
  // clang-format on
}

// The first player with the least measure below the limit, among those who qualify.
template <class Qualifies, class Measure>
Ref<AIPlayerBase> Least(const AITeamBase::Players& players, bool isIgnoreGK,
                        const Ref<AIPlayerBase>& ignorePlayer, Qualifies qualifies,
                        Measure measure) {
  Ref<AIPlayerBase> best;
  float least = kPickLimit;
  for (const auto& player : players) {
    // An empty ignorePlayer excludes nobody, so callers can leave it out.
    if ((isIgnoreGK && player->IsGoalKeeper()) || player == ignorePlayer) continue;
    if (!qualifies(player)) continue;
    if (const float value = measure(player); value < least) {
      least = value;
      best = player;
    }
  }
  // Empty if nobody qualified or came in below the limit; callers have to allow for that.
  return best;
}

bool Anyone(const Ref<AIPlayerBase>&) { return true; }

bool IsGoalSideOf(const Ref<AIPlayerBase>& defender, const Ref<AIPlayerBase>& attacker) {
  const float attackerToGoal = DistanceToTheirGoal(attacker);
  // An attacker 8 m out is covered by a defender less than 8 m from the goal. Farther out, being
  // ahead of him in the direction of attack is enough, however wide the defender stands.
  if (attackerToGoal < kNearGoal) return DistanceToOwnGoal(defender) < attackerToGoal;
  return Dot(PositionOf(defender) - PositionOf(attacker), AttackDirection(*attacker->ourTeam)) > 0;
}

void ShowName(const Ref<AIPlayerBase>& player, bool isShown) {
  if (!player) return;
  if (const auto& cursor = player->playerAnimBase->playerCursor) cursor->SetShowPlayerName(isShown);
}

void TellMatchWindow(WndMessaeID id, const WindowArgs& args) {
  ZOR_UIManager::SendMessageToWindow(kMatchWindow, id, args);
}

// The button goes to the user's side alone, while the effect is switched for either team.
void OfferMagicShot(const AITeamBase& team, bool isReady) {
  if (IsUserSide(team.isRedTeam)) {
    ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::Joystick打开或显示暴力射门按钮, {isReady});
  }
  TellMatchWindow(WndMessaeID::UIMatch_打开或关闭魔球特效, {isReady, team.isRedTeam});
}

}  // namespace

void AIT_MatchStyle::RandomTeamOffenceStyle() {
  using enum EnumTeamOffenceStyle;
  // Draws below 40 give the first style, 40 to 69 the second, 70 to 89 the third and the rest the
  // last. The limits are cumulative, so changing one share shifts its neighbour.
  const int draw = GameRandom().Range(0, 100);
  offenceStyle = draw < 40 ? 随意进攻 : draw < 70 ? 快速反击 : draw < 90 ? 耐心传导 : 有机会就射门;
}

// Has to run before SetTeamAILevel, which writes to the component created here.
void AITeamBase::OnCreate() {
  matchStyle = GetObject().AddComponent<AIT_MatchStyle>();
  AddOpenPlayStates(*this);
  AddRestartStates(*this);
  AddFreeKickDuelStates(*this);
}

void AITeamBase::SetTeamAILevel(ENUM_GAMEDIFICULT aiLevel) { matchStyle->AILevel = aiLevel; }

void AITeamBase::InitAIT_(bool isRed, Players players) {
  // Set directly, without SetTeamState, so that neither a state change nor a window message is
  // triggered during setup.
  teamState = ENUM_TEAM_STATE::STOP_MATCH;
  listMyTeamPlayer = std::move(players);
  isRedTeam = isRed;

  int total = 0;
  for (const auto& player : listMyTeamPlayer) {
    total += player->playerAnimBase->actorAbility->i_allAbilityScoreWithBoost;
  }
  // Whole-number division: a total of 200 over 3 players gives 66. An empty team divides by 1 and
  // gets 0.
  i_teamAverageAbility = total / std::max(1, static_cast<int>(listMyTeamPlayer.size()));
}

void AITeamBase::SetIsOffenceLeftToRight(bool value) {
  VormDebug::Log("红？{}设置是否从左往右攻 {}", isRedTeam ? "True" : "False", value);
  isOffenceLeftToRight = value;
}

void AITeamBase::SetTeamFormationGO(int formationID) {
  // Formations 1 to 3 use prefabs 2 to 4; any other ID falls back to prefab 1.
  const int number = formationID >= 1 && formationID <= 3 ? formationID + 1 : 1;
  const Ref<Object> formation = Instantiate(
      AssetsFactory::Load(fmt::format("NotToBundle/Prefabs/CharacterTeamFormation{}", number)));
  CommonTool::AddGameObjectAtParentDontModifyScale(GetObject(), formation);
  teamFormationPos = formation->GetComponent<CharactersPosition>();
  teamFormationPos->InitTeamFormationPoint(this);
}

void AITeamBase::InitTeamAttackProp(const PropStock& abilities) {
  m_attackPropManager = Match().AttackManagerOf(isRedTeam);
  m_attackPropManager->SetListPropAbility(abilities);
  m_attackPropManager->SetHideAllProp();
}

// Records the situation, informs the user's windows if this is his team, and then changes state.
// For a situation without a key, teamState is updated while the running state carries on.
void AITeamBase::SetTeamState(ENUM_TEAM_STATE state) {
  VormDebug::Log(" 设置球队状态{} {}", EnumName(state), isRedTeam ? "True" : "False");
  teamState = state;
  if (IsUserSide(isRedTeam)) {
    ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::Joystick设置摇杆按钮文字, {state});
    if (Match().isInTutorial) {
      ZOR_UIManager::SendMessageToWindow(kTutorialMatchWindow,
                                         WndMessaeID::UITutorialMatch_更改比赛引导事件, {state});
    }
  }
  if (const Key key = KeyFor(state); key != Key::None) TranslateState(key);
}

void AITeamBase::TranslateState(AIStateKey newStateKey, const std::any& enterStateDatas,
                                const std::any& exitStateDatas) {
  TellMatchWindow(WndMessaeID::UIMatch_更新队AI状态, {newStateKey, isRedTeam});
  AIEntity::TranslateState(newStateKey, enterStateDatas, exitStateDatas);
}

// Looks among players who are free. Unlike the other two lookups below, it stores an empty result
// too, so playerClosestToBall can become null here.
Ref<AIPlayerBase> AITeamBase::GetClosetToBallPlayer(bool isIgnoreGK,
                                                    Ref<AIPlayerBase> ignorePlayer) {
  const auto isFree = [](const auto& player) { return IsFree(*player->playerAnimBase); };
  SetClostBallPlayer(Least(listMyTeamPlayer, isIgnoreGK, ignorePlayer, isFree, DistanceToBall));
  return playerClosestToBall;
}

// Chooses from the given players, keepers excluded. If none is found, the earlier closest player
// stays and is returned.
Ref<AIPlayerBase> AITeamBase::GetClosetToBallPlayer(const Players& players) {
  if (const auto pick = Least(players, true, {}, Anyone, DistanceToBall)) SetClostBallPlayer(pick);
  return playerClosestToBall;
}

// Squared distances are enough for comparing. The answer may be the previously stored player if
// nobody able to play the ball is within the limit.
Ref<AIPlayerBase> AITeamBase::GetClosetToPoint(Vec3 point, bool isIgnoreGK,
                                               Ref<AIPlayerBase> ignorePlayer) {
  const auto gap = [point](const auto& player) { return SqrLength(PositionOf(player) - point); };
  if (const auto pick = Least(listMyTeamPlayer, isIgnoreGK, ignorePlayer, CanPlayBall, gap)) {
    SetClostBallPlayer(pick);
  }
  return playerClosestToBall;
}

// Prefers somebody between the attacker and the goal. The attacker is whoever has the ball or,
// failing that, the receiver of the pass. With no attacker, or nobody goal-side, the nearest free
// outfield player is taken.
Ref<AIPlayerBase> AITeamBase::GetClostInterceptPlayer() {
  Players goalSide;
  if (const auto attacker = Ball().playerActor ? Ball().playerActor : PassReceiver()) {
    for (const auto& player : listMyTeamPlayer) {
      if (!player->IsGoalKeeper() && IsGoalSideOf(player, attacker->aiPlayer)) {
        goalSide.push_back(player);
      }
    }
  }
  return goalSide.empty() ? GetClosetToBallPlayer(true) : GetClosetToBallPlayer(goalSide);
}

// Measures from each player's place in the formation, not from where he is now, and leaves
// playerClosestToBall alone.
Ref<AIPlayerBase> AITeamBase::GetClostPlayerByformationFromPosition(
    Vec3 point, bool isIgnoreGK, Ref<AIPlayerBase> ignorePlayer) {
  return Least(listMyTeamPlayer, isIgnoreGK, ignorePlayer, Anyone, [point](const auto& player) {
    return SqrLength(player->formationPoint->Position() - point);
  });
}

Ref<AIPlayerBase> AITeamBase::GetFarTeammate(Ref<AIPlayerBase> player) {
  // Negating turns the search for the least into one for the greatest: of mates 10 m and 40 m from
  // the ball, -40 wins. The distance is to the ball, and the player passed in is merely left out.
  // Keepers can be chosen.
  return Least(listMyTeamPlayer, false, player, Anyone,
               [](const auto& mate) { return -DistanceToBall(mate); });
}

AITeamBase::Players AITeamBase::GetPassOpponentCauseDanger(Vec3 catchPos, Vec3 passPos) {
  const Vec3 lane = catchPos - passPos;
  Players inLane;
  for (const auto& opponent : opponentTeam->listMyTeamPlayer) {
    const Vec3 toHim = PositionOf(opponent) - passPos;
    // For a pass of 20 m, an opponent 15 m away and 15 degrees off the line is counted. One 25 m
    // away is beyond the catch, and one 30 degrees off is outside the cone.
    if (SqrLength(toHim) <= SqrLength(lane) && Angle(lane, toHim) <= kPassConeDegrees) {
      inLane.push_back(opponent);
    }
  }
  return inLane;
}

void AITeamBase::UpdatePursuitPlayer(Ref<AIPlayerBase> pursuitPlayer) {
  // Both roles are emptied first. The pursuer's is filled again only if he is an outfield player
  // who is not busy with a first touch.
  playerPursuitGetBall = playerBlockPushGetBall = nullptr;
  for (const auto& player : listMyTeamPlayer) {
    // A first touch in progress is left to finish, since a new state would cut it short.
    if (player->CheckIsOneTouchBall()) continue;
    if (player->IsGoalKeeper()) {
      player->TranslateState(Key::P_守门员移动到有利位置);
    } else if (player == pursuitPlayer) {
      playerPursuitGetBall = player;
      player->TranslateState(Key::P_防守追击对方拿球球员);
    } else {
      player->TranslateState(Key::P_防守移动);
    }
  }
}

void AITeamBase::SetClostBallPlayer(Ref<AIPlayerBase> aiPlayer) {
  // Names are shown here for the side the user does not play, and for both sides in a replay. The
  // old name is hidden only on a real change, and ShowName accepts an empty player on either side.
  if (!IsUserSide(isRedTeam) || Match().recordReplayManager.IsReplayGame) {
    if (playerClosestToBall != aiPlayer) ShowName(playerClosestToBall, false);
    ShowName(aiPlayer, true);
  }
  playerClosestToBall = aiPlayer;
}

void AITeamBase::SetAllAILogicStop(bool isStop) {
  for (const auto& player : listMyTeamPlayer) player->isStopAILogic = isStop;
}

void AITeamBase::AddMagicBallEnergy(float amount) {
  // Outside the lottery mode no energy builds, and once the shot is on offer the bar stays as it
  // is until the shot is used.
  if (!Match().isCurrentLottoryMode || is_canShootMagicBall) return;
  if (Now() - f_lastShootMagicTime > kMagicCoolDown) SetMagicEnergy(f_magicBallEnergy + amount);
}

void AITeamBase::SetMagicEnergy(float value) {
  f_magicBallEnergy = value;
  // The value is not cut off: 95 plus 10 offers the shot and reports 105 to the window.
  if (value >= kMagicShotEnergy) {
    is_canShootMagicBall = true;
    OfferMagicShot(*this, true);
  }
  TellMatchWindow(WndMessaeID::UIMatch_刷新魔球能力条, {value, isRedTeam});
}

void AITeamBase::CleanMagicBallEnergy() {
  is_canShootMagicBall = false;
  f_magicBallEnergy = 0;
  // Starts the cool-down that AddMagicBallEnergy checks, so energy gained within the next 2 s does
  // not count.
  f_lastShootMagicTime = Now();
  OfferMagicShot(*this, false);
  TellMatchWindow(WndMessaeID::UIMatch_使用魔球能力条, {isRedTeam});
}

}  // namespace soccer
