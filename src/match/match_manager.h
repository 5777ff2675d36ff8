#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "actors/actor_types.h"
#include "foundation/vocabulary.h"
#include "gamedata/setting_types.h"
#include "match/hazards/scene_prop_item_manager.h"
#include "match/match_event_manager.h"
#include "match/match_types.h"
#include "match/replay/game_record_replay_manager.h"
#include "match/time_manager.h"

namespace protobuf {
class CelebrateParam;
class FreeKickParam;
class KICK_OFF_PARAM;
class MatchServeBallDatas;
class SOCCER_PLAERR_INFO;
enum Enum_PassType : int;
}  // namespace protobuf

namespace soccer {

class AITeamBase;
class AttackPropTeamManager;
class MatchBall;
enum class ENUM_TEAM_STATE : int;
struct FreeKickPosInfo;
struct UserTeamInfo;

// The director and referee of one match. Its decisions travel as commands, and the commands'
// handlers call back into it on every device. Operations that take time start their own sequence
// and return at once. The bodies are in match/director/, one file a section below.
class MatchManager : public Component {
 public:
  using PlayerRef = Ref<ZOR_ActorControllerEX>;
  using PlayerMap = OrderedMap<uint64_t, PlayerRef>;
  using PlayerCallback = std::function<void(PlayerRef)>;
  using PassCallback = std::function<void(protobuf::Enum_PassType, PlayerRef)>;

  // Creates the director when there is none. Destroy hooks and menus ask Existing() instead.
  static MatchManager& Instance();
  static Ref<MatchManager> Existing();

  void OnCreate() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  // First of all, so that the clocks are fresh for the ball and the players.
  int UpdateOrder() const override { return -100; }

  // --- What outlasts a match ---

  // Whether commands travel to other devices. The match type does not decide this.
  static bool IsOnlineGame();
  static void SetIsOnlineGame(bool isOnline);
  // The host: the user whose device decides restarts, hazards and the end of a half.
  static int MasterClientUserID();
  static void SetMasterClientUserID(int userID);
  static bool IsMasterClientMe();
  // Whether the start watchdog gave up on the last match.
  static bool isConnectTimeout();
  static void SetIsConnectTimeout(bool isTimeout);
  static ENUM_GAMEDIFICULT aiLevel();
  static void SetAiLevel(ENUM_GAMEDIFICULT level);

  // --- Look-ups ---

  // The match time.
  float Now() const { return timeManager.f_realTimeElapseForMatch; }
  // The parent of everything that must go with the match. It stands at the origin.
  Ref<Object> Root() const { return GetObject(); }
  // Throws for an id that is not in the match, where FindPlayer gives an empty reference.
  PlayerRef Player(uint64_t playerID) const;
  PlayerRef FindPlayer(uint64_t playerID) const;
  const ActorList& PlayersOf(bool isRed) const {
    return isRed ? listRedTeamPlayers : listBlueTeamPlayers;
  }
  Ref<AITeamBase> GetOurAIT_(bool isRed) const { return isRed ? redAIT_ : blueAIT_; }
  Ref<AITeamBase> GetOpponentTeam(bool isRed) const { return GetOurAIT_(!isRed); }
  // Empty outside prop mode.
  Ref<AttackPropTeamManager> AttackManagerOf(bool isRed) const {
    return isRed ? red_attackManager : blue_attackManager;
  }
  int ScoreOf(bool isRed) const { return isRed ? redTeamScore : blueTeamScore; }
  // Whether the configured match is a free-kick duel.
  static bool IsFreeKickMatch();

  // --- State ---

  // The only writer of `matchState`; tells both teams what the state means for them.
  void SetMatchState(ENUM_MATCH_STATE state);
  int SetScore(int newScore, bool isRedTeam);
  void SetIsExtraTime(bool isExtraTime) { isExtraMatchTime = isExtraTime; }

  // --- Set-up, in the order the loader calls it ---

  void InitFieldAsyn(const std::string& groundName, Action<> onFinished);
  void InitMatchBall();
  void InitMatchEvent();
  void InitFreeKickEvent();
  void InitKickOffForMatchStart();
  void InitDocuments();
  void InitGamePropItems();
  void InitTeamAttackProp();
  // Builds the players one after another, then calls back.
  void InitPlayers(const std::vector<Shared<UserTeamInfo>>& listuserPlayers, Action<> onSuccess);
  void GetTeamLevel();
  // After the delay: runs `InitPlayer`, lines up, and starts the match or reports ready.
  void DelayReadyForMatch(float delayTime, Action<> InitPlayer);
  void DelayReadyForFreeKick(float delayTime, Action<> InitPlayer);
  void InitAI();
  void SetOffenceSide(bool isRedTeamOffenceLeftToRight);
  void InitTeamFormation();
  void InitRandSeed();
  // On the host: counts a listed user as ready, and starts the match, once, when all are.
  void AddAndCheckAllUserInitScene(const std::string& nickName);

