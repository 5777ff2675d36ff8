// The director's life, its frame, its states, and the small services that the rest of play uses.

#include "actors/actor_controller_ex.h"
#include "actors/actor_play_collider.h"
#include "ai/ai_team_base.h"
#include "ball/match_ball.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "foundation/game_preferences.h"
#include "foundation/vorm_debug.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/match_cues.h"
#include "match/match_manager.h"
#include "match/pitch/ground.h"
#include "proto/match_flow.pb.h"

namespace soccer {
namespace {

// Settings that the static accessors reach without a director, so they can be read and set while
// no match exists.
struct BetweenMatches {
  bool isOnline = false;
  int masterUserID = 0;
  bool isConnectTimeout = false;
  ENUM_GAMEDIFICULT aiLevel = ENUM_GAMEDIFICULT::easy;
};
PerRuntime<BetweenMatches> kept;

constexpr int kBeginnerMatches = 9;
constexpr int kWeakTeamAbility = 70;

// The AI leans on a user who is ahead and eases off for one who is behind. Against beginners and
// with a weak side it never tries hard.
Enum_GameDifficulty DifficultyFor(int lead, int myAbility, int theirAbility) {
  using enum Enum_GameDifficulty;
  // Both conditions must hold: few matches played and the huge-win setting on.
  const bool isBeginner =
      UserGlobalInfo::Instance().totalCount <= kBeginnerMatches && GlobalGameSettings::IsHugeWin();
  // An opponent of 65 is weak against a side of 68, but not against one of 60.
  const bool isWeakOpponent = theirAbility < kWeakTeamAbility && theirAbility < myAbility;
  // The top level for this group is 容易, and only from a lead of three goals.
  if (isBeginner || isWeakOpponent) return lead >= 3 ? 容易 : 超易;
  // For everybody else, two goals behind or worse gives 容易, from -1 to 1 gives 普通, and two ahead
  // or more gives 难.
  if (lead <= -2) return 容易;
  return lead >= 2 ? 难 : 普通;
}

}  // namespace

MatchManager& MatchManager::Instance() {
  return engine::SingleComponent<MatchManager>("MatchManager");
}
// May be empty, so callers test the result before using it, as the commentary does.
Ref<MatchManager> MatchManager::Existing() { return engine::InstanceSlot<MatchManager>(); }

bool MatchManager::IsOnlineGame() { return kept->isOnline; }
void MatchManager::SetIsOnlineGame(bool isOnline) { kept->isOnline = isOnline; }
int MatchManager::MasterClientUserID() { return kept->masterUserID; }
void MatchManager::SetMasterClientUserID(int userID) {
  VormDebug::LogError("SetMasterClientNickName {}", userID);
  kept->masterUserID = userID;
}
bool MatchManager::IsMasterClientMe() {
  return UserGlobalInfo::Instance().myUserId == kept->masterUserID;
}
bool MatchManager::isConnectTimeout() { return kept->isConnectTimeout; }
void MatchManager::SetIsConnectTimeout(bool isTimeout) { kept->isConnectTimeout = isTimeout; }
ENUM_GAMEDIFICULT MatchManager::aiLevel() { return kept->aiLevel; }
void MatchManager::SetAiLevel(ENUM_GAMEDIFICULT level) { kept->aiLevel = level; }
bool MatchManager::IsFreeKickMatch() { return MatchDatas::IsFreeKickMatch(); }

// For ids that must belong to a player of this match. Where the id may be unknown, use FindPlayer
// and test its result.
MatchManager::PlayerRef MatchManager::Player(uint64_t playerID) const {
  return dicPlayerAnimControl.at(playerID);
}
MatchManager::PlayerRef MatchManager::FindPlayer(uint64_t playerID) const {
  return dicPlayerAnimControl.ValueOr(playerID);
}

void MatchManager::OnCreate() {
  const UserGlobalInfo& profile = UserGlobalInfo::Instance();
  // The cast keeps the fraction: 3 wins in 4 matches give 0.75, where integer division would give
  // 0. Without a match played the rate keeps its initial value, which also avoids dividing by
  // zero.
  if (profile.totalCount > 0) fwinRate = static_cast<float>(profile.winCount) / profile.totalCount;
}

void MatchManager::OnUpdate() {
  // Set before the test for the end, so users of the scaled frame time get a current value after
  // the match too. At a scale of 0.5, a frame of 0.02 seconds counts as 0.01.
  f_gameDeltaTime = Time().Delta() * f_timeScale;
  if (matchState == ENUM_MATCH_STATE::finishMatch) return;

  TellMatchScreen(WndMessaeID::UIMatch_刷新比赛时间, {timeManager.UpdateMatchTime()});
  timeManager.UpdateForRealElapseTimeForMatch();
  timeManager.UpdateCheckTheMatchTimeOut();
  timeManager.UpdateFPSFrame();
  scenePropItemManager.UpdateCheckGenerateProp();
  CheckResponsHightBall();
}

void MatchManager::OnLateUpdate() {
  const engine::Input& input = engine::Input::Instance();
  if (input.Pressed(engine::Key::R)) recordReplayManager.SaveRecordInfoDocument();
  if (input.Pressed(engine::Key::T)) recordReplayManager.LoadAndReplayRecordInfoDocument();
}

void MatchManager::SetMatchState(ENUM_MATCH_STATE state) {
  using enum ENUM_MATCH_STATE;
  using enum ENUM_TEAM_STATE;
  VormDebug::Log("SetMatchState {}", EnumName(state));
  // The end is final: no later state replaces it. The test looks at the old state, so finishMatch
  // itself still passes through once and stops the teams below. The log line above also shows
  // requests that are refused here.
  if (matchState == finishMatch) return;
  matchState = state;

  switch (state) {
    case matching:
    case freeKicking: {
      // Switched on only for these two states and off for a celebration or a kick-off; the
      // remaining states leave it as it was.
      timeManager.isRateTime = true;
      redAIT_->SetAllAILogicStop(false);
      blueAIT_->SetAllAILogicStop(false);
      const bool isHeld = ballBase->playerActor && (ballBase->BallState == protobuf::KeepByPlayer ||
                                                    ballBase->BallState == protobuf::dribbling);
      // Attack and defence are dealt out only when somebody has the ball. With a loose ball both
      // teams keep the situation they had.
      if (state == matching && isHeld) {
        SetSituations(ballBase->playerActor->isRedTeam, OFFENCE, DEFENCE);
      }
      break;
    }
    case celebrate_goal: {
      timeManager.isRateTime = false;
      // An own goal turns the result round: red putting it into its own net compares true with
      // true, so blue celebrates. SetCelebrate must have run before this state is entered.
      const bool redScored =
          Player(currentCelebrate->goalplayerid())->isRedTeam != currentCelebrate->isowngoal();
      GetOurAIT_(redScored)->TranslateState(AIStateKey::T_进球庆祝);
      GetOpponentTeam(redScored)->TranslateState(AIStateKey::T_被进球沮丧);
      if (isExtraMatchTime) CheckSendMatchEnd();
      break;
    }
    case waitting_kickOff:
      SetSituations(isCurrentRedTeamServeBall, READY_KICK_OFF, WAITTING_OPP_KICK_OFF);
      break;
    case kickOff:
      timeManager.isRateTime = false;
      ShowStateTip("正在开球");
      // Recomputed at each kick-off, so a goal affects the difficulty from the restart onwards and
      // not in the middle of play.
      UpdateGameDifficulty();
      GetOurAIT_(isCurrentRedTeamServeBall)->SetTeamState(KICK_OFF);
      break;
    case finishMatch:
      ShowStateTip("比赛结束");
      [[fallthrough]];
    case restAfterTimeOut:
      // Both sides get the same situation, so the colour passed makes no difference.
      SetSituations(true, STOP_MATCH, STOP_MATCH);
      break;
    case match_not_start:
    case getCup:
      break;
  }
}

void MatchManager::SetSituations(bool isRed, ENUM_TEAM_STATE ours, ENUM_TEAM_STATE theirs) {
  GetOurAIT_(isRed)->SetTeamState(ours);
  GetOpponentTeam(isRed)->SetTeamState(theirs);
}

int MatchManager::SetScore(int newScore, bool isRedTeam) {
  return (isRedTeam ? redTeamScore : blueTeamScore) = newScore;
}

void MatchManager::UpdateGameDifficulty() {
  const GamePreferences& build = GamePreferences::Instance();
  // The order decides: a forced difficulty beats everything, training comes next, and the score
  // counts only in offline matches.
  if (build.isForceGameDifficulty) {
    currentDifficulty = build.forceDifficulty;
  } else if (MatchDatas::Instance().matchType == protobuf::TRANNING) {
    currentDifficulty = Enum_GameDifficulty::普通;
  } else if (IsOnlineGame()) {
    currentDifficulty = Enum_GameDifficulty::普通;
    // Leaves before the display below, so an online match does not show its difficulty.
    return;
  } else {
    // The lead is seen from the user's side: at 1 to 3 it is -2.
    currentDifficulty = DifficultyFor(ScoreOf(IsMeRedTeam) - ScoreOf(!IsMeRedTeam),
                                      GetOurAIT_(IsMeRedTeam)->i_teamAverageAbility,
                                      GetOpponentTeam(IsMeRedTeam)->i_teamAverageAbility);
  }
  if (build.isReleaseVersion) return;
  TellMatchScreen(
      WndMessaeID::UIMatch_更新难度显示,
      {fmt::format("{}   {}", EnumName(currentDifficulty), UserGlobalInfo::Instance().totalCount)});
}

// Slows the director's frame time and the players' animations, but not the engine's clock, which
// FreezeFrame stops.
void MatchManager::SetTimeScale(float scale) {
  f_timeScale = scale;
  for (const auto& [id, player] : dicPlayerAnimControl) player->SetAnimSpeed(scale);
}

void MatchManager::StopTimeScale(float seconds) {
  if (!is_testBool3) Start(FreezeFrame(seconds));
}

Sequence MatchManager::FreezeFrame(float seconds) {
  Time().SetScale(0);
  // Waits in real time, because scaled time stands still at 0 and a wait on it would never end.
  co_await RealSeconds(seconds);
  // Time resumes at normal speed, whatever the scale was before the freeze.
  Time().SetScale(1);
}

void MatchManager::SetOrigTimeScaleBeforeShot(float timeScale) {
  VormDebug::Log("保存慢动作前动作");
  // A release build ignores the scale passed in and stores normal speed.
  f_origTimeScaleBeforeShot = GamePreferences::Instance().isReleaseVersion ? 1 : timeScale;
}

void MatchManager::SetEnableMaigcBallEnd(PlayerRef shootPlayer) {
  Ground::Instance().SetEnableGameObjectForEffectBall(false);
  // The energy is taken from the shooter's team, so the player passed must not be empty.
  GetOurAIT_(shootPlayer->isRedTeam)->CleanMagicBallEnergy();
  ballBase->ShowEffectBall(true);
  SetTimeScale(1);
}

// Always acts on the user's opponents. The grey stays until a call with false takes it off.
void MatchManager::SetOpponentTeamGray(bool isGray) {
  for (const PlayerRef& player : PlayersOf(!IsMeRedTeam)) player->SetColorGray(isGray);
}

void MatchManager::UpdateShowLotteryLeftTimeRedTeam(float time) {
  TellMatchScreen(WndMessaeID::刷新红队乐透技能倒计时, {time});
}

void MatchManager::UpdateShowLotteryLeftTimeBlueTeam(float time) {
  TellMatchScreen(WndMessaeID::刷新蓝队乐透技能倒计时, {time});
}

void MatchManager::AddComboCount(int count, int beginScore, int endScore) {
  TellMatchScreen(WndMessaeID::UIMatch_3分球加连击, {count});
  TellMatchScreen(WndMessaeID::UIMatch_3分球结算连击, {beginScore, endScore});
}

void MatchManager::SetCelebrate(const protobuf::CelebrateParam& celebrate) {
  // Keeps its own copy, so the caller's message need not outlive the call. The celebration and the
  // kick-off after it both read the scorer from here.
  currentCelebrate = MakeShared<protobuf::CelebrateParam>(celebrate);
}

void MatchManager::SetKeepBallPlayer(PlayerRef player) {
  // The ball holder is recorded in two places, so a change has to go through here to keep the
  // director and the colliders in agreement.
  playerKeepBall = player;
  ActorPlayColliderParent::Instance().SetKeepBallPlayer(player);
}

void MatchManager::CleanAllTutorialEvent() {
  // Empties the hooks so that handlers set for a tutorial are not called by later play.
  OnPassEvent = nullptr;
  OnShootEvent = OnPunchEvent = OnTackleEvent = OnSpintEvent = OnJumpWithBallEvent = OnSwitchEvent =
      nullptr;
}

}  // namespace soccer
