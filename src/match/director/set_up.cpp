// Building a match, starting it, and taking it down again.

#include <algorithm>

#include "actionstates/player_controller.h"
#include "actors/actor_controller_ex.h"
#include "actors/avatar/avatar_factory.h"
#include "actors/input/input_joy_stick_base.h"
#include "actors/player_behaviour_manager.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "ball/match_ball.h"
#include "engine/animation/animator.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "foundation/assets/assets_factory.h"
#include "foundation/game_preferences.h"
#include "foundation/layers.h"
#include "foundation/tools/menu_tools.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "gamedata/match_datas.h"
#include "gamedata/ratings.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "match/commentary_manager.h"
#include "match/main_view_choice_player_datas.h"
#include "match/match_cues.h"
#include "match/match_manager.h"
#include "match/pitch/ground.h"
#include "match/pitch/soccer_field.h"
#include "match/props/attack_prop_team_manager.h"
#include "match/tools/scene_tools.h"
#include "net/protobuf/wire_vector.h"
#include "proto/match_flow.pb.h"
#include "proto/replay.pb.h"

namespace soccer {
namespace {

constexpr float kStartDelay = 2;  // seconds from "everyone is ready" to the whistle
constexpr float kBallModelScale = 1.2f;

// Whether another device plays the other side. Robots and the free-kick AI live on this one, even
// when the back end is an online one.
bool IsAgainstPeople() {
  const protobuf::ENUM_MATCH_TYPE type = MatchDatas::Instance().matchType;
  return MatchManager::IsOnlineGame() && type != protobuf::ONLINEVsRobot &&
         type != protobuf::FREE_KICK;
}

int AvatarTextureSize() {
  const ConstValue& constants = ConstValue::Instance();
  return GamePreferences::Instance().IsDesktop() ? constants.i_matchTexPixForSteam
                                                 : constants.i_matchTexPix;
}

// Adds one AI component to each player of the side and links it back to that player. The result
// keeps the order of the list, and an empty side gives an empty vector.
std::vector<Ref<AIPlayerBase>> GiveAIs(const ActorList& side) {
  std::vector<Ref<AIPlayerBase>> minds;
  for (const auto& player : side) {
    minds.push_back(player->GetObject().AddComponent<AIPlayerBase>());
    player->SetAI(minds.back());
  }
  return minds;
}

}  // namespace

// Starts the loading and returns; onFinished runs once the scene is in. The scores go back to zero
// here, so the result of the last match has to be read before this call.
void MatchManager::InitFieldAsyn(const std::string& groundName, Action<> onFinished) {
  isLoading_ = true;
  redTeamScore = blueTeamScore = 0;
  // Should the server not answer the start call, this match must not settle as the last one.
  MatchDatas::Instance().matchId = 0;

  // The caller is told first and the archive is dropped after that. The failure path below passes
  // onFinished alone, as it has no archive to unload.
  const auto thenUnload = [groundName, onFinished] {
    Call(onFinished);
    AssetsFactory::UnLoadAssetBundleByBundleName(groundName, false);
  };
  GameCommonTool::LoadAssetBundleByPath(
      groundName, [groundName](float progress) { VormDebug::Log("{} {}", groundName, progress); },
      Bound(this, [this, groundName, thenUnload] { Start(LoadScene(groundName, thenUnload)); }),
      // Without its archive the scene may still be among the packed resources.
      Bound(this, [this, groundName, onFinished](const std::string&) {
        Start(LoadScene(groundName, onFinished));
      }));
}

// Both parameters are taken by value because this is a coroutine: it is suspended while the scene
// loads, and a reference could by then point to a string that is gone.
Sequence MatchManager::LoadScene(std::string groundName, Action<> onFinished) {
  VormDebug::Log("LoadScene: {}", groundName);
  const Shared<engine::SceneLoad> load = engine::Scene::Instance().Load(groundName);
  auto loaded = Until([load] { return load->done; });
  co_await loaded;
  // Looked up only when the load is done. InitAI hangs both AI teams under this object, and
  // deleteAllMatchGameObject destroys it.
  go_matchFieldObject = SoccerField::Instance().GetObject();
  // Set before onFinished, so that the callback and a later start timeout already see the pitch as
  // loaded.
  isInitMatchResource = true;
  Call(onFinished);
}

// Builds the ball with the user's model as its child. It has to run before InitPlayers, because
// InitCharacter hands ballBase to each new actor.
void MatchManager::InitMatchBall() {
  VormDebug::Log("InitMatchBall");
  isMatchOver = false;
  const Ref<Object> ball = SpawnInMatch("NotToBundle/Prefabs/Ball");
  const Ref<Object> model = GameCommonTool::GetBallGameObject(UserGlobalInfo::Instance().myBallId);
  model->SetParent(ball, Keep::kLocal);
  // Position and scale are set after the parenting and are relative to the ball: the model sits at
  // its centre with a local scale of 1.2.
  model->SetLocalPosition(kZero);
  model->SetLocalScale(Vec3(kBallModelScale));
  ball->SetTag("Ball");
  ball->SetLayer(LayerNumber(Layer::Ball));
  ballBase = ball->AddComponent<MatchBall>();
  ballBase->go_ballMesh = model;
  ballBase->AddEventBallGetByPlayer(Bound(this, &MatchManager::OnPlayerGetBall));
}

void MatchManager::InitMatchEvent() {
  // A fresh manager replaces the one of the last match before the events are registered, so
  // registrations held in the old one do not pile up.
  matchEventManager = {};
  matchEventManager.RegistEvent();
}

// A free-kick match gets an empty manager as well, but RegistEvent is not called on it.
void MatchManager::InitFreeKickEvent() { matchEventManager = {}; }

// Prepares the opening kick-off, taken by the blue side. DelayReadyForMatch dereferences this
// message when its delay ends, so it has to be created before then.
void MatchManager::InitKickOffForMatchStart() {
  kickOffForMatchStart = MakeShared<protobuf::KICK_OFF_PARAM>();
  kickOffForMatchStart->set_isredkickoff(false);
  kickOffForMatchStart->set_islefttorightoffence(true);
  kickOffForMatchStart->set_kickofftype(protobuf::MatchStart);
  TellAllWindows(WndMessaeID::UIMatch_隐藏);
  SoccerField::Instance().SetEnableBallCamera(true, true);
  Ground::Instance().SetIsShowGroundCamera(true);
}

void MatchManager::InitDocuments() {
  ShopDatas::LoadPassBall();
  ShopDatas::LoadSaveBall();
  ShopDatas::LoadStopBall();
  ShopDatas::LoadBeHitData();
  ShopDatas::LoadAttackInfo();
  ShopDatas::LoadTackleInfo();
  ShopDatas::LoadDribbleBall();
  ShopDatas::LoadFallDownInfo();
  ShopDatas::LoadCelebrateInfo();
  ShopDatas::LoadJumpWithBallInfo();
  ShopDatas::LoadFormationList();
  // The tables above are loaded for every match, the spots below only for free kicks. The list is
  // emptied before it is generated, so that no spot of an earlier match stays in it.
  if (!IsFreeKickMatch()) return;
  ShopDatas::LoadFreeKickPosInfo();
  listInfoFreeKickParam.clear();
  GenerateFreeKickList();
}

void MatchManager::InitGamePropItems() {
  // Either the local preference or the match setup is enough to turn the mode on. The result also
  // goes into the recording and to the match screen, and InitTeamAttackProp relies on it, so this
  // method has to run first.
  isCurrentLottoryMode =
      GamePreferences::Instance().isForceLotteryMode || MatchDatas::Instance().isLotteryMode;
  recordReplayManager.recordOrReplayInfo->set_islottery(isCurrentLottoryMode);
  TellMatchScreen(WndMessaeID::UIMatch_是否显示道具模式UI, {isCurrentLottoryMode});
  scenePropItemManager.InitPropItems();
}

void MatchManager::InitTeamAttackProp() {
  if (!isCurrentLottoryMode) return;
  const auto build = [this](const char* name, bool isRed) {
    const auto manager = Object::Create(name, Root())->AddComponent<AttackPropTeamManager>();
    manager->InitPropManager(isRed);
    return manager;
  };
  // Both managers are created under the root, so the sweep of its children in
  // deleteAllMatchGameObject takes them along.
  red_attackManager = build("red_AttackPropManager", true);
  blue_attackManager = build("blue_AttackPropManager", false);
}

// Empties the collections of the last match, flattens both squads into one list of signings and
// hands it to InitNextCharacter, which fills the collections again as the models arrive. The
// players are complete only when onSuccess runs, not when this method returns.
void MatchManager::InitPlayers(const std::vector<Shared<UserTeamInfo>>& listuserPlayers,
                               Action<> onSuccess) {
  if (const auto bus = PlayerBehaviourManager::Existing()) bus->dicActorController.clear();
  for (ActorList* list : {&listRedTeamPlayers, &listBlueTeamPlayers, &listMyPlayers}) list->clear();
  for (PlayerMap* map :
       {&dicPlayerAnimControl, &dicRedPlayerAnimControl, &dicBluePlayerAnimControl}) {
    map->clear();
  }

  std::vector<Signing> signings;
  std::vector<std::string> ids;
  const int me = UserGlobalInfo::Instance().myUserId;
  for (const Shared<UserTeamInfo>& team : listuserPlayers) {
    // Known before any player is rated: what a player may celebrate and how hard the opposing
    // keeper is to beat depend on which side is the user's, and last match's side may differ.
    if (team->userId == me) IsMeRedTeam = team->isRedTeam;
    for (const SharedPlayer& player : team->players) {
      std::string id = std::to_string(player->playerid());
      // Both teams share one list of ids, so a player who is named twice is built once, for the
      // team that comes first. Squads of 7, 9 and 7, 12 give the signings 7, 9 and 12.
      if (std::ranges::count(ids, id) > 0) {
        VormDebug::LogError("重复的球员id:{} 字典目前的球员：{}", id, engine::Join(ids, ","));
        continue;
      }
      ids.push_back(std::move(id));
      signings.push_back({player, team});
    }
  }
  InitNextCharacter(std::move(signings), 0, std::move(onSuccess));
}

// Builds the characters one after the other: each finished model leads to a call with the next
// index, until the index equals the number of signings. Two signings give calls with 0, 1 and 2,
// and the last one runs onSuccess. An empty list gets there at once.
void MatchManager::InitNextCharacter(std::vector<Signing> signings, size_t index,
                                     Action<> onSuccess) {
  if (index == signings.size()) {
    Call(onSuccess);
    return GetTeamLevel();
  }
  const protobuf::SOCCER_PLAERR_INFO& player = *signings.at(index).player;
  AvatarFactory::CreateCharacterAsyn(
      ShopDatas::GetEquipments(player), player.skincolor(), AvatarTextureSize(),
      player.playernumber(), [self = Ref(this), signings, index, onSuccess](Ref<Object> model) {
        // The director may be gone by the time a model arrives. The model would then have no
        // owner, so it is destroyed, and the chain ends without onSuccess.
        if (!self) return DestroyNow(model);
        self->InitCharacter(model, signings.at(index));
        self->InitNextCharacter(signings, index + 1, onSuccess);
      });
}

// Turns a finished model into a player of the match and enters it in the maps and lists that
// GetTeamLevel, InitAI and SetOffenceSide go through later.
void MatchManager::InitCharacter(Ref<Object> playerGO, const Signing& signing) {
  const uint64_t id = signing.player->playerid();
  const bool isRed = signing.team->isRedTeam;

  playerGO->SetParent(Root());
  playerGO->SetName(fmt::format("Character_{}", id));
  // Parked apart from the others, and off the pitch, until the line-up.
  playerGO->SetPosition({2.f * dicPlayerAnimControl.size(), 0, -100});
  playerGO->GetOrAddComponent<engine::Animator>()->SetController(MatchAnimatorController());

  const PlayerRef actor = playerGO->AddComponent<ZOR_ActorControllerEX>();
  actor->SetBall(ballBase);
  actor->isRedTeam = isRed;
  actor->playerID = id;
  actor->playerName = signing.player->nickname();
  // The parking place above uses the size of this map before the insertion, so the first three
  // players stand at x = 0, 2 and 4.
  dicPlayerAnimControl.Set(id, actor);
  (isRed ? dicRedPlayerAnimControl : dicBluePlayerAnimControl).Set(id, actor);
  (isRed ? listRedTeamPlayers : listBlueTeamPlayers).push_back(actor);
  actor->CreateTsTarget(fmt::format("moveTarget{}", id));
  PlayerBehaviourManager::AddActorController(id, actor);
  actor->InitAbilityValue(signing.player);

  using enum ENUM_PLAYER_CONTROL_STATE;
  const bool isReplay = recordReplayManager.IsReplayGame;
  const bool isMine = signing.team->userId == UserGlobalInfo::Instance().myUserId;
  // A replay decides first, whoever owns the player. Otherwise the other side is Network only
  // against people and AI against a robot. The user's own players start as AI too.
  actor->controlState = isReplay ? Replay : !isMine && IsAgainstPeople() ? Network : AI;
  if (isMine) {
    actor->isSendNetMessage = IsAgainstPeople();
    listMyPlayers.push_back(actor);
  }
  // In a replay the red side gets the user's input controller even if it is not the user's side.
  if (isMine || (isReplay && isRed)) {
    actor->inputJoyStickBase =
        InputJoyStickBase::GetInputController(InputJoyStickBase::kUserController);
  }
  actor->InitShadow();
  actor->InitHUD();
}

void MatchManager::GetTeamLevel() {
  for (const bool isRed : {true, false}) {
    PlayerList side;
    for (const PlayerRef& player : PlayersOf(isRed)) side.push_back(player->playerInfo);
    // A side without players is passed over, and its level keeps the value it had.
    if (side.empty()) continue;
    (isRed ? redTeamLevel : blueTeamLevel) = GameCommonTool::GetTeamAbility(side);
  }
}

// Needs the field object and both player lists, so it comes after LoadScene and InitPlayers. The
// teams are linked as opponents at the end, when both have their players.
void MatchManager::InitAI() {
  VormDebug::Log("初始化AI");
  redAIT_ = Object::Create("AIRedTeam", go_matchFieldObject)->AddComponent<AITeamBase>();
  blueAIT_ = Object::Create("AIBlueTeam", go_matchFieldObject)->AddComponent<AITeamBase>();
  redAIT_->SetTeamAILevel(ENUM_GAMEDIFICULT::hard);
  blueAIT_->SetTeamAILevel(ENUM_GAMEDIFICULT::hard);
  // In training the team that opposes the user is marked before InitAIT_ sets it up.
  if (MatchDatas::Instance().matchType == protobuf::TRANNING) {
    GetOpponentTeam(IsMeRedTeam)->isCloseAI = true;
  }

  auto red = GiveAIs(listRedTeamPlayers);
  auto blue = GiveAIs(listBlueTeamPlayers);
  redAIT_->InitAIT_(true, std::move(red));
  blueAIT_->InitAIT_(false, std::move(blue));
  redAIT_->SetOpponentTeam(blueAIT_);
  blueAIT_->SetOpponentTeam(redAIT_);
}

// Gives the teams opposite directions and each player the matching pair of goals. Both AI teams
// have to exist, so InitAI comes first.
void MatchManager::SetOffenceSide(bool isRedTeamOffenceLeftToRight) {
  redAIT_->SetIsOffenceLeftToRight(isRedTeamOffenceLeftToRight);
  blueAIT_->SetIsOffenceLeftToRight(!isRedTeamOffenceLeftToRight);
  const SoccerField& field = SoccerField::Instance();
  for (const auto& [id, player] : dicPlayerAnimControl) {
    // With true passed in, a red player attacks the right goal and a blue one the left. With
    // false, red gives true == false and goes left, while blue gives false == false and goes
    // right.
    const bool attacksRight = player->isRedTeam == isRedTeamOffenceLeftToRight;
    player->offenseGoal = attacksRight ? field.goalGate_Right : field.goalGate_Left;
    player->defenceGoal = attacksRight ? field.goalGate_Left : field.goalGate_Right;
    player->ts_offenseGoal = player->offenseGoal->GetObject();
    player->ts_defenceGoal = player->defenceGoal->GetObject();
    // These positions are stored, not looked up on use, so a change of ends has to go through this
    // method again.
    player->vec3_PosOffenseHoopWithoutY = Flat(player->offenseGoal->Position());
    player->vec3_PosDefenseHoopWithoutY = Flat(player->defenceGoal->Position());
  }
}

void MatchManager::InitTeamFormation() {
  for (const Shared<UserTeamInfo>& team : MatchDatas::Instance().listUserPlayerInfo) {
    GetOurAIT_(team->isRedTeam)->SetTeamFormationGO(team->teamFormation);
  }
}

void MatchManager::InitRandSeed() {
  VormDebug::Log("随机数种子:{}", randSeed);
  // A seed of zero or below leaves the generator as it is.
  if (randSeed > 0) GameRandom().Seed(randSeed);
}

// After the delay the players are set up and lined up, then the clock and ball. The start takes
// one of three ways: playback for a replay, a report to the master against people, or the kick-off
// command at once.
void MatchManager::DelayReadyForMatch(float delayTime, Action<> InitPlayer) {
  CallAfter(delayTime, [this, InitPlayer] {
    Call(InitPlayer);
    SetCharacterStartMatchPosition(*kickOffForMatchStart);
    PrepareClockAndBall();
    if (recordReplayManager.IsReplayGame) return StartReplay();
    if (IsAgainstPeople()) return ReportSceneReady();
    PlayerBehaviourManager::SendToClientStartKickOff(kStartDelay, *kickOffForMatchStart);
  });
}

// Follows the order of DelayReadyForMatch but has no line-up for a kick-off; the ball's spot is
// picked later, in SendFirstFreeKick.
void MatchManager::DelayReadyForFreeKick(float delayTime, Action<> InitPlayer) {
  CallAfter(delayTime, [this, InitPlayer] {
    Call(InitPlayer);
    PrepareClockAndBall();
    SoccerField::Instance().SetIsUseVormNetCollider();
    VormDebug::Log("DelayReadyForFreeKick replay:{} online:{} {} master:{}",
                   recordReplayManager.IsReplayGame, IsOnlineGame(),
                   protobuf::ENUM_MATCH_TYPE_Name(MatchDatas::Instance().matchType),
                   IsMasterClientMe());
    if (recordReplayManager.IsReplayGame) return recordReplayManager.StartPlayback();
    if (IsAgainstPeople()) return ReportSceneReady();
    // Without people on the other side there is no draw: the blue side takes the first kick.
    SendFirstFreeKick(false);
  });
}

void MatchManager::PrepareClockAndBall() {
  Ground::Instance().SetEnableGameObjectForEffectBall(true);
  ballBase->ShowEffectBall(false);
  timeManager.InitMatchTime();
  isReady_ = true;
}

void MatchManager::StartReplay() {
  recordReplayManager.StartPlayback();
  // A recording begins with the opening whistle, so the command that blows it is never in one.
  TellMatchScreen(WndMessaeID::UIMatch_刷新开球类型, {protobuf::MatchStart});
  CommentaryManager::PlayOneShot(EnumCommentaryKey::比赛开场白, false);
  Ground::Instance().PlayKickOffSound();
  KickOffCountDown(*kickOffForMatchStart);
}

// The master enters its own name directly, and any other device sends its name to the master,
// which decides when the match starts.
void MatchManager::ReportSceneReady() {
  const std::string& myNick = UserGlobalInfo::Instance().str_myNick;
  if (IsMasterClientMe()) return AddAndCheckAllUserInitScene(myNick);
  PlayerBehaviourManager::SendNoticeToMasterFinishedInitScene(myNick);
}

// Collects the names of users whose scene is ready and sends the start when none is missing. With
// users A and B, a report from A only stores the name; the one from B completes the list and
// starts the match.
void MatchManager::AddAndCheckAllUserInitScene(const std::string& nickName) {
  const std::vector<std::string>& users = MainViewChoicePlayerDatas::Instance().nameList;
  // A name that is not in the list is ignored. With an empty list no report gets past this line.
  if (std::ranges::count(users, nickName) == 0) return;
  dicFinishedInitScene.insert(nickName);
  VormDebug::LogError("添加初始化完成的玩家{} {} {}", nickName, dicFinishedInitScene.size(), Now());

  const auto isReady = [this](const auto& name) { return dicFinishedInitScene.contains(name); };
  // A repeated report adds nothing to the set, and the flag keeps one that comes after the start
  // from sending it again.
  if (isStartSent_ || !std::ranges::all_of(users, isReady)) return;
  isStartSent_ = true;
  if (IsFreeKickMatch()) return SendFirstFreeKick(GameRandom().Range(0, 2) == 0);
  PlayerBehaviourManager::SendToClientStartKickOff(kStartDelay, *kickOffForMatchStart);
}

void MatchManager::SendFirstFreeKick(bool isRedTeamKick) {
  // The position gives only x and z; the ball's radius is used as the height, so its centre lies
  // one radius above zero.
  const FreeKickPosInfo& spot = GetNewFreeKickPos();
  protobuf::FreeKickParam kick;
  kick.set_isredteamkick(isRedTeamKick);
  kick.set_islefttorightoffence(true);
  *kick.mutable_vec3_posball() =
      CommonTool::ToVector3EX({spot.posX, ConstValue::Instance().f_radiusBall, spot.posZ});
  PlayerBehaviourManager::SendToClientStartFreeKick(kStartDelay, kick);
}

void MatchManager::deleteAllMatchGameObject() {
  VormDebug::Log("deleteAllMatchGameObject");
  isInitMatchResource = false;
  // Pending sequences and delayed calls are stopped before anything is destroyed, since one that
  // ran later could still reach for the ball or a player.
  StopSequences();
  CancelCalls();
  timeManager.onEventTimeOut = nullptr;
  highBallClaims_.clear();
  isCurrentLottoryMode = false;

  // Any of these may have been taken out from under the root while it was in play.
  if (ballBase) DestroyNow(ballBase->GetObject());
  // Both AI teams were created under the field object and go with it.
  DestroyNow(go_matchFieldObject);
  for (const auto& [id, player] : dicPlayerAnimControl) {
    // An entry can refer to an actor that is already gone. The move target is an object of its own
    // and is destroyed separately.
    if (!player) continue;
    DestroyNow(player->ts_target);
    DestroyNow(player->GetObject());
  }
  engine::DestroyChildrenNow(Root());
  // Emptied only now, because the loop above still walks through the first of these maps.
  dicPlayerAnimControl.clear();
  dicRedPlayerAnimControl.clear();
  dicBluePlayerAnimControl.clear();
}

}  // namespace soccer