  // Gives up on an online match that has not started 30 s from now.
  void ArmStartWatchdog();
  void CancelStartWatchdog();
  // What the watchdog does: tears the match down, the director included, and tells the user.
  void MatchStartTimeoutChecker();
  // Destroys the pitch, ball, players, props and hazards. The caller destroys the director.
  void deleteAllMatchGameObject();

  // --- Kick-offs, goals and halves ---

  void SetCharacterStartMatchPosition(const protobuf::KICK_OFF_PARAM& kickoffData);
  // Blows the whistle at the kick-off's time.
  void StartKickOffCountDown(const protobuf::KICK_OFF_PARAM& kickOffParam);
  void KickOffCountDown(const protobuf::KICK_OFF_PARAM& kickOffParam);
  // Lines up at the kick-off's time: after a goal, for the second half, for extra time.
  void DelayKickOffBall(const protobuf::KICK_OFF_PARAM& kickoffData);
  void CheckRegistMatchTutorial();
  // Arm and disarm the detection of goals and of the ball leaving the pitch.
  void AddEventBallOutOrGoalForMatch();
  void RemoveEventBallOutOrGoalForMatch();
  void EnterExtraMatch();
  void CheckSendMatchEnd();
  void DelaySendMatchEnd(float delayTime);
  // Pause and resume. Online they do nothing.
  void StopMatch();
  void ResumMatch();

  // --- The end ---

  // The final whistle, the season's bookkeeping and the closing scene. Runs once.
  void EnterMatchOver();
  void PlayMatchOverAnim(bool isWinCup);
  void PlayMyWinAnim();
  void ShowWinTheCupAnim();

  // --- Restarts ---

  void SetCharacterThrowInPostion(PlayerRef thrower, Vec3 throwPoint);
  void SetCharacterCornerKickPosition(bool isBallLeftSideInDefenceGoal, bool isRedTeamKick,
                                      uint64_t kickPlayer);
  void SetCharacterGoalKickPosition(bool isBallLeftSideInDefenceGoal, bool isRedTeamKick);
  // Whether a restart must give way because play has already stopped for something else. Online
  // the host calls the ball out and a goal may come from the other device: it can reach a device
  // before the restart fires there, or while the restart waits to line the players up. The goal
  // stands, and the restart is dropped on every device alike.
  bool RestartGivesWay(std::string_view restart) const;
  // Lines both teams up afresh, as two users agree to do when play is stuck.
  void InitServeBallInfo(const protobuf::MatchServeBallDatas& datas);
  // Sends the stored serve again; nothing when there is none.
  void ResendServerBallInfo();
  void ResendServerBallInfo(const protobuf::MatchServeBallDatas& datas);

  // --- Free-kick duels ---

  void GenerateFreeKickList();
  // A spot that has not been used since all were last used up.
  const FreeKickPosInfo& GetNewFreeKickPos();
  // After the delay, places keeper, wall and kicker for one kick.
  void SetFreeKickPosition(float delayTime, const protobuf::FreeKickParam& freeKickDatas);
  void AddEventBallOutOrGoalForFreeKick();
  // Ends the kick as a miss, unless it has ended already. Only the host sends the command.
  void ReportFreeKickMiss();
  // The kick has left over a touch line: nothing at the goal decides it any more.
  bool IsFreeKickOverTouchLine() const { return freeKickPhase_ == FreeKickPhase::Out; }
  void AddFreeKickRound(bool isRed);
  void SetIsFirstRoundFreeKickRedTeam(bool isRed) { isFirstRoundFreeKickRedTeam = isRed; }

  // --- High-ball duels, judged on the host ---

  struct HighBallClaim {
    PlayerRef player;
    EENUM_AFTER_GET_BALL action;
    std::string plan;
  };
  // Adds a claim: stop, pass or shot, with the bytes of its plan.
  void AddHightBallPlayerToList(PlayerRef player, EENUM_AFTER_GET_BALL actionType,
                                std::string actionDatas);
  // Answers the claims once there are two, or the only one has waited long enough.
  void CheckResponsHightBall();
  void ClearHightBallList();

