// From a finished line-up to the director's kick-off, in stages that call one another back.

#include "actors/actor_controller_ex.h"
#include "actors/input/input_joy_stick_base.h"
#include "ai/ai_team_base.h"
#include "ball/match_ball.h"
#include "engine/platform/preferences.h"
#include "engine/render/drawing.h"
#include "engine/render/screen.h"
#include "foundation/assets/assets_factory.h"
#include "foundation/game_preferences.h"
#include "foundation/tools/menu_tools.h"
#include "foundation/vorm_debug.h"
#include "foundation/windows/ui_manager.h"
#include "foundation/windows/window_keys.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/seasons/league_data.h"
#include "gamedata/seasons/main_view_champions_league_data.h"
#include "gamedata/seasons/main_view_cup_data.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "match/commentary_manager.h"
#include "match/main_view_choice_player_datas.h"
#include "match/match_cues.h"
#include "match/match_dialogs.h"
#include "match/match_hooks.h"
#include "match/match_manager.h"
#include "match/pitch/ground.h"
#include "match/pitch/soccer_field.h"
#include "proto/match_flow.pb.h"
#include "proto/replay.pb.h"

namespace soccer {
namespace {

constexpr char kControlsWindow[] = "NotToBundle/UI/Common/UIVirtualController";
// Loaded before the players are built and released in FinishLoading, once they stand on the pitch.
const std::vector<std::string> kPlayerArchives{"shopassets", "animator"};

// Seconds for which the versus dialog stays up.
constexpr float kMatchIntro = 12;
constexpr float kFreeKickIntro = 4;

constexpr int kPropSlots = 4;
constexpr int kFewestBotProps = 2;

void MarkSeasonMatchStarted() {
  switch (MatchDatas::Instance().matchType) {
    case protobuf::CUP:
      return MainViewCUPData::Instance().MatchStart();
    case protobuf::LEAGUE:
      return LEAGUEData::Instance().MatchStart();
    case protobuf::ChampionsLEAGUE:
      return MainViewChampionsLeagueData::Instance().MatchStart();
    case protobuf::TRANNING:
      VormDebug::Log("training against {}, at home: {}", MatchDatas::Instance().oppoUserId,
                     MainViewChoicePlayerDatas::Instance().isMeHome);
      return;
    default:
      return;
  }
}

void OpenMatchScreens() {
  // An installed hook replaces everything below, including the registration of the user's
  // controller.
  if (const auto& open = MatchHooks::Instance().openMatchScreens) return open();
  if (const Ref<WndBase> controls = ZOR_UIManager::ShowWindow(kControlsWindow)) {
    InputJoyStickBase::AddControllers(InputJoyStickBase::kUserController,
                                      controls.As<InputJoyStickBase>());
    if (MatchManager::Instance().recordReplayManager.IsReplayGame) {
      controls->GetObject().Child(0)->SetActive(false);
    }
  }
  ZOR_UIManager::ShowWindow(kMatchWindow, MatchDatas::Instance().matchType);
}

// True for a user with no matches played and no guide progress. Desktop reads the progress from a
// local preference kept per user, where a missing key counts as 0; other platforms read it from
// the profile.
bool IsFirstTutorialMatch() {
  const UserGlobalInfo& profile = UserGlobalInfo::Instance();
  if (profile.totalCount != 0) return false;
  if (!GamePreferences::Instance().IsDesktop()) return profile.getNewbeeGuideProgress() == 0;
  const std::string key = LocalCacheKeys::UserKey(LocalCacheKeys::NewbeeGuideProgressForSteam);
  return engine::Preferences::Current().GetInt(key, 0) == 0;
}

// The common tail of both kinds of match. Both callers run InitAI first, and the archives can go
// because the players have been built by now.
void FinishLoading() {
  MatchManager& match = MatchManager::Instance();
  match.InitTeamFormation();
  match.InitRandSeed();
  GameCommonTool::UnLoadAssetBundleByBundleName(kPlayerArchives, false);
  ZOR_UIManager::CleanMemory();
}

// While the versus dialog hides the stall of each shader's first use.
void WarmUpMatch() {
  // Both references are used untested, so the pitch must be loaded by now; calling this from
  // InitPlayers' callback also brings the finished players under the root.
  engine::WarmUp(*MatchManager::Instance().go_matchFieldObject);
  engine::WarmUp(*MatchManager::Instance().Root());
}

}  // namespace

void MainViewChoicePlayerDatas::ReadyForOffline() {
  const Shared<UserTeamInfo> mine = GetMyUserPlayerInfo();
  // The home side plays blue: at home the user gets false here and the opponent true.
  mine->isRedTeam = !isMeHome;
  opponentInfo->isRedTeam = isMeHome;
  opponentInfo->deskId = 2;
  // An earlier opponent's record would otherwise take the field as a third team.
  MatchDatas::Instance().listUserPlayerInfo = {mine, opponentInfo};

  MarkSeasonMatchStarted();
  MatchManager::Instance().SetMatchState(ENUM_MATCH_STATE::match_not_start);
  // The host decides restarts and the end of a half, so offline that has to be the user's own id.
  MatchManager::SetMasterClientUserID(mine->userId);
  // Comes last because the loading it starts reads the team list and match type prepared above.
  InitGameResource();
}

void MainViewChoicePlayerDatas::InitGameResource() {
  VormDebug::Log("初始化游戏资源");
  engine::Screen::Instance().target_frame_rate = GlobalGameSettings::IsGraphicHigh() ? 60 : 30;
  if (!MatchHooks::Instance().openMatchScreens) ShowMatchLoading();

  MatchManager& match = MatchManager::Instance();
  protobuf::RecordGameInfomation& record = *match.recordReplayManager.recordOrReplayInfo;
  const int homeLevel = isMeHome ? myCourLevel() : oppoCourLevel;
  // A replay takes the recorded ground, any other match the home side's level. The clamp keeps the
  // name within pitch1 to pitch3: a home level of 5 loads pitch3, and 0 loads pitch1.
  const int level =
      Clamp(match.recordReplayManager.IsReplayGame ? record.i_groundid() : homeLevel, 1, 3);
  // Leaves the clamped level in the field that a replay reads above.
  record.set_i_groundid(level);
  VormDebug::Log("isMeHome:{} {} {} level:{}", isMeHome, myCourLevel(), oppoCourLevel, level);
  // The callback holds a bare `this`, as do the later stages, so this object must outlive the
  // whole loading sequence.
  match.InitFieldAsyn(fmt::format("pitch{}", level), [this] { InitGameResourceAysn(); });
}

void MainViewChoicePlayerDatas::InitGameResourceAysn() {
  MatchManager& match = MatchManager::Instance();
  match.recordReplayManager.SaveRecordBaseInfo();
  match.SetOrigTimeScaleBeforeShot(1);
  match.SetIsOpenAutoSprint(GlobalGameSettings::IsOpenAutoSprint());
  ZOR_UIManager::DestroyAllNormalWindows();
  // Has to precede the loop below, since TellMatchScreen drops a message while the match window is
  // closed and the team names and badges would be lost.
  OpenMatchScreens();

  for (const Shared<UserTeamInfo>& team : MatchDatas::Instance().listUserPlayerInfo) {
    // Taken by reference, so that the dressed copies replace the entries in the team's own list,
    // which InitPlayers receives later.
    for (SharedPlayer& player : team->players) {
      // A copy, because the profile and the bot catalogue share the record and wear no match kit.
      player = MakeShared<protobuf::SOCCER_PLAERR_INFO>(*player);
      *player->mutable_list_boostequipment() =
          ShopDatas::getNewEquipFromNewClothId(player->list_boostequipment(), KitOf(*team));
    }
    VormDebug::Log("{}", protobuf::ENUM_FORMATION_Name(team->teamFormation));
    if (MatchDatas::IsUser1V1()) TellMatchScreen(WndMessaeID::设置比赛界面队伍名和队标, {team});
  }
  // The rest runs from the callback, so code placed after this call could not count on a ball or
  // players being there.
  GameCommonTool::LoadBundle(kPlayerArchives, nullptr, [this] {
    MatchDatas::IsFreeKickMatch() ? LoadFreeKickDuel() : LoadMatch();
  });
}

void MainViewChoicePlayerDatas::LoadMatch() {
  MatchManager& match = MatchManager::Instance();
  match.SetIsExtraTime(false);
  CommentaryManager::InitCommentary();
  // The dialog goes up before the players are built, so that it covers their construction and the
  // warm-up as well as the delay that follows.
  InitVSPos();
  match.InitMatchBall();
  match.InitMatchEvent();
  match.InitKickOffForMatchStart();
  match.InitDocuments();
  match.InitGamePropItems();
  match.InitTeamAttackProp();
  VormDebug::Log("team records: {}", MatchDatas::Instance().listUserPlayerInfo.size());
  // The 12 seconds start when the last player is built, not when the dialog opens, so slow loading
  // lengthens the dialog's stay.
  match.InitPlayers(MatchDatas::Instance().listUserPlayerInfo, [this] {
    WarmUpMatch();
    MatchManager::Instance().DelayReadyForMatch(kMatchIntro, [this] { OnSuccessInitPlayer(); });
  });
}

void MainViewChoicePlayerDatas::LoadFreeKickDuel() {
  MatchManager& match = MatchManager::Instance();
  match.InitMatchBall();
  match.InitDocuments();
  match.InitFreeKickEvent();
  InitVSPos();
  // OnSuccessInitPlayerForFreeKick leaves both cameras as set here, whereas OnSuccessInitPlayer
  // passes false to the same calls for a full match.
  SoccerField::Instance().SetEnableBallCamera(true, true);
  Ground::Instance().SetIsShowGroundCamera(true);
  TellAllWindows(WndMessaeID::JoyStick是否隐藏摇杆, {true});
  TellAllWindows(WndMessaeID::UIMatch_隐藏);
  match.InitPlayers(MatchDatas::Instance().listUserPlayerInfo, [this] {
    WarmUpMatch();
    MatchManager::Instance().DelayReadyForFreeKick(kFreeKickIntro,
                                                   [this] { OnSuccessInitPlayerForFreeKick(); });
  });
}

void MainViewChoicePlayerDatas::InitVSPos() {
  // Without the hook there is no dialog, which is why OnSuccessInitPlayer tests popTeamVS before
  // closing it.
  if (const auto& show = MatchHooks::Instance().showVersus) {
    popTeamVS = show(MatchDatas::IsFreeKickMatch());
  }
}

void MainViewChoicePlayerDatas::OnSuccessInitPlayer() {
  MatchManager& match = MatchManager::Instance();
  SoccerField::Instance().SetIsUseVormNetCollider();
  SoccerField::Instance().SetEnableBallCamera(false, false);
  Ground::Instance().SetIsShowGroundCamera(false);
  TellAllWindows(WndMessaeID::UIMatch_显示);
  for (const bool isRed : {true, false}) {
    TellMatchScreen(WndMessaeID::UIMatch_打开或关闭魔球特效, {false, isRed});
  }
  if (popTeamVS) popTeamVS->DestoryItSelfNow();

  match.InitAI();
  // Dereferenced untested, so the opening kick-off must be set before the delay runs out;
  // LoadMatch sees to it ahead of InitPlayers.
  const protobuf::KICK_OFF_PARAM& kickOff = *match.kickOffForMatchStart;
  match.SetOffenceSide(kickOff.isredkickoff() && kickOff.islefttorightoffence());
  FinishLoading();
  // Needs both AI teams in place, because HandOutProps calls into each of them.
  if (match.isCurrentLottoryMode) HandOutProps();
  TellMatchScreen(WndMessaeID::UIMatch_初始化小地图,
                  {match.ballBase, match.listRedTeamPlayers, match.listBlueTeamPlayers,
                   GetTeamPositionColor(true), GetTeamPositionColor(false)});
}

void MainViewChoicePlayerDatas::OnSuccessInitPlayerForFreeKick() {
  MatchManager::Instance().InitAI();
  FinishLoading();
}

void MainViewChoicePlayerDatas::HandOutProps() {
  MatchManager& match = MatchManager::Instance();
  PropStock mine, theirs;
  // Replay is tested first, so that the forced mode cannot put random props in place of the
  // recorded ones.
  if (MatchDatas::Instance().matchType == protobuf::GameReplay) {
    // The recording is asked by team colour, so the user's colour decides which stock is his: a
    // red user gets red's props as `mine`.
    mine = match.recordReplayManager.RecordedProps(match.IsMeRedTeam);
    theirs = match.recordReplayManager.RecordedProps(!match.IsMeRedTeam);
  } else if (GamePreferences::Instance().isForceLotteryMode) {
    mine = RandomPropAbilityTest(kPropSlots);
    theirs = RandomPropAbilityTest(kPropSlots);
  } else if (IsFirstTutorialMatch()) {
    // `theirs` stays empty, so in a first match the opponent is handed no props.
    mine = RandomPropAbilityTest(kPropSlots);
  } else {
    mine = GetMyPropAbility();
    // Asks for as many props as the user holds, but at least two: against a user with none the bot
    // draws 2, against one with three it draws 3.
    theirs = RandomPropAbilityTest(std::max<int>(kFewestBotProps, mine.size()));
  }
  match.GetOurAIT_(match.IsMeRedTeam)->InitTeamAttackProp(mine);
  match.GetOpponentTeam(match.IsMeRedTeam)->InitTeamAttackProp(theirs);
  // Carries the user's stock alone; the opponent's goes to his team and not to the buttons.
  TellAllWindows(WndMessaeID::Joystick初始化道具使用按钮, {mine});
}

}  // namespace soccer