  // --- Who the user steers ---

  // Hands the user the best-placed outfield player other than the one he has.
  void SwitchControl1Player();
  // Does nothing for a player of the other side.
  void SwitchControl1PlayerByPlayer(PlayerRef player);
  void SetIsOurTeamControlByAI(bool isControlByAI);
  // The opponent has gone: carries on offline, as the host, against the AI.
  void SetOnlineGameControlByAI();
  void SetActiveController(bool isActive);

  // --- Difficulty, time scale and small services ---

  void UpdateGameDifficulty();
  Enum_GameDifficulty GetCurrentDifficulty() const { return currentDifficulty; }
  void SetTimeScale(float scale);
  // Freezes the match for some real seconds. Switched off by `is_testBool3`.
  void StopTimeScale(float seconds);
  void SetOrigTimeScaleBeforeShot(float timeScale);
  void SetEnableMaigcBallEnd(PlayerRef shootPlayer);
  void SetOpponentTeamGray(bool isGray);
  void UpdateShowLotteryLeftTimeRedTeam(float time);
  void UpdateShowLotteryLeftTimeBlueTeam(float time);
  // Shows a run of goals on the in-match screen: its length, and the score it took from and to.
  void AddComboCount(int count, int beginScore, int endScore);
  void SetIsCurrentLotteryMode(bool isLottery) { isCurrentLottoryMode = isLottery; }
  void SetIsOpenAutoSprint(bool isOpen) { IsOpenAutoSprint = isOpen; }
  void SetCatchBallArrow(PlayerRef player) { actorShowCatchBall = player; }
  void SetCelebrate(const protobuf::CelebrateParam& celebrate);
  void SetKeepBallPlayer(PlayerRef player);

  // The tutorial listens to the user's actions through these.
  void SetPassEvent(PassCallback callback) { OnPassEvent = std::move(callback); }
  void SetShootEvent(PlayerCallback callback) { OnShootEvent = std::move(callback); }
  void SetPunchEvent(PlayerCallback callback) { OnPunchEvent = std::move(callback); }
  void SetTackleEvent(PlayerCallback callback) { OnTackleEvent = std::move(callback); }
  void SetSpintEvent(PlayerCallback callback) { OnSpintEvent = std::move(callback); }
  void SetJumpWithBallEvent(PlayerCallback callback) { OnJumpWithBallEvent = std::move(callback); }
  void SetSwitchEvent(PlayerCallback callback) { OnSwitchEvent = std::move(callback); }
  void CleanAllTutorialEvent();

  // --- Services and scene objects ---

  TimeManager timeManager;
  GameRecordReplayManager recordReplayManager;
  ScenePropItemManager scenePropItemManager;
  MatchEventManager matchEventManager;
  Ref<MatchBall> ballBase;
  Ref<AITeamBase> redAIT_, blueAIT_;
  Ref<AttackPropTeamManager> red_attackManager, blue_attackManager;
  Ref<Object> go_matchFieldObject;

  // --- Players. A side's list starts with its keeper and ends with the forward who kicks off ---

  PlayerMap dicPlayerAnimControl, dicRedPlayerAnimControl, dicBluePlayerAnimControl;
  ActorList listRedTeamPlayers, listBlueTeamPlayers;
  ActorList listMyPlayers;
  bool IsMeRedTeam = false;
  bool isMyTeamControlByAI = false;
  bool IsOpenAutoSprint = false;
  bool isControllerDefenseMove = false;
  PlayerRef controlPlayerByUser;
  PlayerRef playerKeepBall;  // who got the ball last
  PlayerRef playerThrowIn, playerConnerKick;
  PlayerRef actorShowCatchBall;

  // --- The state of play ---

  ENUM_MATCH_STATE matchState = ENUM_MATCH_STATE::match_not_start;
  int redTeamScore = 0, blueTeamScore = 0;
  int redTeamLevel = 0, blueTeamLevel = 0;  // mean ability
  bool isExtraMatchTime = false;            // known only to the host
  bool isCurrentRedTeamServeBall = false;
  bool isActiveEventBallOutOrGoal = false;
  bool isStopPlayerLogic = false;  // from a restart's whistle until everyone is placed
  bool isInitMatchResource = false;
  bool isMatchOver = false;           // from the final whistle
  bool isCurrentLottoryMode = false;  // props and hazards are on
  bool isInTutorial = false;
  Shared<protobuf::KICK_OFF_PARAM> kickOffForMatchStart;
  Shared<protobuf::CelebrateParam> currentCelebrate;
  Shared<protobuf::MatchServeBallDatas> matchServeBallDatas;

  int redTeamFreeKickRound = 0, blueTeamFreeKickRound = 0;  // kicks taken
  bool isFirstRoundFreeKickRedTeam = false;
  Vec3 currentRoundFreeKickPosInfo{0};
  std::vector<int> listInfoFreeKickParam;  // ids of the spots not yet drawn

  // --- The online start ---

  std::map<std::string, float> dicUsersTime;  // peers that asked for the host's clock
  std::set<std::string> dicFinishedInitScene;
  int randSeed = 0;

  // --- Pace and difficulty ---

  float f_timeScale = 1;
  float f_gameDeltaTime = 0;  // the frame time of ball, players and action states
  float f_origTimeScaleBeforeShot = 0;
  bool is_testBool3 = true;
  Enum_GameDifficulty currentDifficulty{};
  float f_lastLotteryLeftTimeRedTeam = 0, f_lastLotteryLeftTimeBlueTeam = 0;
  float fwinRate = 0;
  int i_matchTotal = 0;

  PassCallback OnPassEvent;
  PlayerCallback OnShootEvent, OnPunchEvent, OnTackleEvent, OnSpintEvent, OnJumpWithBallEvent,
      OnSwitchEvent;

 private:
  enum class Period { FirstHalf, SecondHalf, ExtraTime };
  // `Out`: gone over a touch line, so that only a board or the end of its roll ends the kick.
  enum class FreeKickPhase { NotStarted, Open, Out, Decided, Counted };
  struct Signing {
    Shared<protobuf::SOCCER_PLAERR_INFO> player;
    Shared<UserTeamInfo> team;
  };

  Sequence LoadScene(std::string groundName, Action<> onFinished);
  void InitNextCharacter(std::vector<Signing> signings, size_t index, Action<> onSuccess);
  void InitCharacter(Ref<Object> playerGO, const Signing& signing);
  void PrepareClockAndBall();
  void ReportSceneReady();
  void SendFirstFreeKick(bool isRedTeamKick);
  void StartReplay();

  void OnPlayerGetBall(PlayerRef holder);
  void OnBallInGoal();
  void OnBallOverTouchLine();
  void OnBallOverGoalLine();
  void OnFullTime();
  protobuf::KICK_OFF_PARAM ExtraTimeKickOff() const;
  bool HasRedScored() const;
  void SetSituations(bool isRed, ENUM_TEAM_STATE ours, ENUM_TEAM_STATE theirs);

  void FinishMatch();
  void RecordResultAndClose();
  void DelayTimeOutAnim(int redLead, Action<> onEventAfterAnim);
  Sequence TrophyCeremony();

  void StopPlayForRestart();
  void DropClaimOnPlacedBall();
  void PlaceForThrowIn(Vec3 throwPoint);
  void PlaceForCorner(bool isRedTeamKick, bool isLeft);
  void PlaceForGoalKick(bool isRedTeamKick, bool isLeft);

  void PlaceForFreeKick(bool isRedTeamKick, Vec3 ballPos);
  void OnFreeKickInGoal();
  void OnFreeKickOverTouchLine();

  Sequence FreezeFrame(float seconds);

  void GiveCursorTo(PlayerRef player);
  void UpdateReferenceOpponent();
  void TakeOverRefereeing();
  void IssueMissingKickOff();
  void IssueMissingFreeKickStep();

  std::vector<HighBallClaim> highBallClaims_;
  float f_hightBallResponsTime = 0;  // when a lone claim is answered

  PlayerRef defOppPlayerTmp;  // the opponent last seen with the ball, whom the switch defends
  float f_lastSwitchControlPlayerTime = 0;

  SequenceHandle watchdog_;
  SequenceHandle nextStep_;                  // the line-up, whistle or end that is being waited for
  Shared<protobuf::KICK_OFF_PARAM> lineUp_;  // the kick-off last lined up for
  Period period_ = Period::FirstHalf;
  FreeKickPhase freeKickPhase_ = FreeKickPhase::NotStarted;
  PlayerRef freeKickTaker_;
  float iceDoorHitPendingUntil_ = 0;  // game time
  bool isLoading_ = false;            // the pitch has begun to load
  bool isReady_ = false;              // the set-up has run to its end
  bool isStartSent_ = false;
  bool isEnding_ = false;
};

}  // namespace soccer
