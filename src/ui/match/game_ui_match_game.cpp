// The in-match screen's set-up, its buttons and its ways out.
#include "ui/match/game_ui_match_game.h"

#include <nlohmann/json.hpp>

#include "actors/actor_controller_ex.h"
#include "actors/player_behaviour_manager.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "foundation/analytics.h"
#include "foundation/assets/assets_factory.h"
#include "foundation/game_preferences.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/seasons/main_view_champions_league_data.h"
#include "gamedata/user_global_info.h"
#include "match/game_data_statistics.h"
#include "match/match_manager.h"
#include "match/pitch/soccer_field.h"
#include "net/global_game_manager.h"
#include "net/servercalls/match_calls.h"
#include "proto/match_flow.pb.h"
#include "ui/lobby/rooms/chat.h"
#include "ui/match/match_widgets.h"
#include "ui/match/match_windows.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shell/page_keys.h"
#include "ui/toolkit/controls/gestures.h"
#include "ui/toolkit/cross_platform_joy_stick.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {
namespace {

// Settle moves the screen here instead of destroying it, as it still has to receive the return
// message that the end screen sends on leaving.
constexpr Vec3 kOutOfSight{0, 30, 0};

protobuf::ENUM_MATCH_TYPE MatchType() { return MatchDatas::Instance().matchType; }

Ref<AITeamBase> OwnTeam() {
  return MatchManager::Instance().GetOurAIT_(MatchManager::Instance().IsMeRedTeam);
}

// Pause opens one of two windows depending on the build, so both have to be looked for.
bool IsPauseOpen() {
  return ZOR_UIManager::IsHaveWnd(kPauseWindow) ||
         ZOR_UIManager::IsHaveWnd(kBroadcasterPauseWindow);
}

// Limits the pause key only. The button on the screen calls Pause directly, which has checks of
// its own.
bool CanPauseByKey(ENUM_MATCH_STATE state) {
  using enum ENUM_MATCH_STATE;
  return state != match_not_start && state != waitting_kickOff && state != kickOff &&
         state != finishMatch && state != getCup;
}

void CloseTips() {
  ZOR_UIManager::SendMessageToWindow(kTutorialMatchWindow, WndMessaeID::UITutorialMatch_关闭);
}

// The kinds of match whose users go back to their line-up for another.
bool IsPlayedInRoom(protobuf::ENUM_MATCH_TYPE type) {
  // Relies on the numeric order of the enum: any type numbered from ONLINERoomCreate2User upwards
  // counts as played in a room, including types added there later.
  return type == protobuf::ONLINEQuickMatching4User || type >= protobuf::ONLINERoomCreate2User;
}

// The page that a match against the computer was started from; empty for the home page.
std::string PageOf(protobuf::ENUM_MATCH_TYPE type) {
  switch (type) {
    case protobuf::QUICK_MATCH:
    case protobuf::CHALLENGE: {
      const UserGlobalInfo& profile = UserGlobalInfo::Instance();
      // Either guide being at its start is enough. With fewer than two matches counted, such a
      // user goes to the home page and not to the match page.
      const bool isTutorialAhead =
          profile.getNewbeeGuideProgress() == 0 || NewbeeGuide::GetNewbeeGuideProgressForSteam() ==
                                                       Enum_GuideProgressForSteam::GOTO_CREATE_TEAM;
      if (profile.totalCount < 2 && isTutorialAhead) return {};
      return IsDesktopEdition() ? PageKeys::kDesktopQuickMatch : PageKeys::kQuickMatch;
    }
    case protobuf::CUP:
      return PageKeys::kCup;
    case protobuf::LEAGUE:
      return PageKeys::kLeague;
    case protobuf::ChampionsLEAGUE:
      return PageKeys::kChampionsLeague;
    // Career matches and replays end up here as well; GameReturn gives those two their page
    // itself.
    default:
      return {};
  }
}

// An empty key sends nothing, which leaves the main menu on its home page. The menu has to be open
// already to receive the message.
void EnterPage(const std::string& key, const Action<>& onOpened = {}) {
  if (!key.empty()) SendToMainMenu(WndMessaeID::WndMessage_主页进入下一级页面, {key, onOpened});
}

// Scores go out as own and opponent's, whatever the colours. The reply handler touches the profile
// alone, because the match is taken apart right after the request is sent.
void ReportQuit(const MatchManager& match) {
  const MatchDatas& setUp = MatchDatas::Instance();
  RequestQuitMatch(setUp.matchId, match.ScoreOf(match.IsMeRedTeam),
                   match.ScoreOf(!match.IsMeRedTeam), setUp.listMyLineUpPlayerIds)
      .doRequest([](const protobuf::UserTeamInfo& reply) {
        UserGlobalInfo& profile = UserGlobalInfo::Instance();
        // The reply carries the points in deskid and the cup round, as text, in icon. A deskid of
        // 0 or less, or an icon that isn't a number, leaves the old value in place.
        if (reply.deskid() > 0) profile.vtq = reply.deskid();
        if (const auto round = engine::ParseNumber<int>(reply.icon())) {
          profile.cupMatchRound = *round;
        }
      });
}

// A standing figure, for measuring what the players cost to draw: a frozen copy of a player in his
// pose of the moment. Only its pictures stay, as a controller, an animator or a trigger left on any
// part of it would run without the player that it belonged to.
void CloneAsStatue(const ZOR_ActorControllerEX& player) {
  Instantiate(player.GetObject(), MatchManager::Instance().Root(), [](Object& copy) {
    // Hidden parts are included, since a controller on an inactive child would otherwise stay on
    // the copy. The cast keeps everything derived from Renderer, whatever its kind.
    for (const Ref<Component>& part : copy.GetComponentsInChildren<Component>(Hidden::kInclude)) {
      if (!dynamic_cast<engine::Renderer*>(part.Get())) RemoveComponentNow(part);
    }
  });
}

}  // namespace

ENGINE_COMPONENT(GameUIMatchGame);

void GameUIMatchGame::Side::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, name, icon, level, score, scoreTemp, aggregate, freeKickScores, propRoot,
                magicBall, newMagicBar, oldMagicBar, formationLevel, teamState);
}

void GameUIMatchGame::DescribeFields(FieldList& fields) {
  WndBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, red, blue, text_timelimit, text_kickOffType, go_rootTime,
                sencondRoundTotalScore, rect_TopLeft, miniMap, go_rootMatch, go_rootTrainning,
                go_rootDebug);
  ENGINE_FIELDS(fields, text_FPS, text_difficult, text_serverLag, text_netLag, textButtonInfoTes2,
                root_FPS, go_rootNetLag, go_NetLag);
  ENGINE_FIELDS(fields, go_rootMatchStateMessage, go_rootNotice, text_matchStateMessage,
                text_notice, text_countDown, uIMatchGoalAnim, anim_comboCount, text_comboCount,
                text_comboScore);
  ENGINE_FIELDS(fields, go_rootFreeKickUI, slider_freeKick, toggle_isFreeKickJump,
                tex_descripForFreeKick, go_rootClock, go_rootFreeKickShootSight,
                img_countDownForFreeKick, image_SightBead, slider_freeKickSight,
                f_freekickSightSpeed);
  ENGINE_FIELDS(fields, button_LeaveMatch, button_LeaveTranning, buttonChat, buttonCamera,
                buttonBalance, buttonRestart, buttonRestartConfirm, buttonRestartCancel,
                anim_reserve, text_ReserverDestription, button_test, button_CloseGoalNet,
                buttonSetColor, buttonDebug);
}

void GameUIMatchGame::OnCreate() {
  const GamePreferences& build = GamePreferences::Instance();
  if (!build.isReleaseVersion) Call(*loadDeveloperSettings);
  go_rootDebug->SetActive(!build.isReleaseVersion);
  SetShown(buttonBalance, build.isOpenForceBalance);
  SetShown(text_FPS, GlobalGameSettings::IsShowFPS());
  // A new serve needs an opponent's consent, so the button is for online matches, and not for
  // duels, which have no such serve.
  SetShown(buttonRestart, MatchManager::IsOnlineGame() && !MatchDatas::IsFreeKickMatch());
  SetShown(buttonChat, MatchType() != protobuf::GameReplay);
  SetShown(buttonCamera, !MatchDatas::IsFreeKickMatch());

  // The four positions are noted before the base class and ActiveAnimRoot run, so that they are
  // those of the layout.
  vec2_origTopLeft = rect_TopLeft->AnchoredPosition();
  vec2_origMiniMap = RectOf(miniMap)->AnchoredPosition();
  vec2_origBanner = RectOf(go_rootMatchStateMessage)->AnchoredPosition();
  vec2_origFreeKickLine = tex_descripForFreeKick->GetRect().AnchoredPosition();
  SetIsPropMode(MatchManager::Instance().isCurrentLottoryMode);
  WndBase::OnCreate();
  ActiveAnimRoot();
  UpdateShowMatchTime(0);
  WireButtons();
  WireDeveloperButtons();
}

// The type passed in wins, and MatchDatas fills in when there is none. Both free-kick parts are
// set each time, so a window opened for an ordinary match starts with them off.
void GameUIMatchGame::InitWindow(const WindowArg& param) {
  const auto type = param.Or(MatchType());
  const bool isDuel = type == protobuf::FREE_KICK || type == protobuf::FREE_KICKVsRealPeople;
  SetActiveFreeKickSight(false);
  SetActiveFreeKickUI(isDuel);
  sencondRoundTotalScore->SetActive(false);
  if (isDuel) WireWall();
  if (type == protobuf::ChampionsLEAGUE) ShowFirstLeg();
  if (type == protobuf::TRANNING) {
    go_rootMatch->SetActive(false);
    go_rootTrainning->SetActive(true);
    // The training view hides go_rootMatch, so the frame rate gets a parent of its own. Fill has
    // to follow SetParent, because it stretches the text over the parent it has at that moment.
    text_FPS->GetObject().SetParent(root_FPS);
    text_FPS->GetRect().Fill();
  }
}

void GameUIMatchGame::ShowFirstLeg() {
  const auto* tie = MainViewChampionsLeagueData::Instance().GetFirstRoundScore();
  // Without a first leg the total stays hidden, as InitWindow left it.
  if (!tie) return;
  sencondRoundTotalScore->SetActive(true);
  // Red takes the away goals of the stored tie and blue the home goals.
  red.aggregateGoals = tie->rawaygoals();
  blue.aggregateGoals = tie->lhomegoals();
  red.aggregate->SetText(std::to_string(red.aggregateGoals));
  blue.aggregate->SetText(std::to_string(blue.aggregateGoals));
}

// The own team is looked up anew at each change and not captured, so the handlers hold no
// reference to it.
void GameUIMatchGame::WireWall() {
  toggle_isFreeKickJump->on_change.Set(this, [](bool on) { OwnTeam()->SetFreeKickWallJump(on); });
  slider_freeKick->on_change.Set(this, [](float value) {
    // The value is applied to the own team here and also sent out as a command in the name of its
    // goalkeeper.
    OwnTeam()->SetFreeKickWallPosValue(value);
    PlayerBehaviourManager::SendCommondMoveFreeKick(OwnTeam()->playerGK->playerAnimBase, 0, value);
  });
}

void GameUIMatchGame::WireButtons() {
  button_LeaveMatch->on_click.Add(this, &GameUIMatchGame::Pause);
  // Training is left without a pause screen or a report to the server.
  button_LeaveTranning->on_click.Add(this, [] {
    CloseTips();
    GameReturn();
  });
  buttonChat->on_click.Add(this, [this] {
    DialogPopChatMessageItem::ShowPopChatMessage(buttonChat->GetObject().Position());
  });
  buttonCamera->on_click.Add(this, &GameUIMatchGame::NextCamera);
  buttonBalance->on_click.Add(this, &GameUIMatchGame::Settle);
  buttonRestart->on_click.Add(this, [this] { AskForReserve(false); });
  buttonRestartConfirm->on_click.Add(this, &GameUIMatchGame::ConfirmReserve);
  // Only closes the panel. An opponent whose request is refused this way is sent nothing.
  buttonRestartCancel->on_click.Add(this, [this] { anim_reserve->SetBool("Show", false); });
}

void GameUIMatchGame::WireDeveloperButtons() {
  button_test->on_click.Add(this, [] {
    for (const auto& [id, player] : MatchManager::Instance().dicPlayerAnimControl) {
      CloneAsStatue(*player);
    }
  });
  button_CloseGoalNet->on_click.Add(this, [] {
    // The colliders as well as the cloth, so that a second press restores both.
    SoccerField& field = SoccerField::Instance();
    field.SetIsEnableNet(!field.IsClothSolverEnabled());
  });
  buttonSetColor->on_click.Add(this, [] {
    // Hides and never shows again, so a second press changes nothing.
    for (const auto& player : MatchManager::Instance().listBlueTeamPlayers) SetShown(player, false);
  });
  buttonDebug->on_click.Add(
      this, [] { ZOR_UIManager::ShowWindow("NotToBundle/UI/Test/TestplayerSettings"); });
}

// The pause key is read last, after the sight, the countdown and the labels have had their turn in
// this frame.
void GameUIMatchGame::OnUpdate() {
  MoveSight();
  RunFreeKickCountDown();
  KeepBannerOffNames();
  KeepFreeKickLineClear();
  CheckPauseKey();
}

void GameUIMatchGame::CheckPauseKey() {
  const bool isPressed = engine::Input::Instance().Pressed(engine::Key::Escape) ||
                         CrossPlatformJoyStick::GetButtonDownPause();
  // No time passes in a frame while the game is halted, so the key can't open a pause on top of
  // one.
  if (!isPressed || Time().Delta() == 0) return;
  // Escape is also what closes the quick chat.
  const Ref<WndBase> top = ZOR_UIManager::Instance().currentActiveWindow;
  // A pop-up in front takes the key for itself. The notice window is the exception and doesn't
  // block the pause.
  if (top && top->wndType == Enum_WindowType::PopWindow && top->wndKey != kNoticeWindow) return;
  const Ref<MatchManager> match = MatchManager::Existing();
  if (match && CanPauseByKey(match->matchState)) Pause();
}

void GameUIMatchGame::Pause() {
  // After the final whistle the result stands: quitting from a pause then would throw it away.
  const Ref<MatchManager> match = MatchManager::Existing();
  // Pause is reached from the button, the key and the loss of focus, so the checks common to all
  // three stand here. An open pause screen must not be opened twice.
  if (IsPauseOpen() || isSettled_ || (match && match->isMatchOver)) return;
  MatchManager::Instance().StopMatch();
  // Scores, names and icons go by position, blue before red in each pair. The window is opened
  // before the hide message goes out to all, so it is among those that receive it.
  ZOR_UIManager::ShowWindow(
      GamePreferences::Instance().isKorvel ? kBroadcasterPauseWindow : kPauseWindow,
      WindowArgs{blue.scoreTemp->GetText(), red.scoreTemp->GetText(), blue.name->PlainText(),
                 red.name->PlainText(), blue.icon, red.icon});
  ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::UIMatch_隐藏);
}

// Ends the match for the user: clears the pause screens away, opens the end screen and hands it
// the result.
void GameUIMatchGame::Settle() {
  // Lets the first call through only, or the match would be settled twice. The flag is not reset,
  // and Pause reads it too.
  if (std::exchange(isSettled_, true)) return;
  go_AnimRoot->SetPosition(kOutOfSight);
  // An online match can end behind the pause screen.
  for (const char* key : {kPauseWindow, kBroadcasterPauseWindow}) {
    // The window may not be there, in which case the search gives null and nothing is closed.
    if (const Ref<WndBase> pause = ZOR_UIManager::FindWindow(key)) pause->DestoryItSelfNow();
  }
  const MatchManager& match = MatchManager::Instance();
  std::vector<uint64_t> playerIds;
  for (const auto& player : match.listMyPlayers) playerIds.push_back(player->playerID);
  CloseTips();

  const char* endScreen = MatchDatas::IsFreeKickMatch() ? kFreeKickEndWindow : kMatchEndWindow;
  // Opened first, since a message to a window that doesn't exist yet would reach no one.
  ZOR_UIManager::ShowWindow(endScreen);
  // The order and the types are an agreement with GameUIMatchEnd::OnMatchOver, which reads them by
  // index: 0 ids, 1 statistics, 2 and 3 icons, 4 and 5 scores as int, 6 and 7 names. A value added
  // in the middle would shift all that follow.
  ZOR_UIManager::SendMessageToWindow(
      endScreen, WndMessaeID::比赛结束球员,
      {playerIds, GameDataStatistics::Instance().toHashTable(), blue.icon, red.icon,
       match.blueTeamScore, match.redTeamScore, blue.name->PlainText(), red.name->PlainText()});
}

// The views are the children of the camera's object, and one is active at a time. With three of
// them the index goes 0, 1, 2 and back to 0; there must be at least one, as the count is the
// divisor.
void GameUIMatchGame::NextCamera() {
  const Object& rig = SoccerField::Instance().gameMainCamera->GetObject();
  cameraIndex = (cameraIndex + 1) % rig.ChildCount();
  for (int view = 0; view < rig.ChildCount(); ++view) {
    rig.Child(view)->SetActive(view == cameraIndex);
  }
  // The index starts at 0 and the label at 1, so the first view reads as number 1.
  buttonCamera->GetObject().GetComponentInChildren<Text>()->SetText(
      fmt::format("{}{}", Localization::GetText("视角"), cameraIndex + 1));
}

// One panel serves both cases, the user's own request and the opponent's. The flag tells
// ConfirmReserve which is meant, and the latest call decides: an opponent's request that arrives
// while the user's own is open takes its place.
void GameUIMatchGame::AskForReserve(bool isFromOpponent) {
  isRequestFromOpponentReserver = isFromOpponent;
  anim_reserve->SetBool("Show", true);
  text_ReserverDestription->SetKey(isFromOpponent ? "收到重新发球说明" : "请求重新发球说明");
}

void GameUIMatchGame::ConfirmReserve() {
  anim_reserve->SetBool("Show", false);
  // For the user's own request, confirming just sends it; the serve waits for the opponent's
  // agreement.
  if (!isRequestFromOpponentReserver) {
    PlayerBehaviourManager::SendCommondRequestOpponentReserveBall();
    return GA_Manager::Event("RequestServe");
  }
  const MatchManager& match = MatchManager::Instance();
  // Agreeing sends this side's score along and gives the serve to the team of the user who agrees:
  // a red user sends true.
  protobuf::MatchServeBallDatas serve;
  serve.set_blueteamscore(match.blueTeamScore);
  serve.set_redteamscore(match.redTeamScore);
  serve.set_serveballindexinplayerslist(0);
  serve.set_isredteamserveball(match.IsMeRedTeam);
  PlayerBehaviourManager::SendCommondConfirmOpponentReserveBall(serve);
  GA_Manager::Event("AgreeServe");
}

void GameUIMatchGame::HighlightPauseButton() {
  const Ref<NewbeeGuide> guide = NewbeeGuide::Show();
  guide->changeHightlightArea(button_LeaveMatch->GetObject(),
                              Enum_GuideProgress::GUIDE_GAME_LEAVE_MATCH, Enum_TextPosType::CENTER,
                              [guide] { guide->DestoryItSelfNow(); });
}

// Does nothing when the focus comes back, when no match is running or when it is already over.
void GameUIMatchGame::OnFocusChanged(bool focused) {
  const Ref<MatchManager> match = MatchManager::Existing();
  if (focused || !match || match->isMatchOver) return;
  // A scale of 0 means that the game is halted already.
  if (Time().Scale() == 0 || MatchType() == protobuf::TRANNING) return;
  // An online match goes on without the user, so the loss is only logged. Offline the pause comes
  // in the `matching` state alone, which is narrower than what the pause key allows.
  if (MatchManager::IsOnlineGame()) {
    VormDebug::Log("{}切出游戏了", UserGlobalInfo::Instance().str_myNick);
  } else if (match->matchState == ENUM_MATCH_STATE::matching) {
    Pause();
  }
}

void GameUIMatchGame::OnQuit() {
  if (const Ref<MatchManager> match = MatchManager::Existing()) {
    GA_Manager::Event("ExitMatch", std::to_string(match->timeManager.i_averageFPS));
  }
}

// Takes the match apart from the inside out: first the objects that the manager keeps, then the
// manager, and the asset loader after both. Without a match the remaining steps still run.
void GameUIMatchGame::PrepareForExitGame() {
  VormDebug::Log("PrepareForExitGame");
  MatchDatas::SetMatchIsLotteryMode(false);
  if (const Ref<NetWorkBase> network = GlobalGameManager::Instance().NetForGame) {
    // The connection belongs to GlobalGameManager and outlives the match, so handlers left on it
    // would be called for things that are gone.
    network->OnEventPingPong.Clear();
  }
  GameDataStatistics::Instance().clearData();
  const Ref<MatchManager> match = MatchManager::Existing();
  if (match) match->deleteAllMatchGameObject();
  PlayerBehaviourManager::DestoryItself();
  if (match) DestroyNow(match->GetObject());
  DestroyNow(AssetsFactory::Instance().GetObject());
  // The match may have been left while time stood still, and the scale is global: the menu would
  // inherit it.
  Time().SetScale(1);
}

// Ends the connection to the opponent and the stay in the room as well, unlike ToChoicePlayerMenu.
// This window may be among those destroyed, so no member is used after that.
void GameUIMatchGame::ToMainMenu() {
  if (const Ref<NetWorkBase> peer = GlobalGameManager::Instance().P2PNetForGame) peer->Disconnect();
  GlobalGameManager::LeaveRoom();
  ZOR_UIManager::DestroyAllNormalWindows();
  // Ahead of the menu, whose loading would otherwise go with the asset loader.
  PrepareForExitGame();
  ZOR_UIManager::ShowWindow(kMainMenuWindow, IsDesktopEdition()
                                                 ? WindowArg()
                                                 : WindowArg(WndMessaeID::WndMessage_显示游戏提示));
}

// Keeps the user in the room for another match. Leaving it is hung on the menu's return button
// instead.
void GameUIMatchGame::ToChoicePlayerMenu() {
  ZOR_UIManager::DestroyAllNormalWindows();
  PrepareForExitGame();
  // The rematch exchanges its line-ups anew.
  MatchDatas::Instance().listUserPlayerInfo.clear();
  ZOR_UIManager::ShowWindow(kMainMenuWindow);
  // Only once it is there: a page clears the return button's actions as it arrives.
  EnterPage(kLineupWindow, [] {
    SendToMainMenu(WndMessaeID::WndMessage_主页返回按钮添加事件,
                   {Action<>(&GlobalGameManager::LeaveRoom)});
  });
}

// The type and the page are worked out before ToMainMenu clears the match away. The page is
// entered after it, because the menu must exist by then.
void GameUIMatchGame::GameReturn() {
  const protobuf::ENUM_MATCH_TYPE type = MatchType();
  // Both are needed: a room match whose connection has ended is no longer online and goes to the
  // main menu.
  if (IsPlayedInRoom(type) && MatchManager::IsOnlineGame()) return ToChoicePlayerMenu();
  std::string page = PageOf(type);
  if (type == protobuf::CareerMatch) page = PageKeys::kCareer;
  if (type == protobuf::GameReplay) page = ZOR_UIManager::Instance().str_lastUIbeforeReplay;
  ToMainMenu();
  EnterPage(page);
}

void GameUIMatchGame::OnlineGameEscape(bool normal) {
  const Ref<MatchManager> match = MatchManager::Existing();
  const bool hasPlayed = match && !match->listMyPlayers.empty();
  // Has to come before the teardown, as the report reads the scores from the match. A match
  // without own players on the pitch, or an exit that isn't `normal`, is not reported.
  if (normal && hasPlayed && UserGlobalInfo::Instance().IsOnlineMode()) ReportQuit(*match);

  const protobuf::ENUM_MATCH_TYPE type = MatchType();
  VormDebug::Log("MatchDatas.matchTyp:{}", protobuf::ENUM_MATCH_TYPE_Name(type));
  // Goes by the enum's order again, here from ONLINEQuickMatching2User upwards. These matches end
  // on the home page, and the room is left once the menu is up.
  if (type == protobuf::OnlineCUP || type >= protobuf::ONLINEQuickMatching2User) {
    ZOR_UIManager::DestroyAllNormalWindows();
    PrepareForExitGame();
    ZOR_UIManager::ShowWindow(kMainMenuWindow);
    return GlobalGameManager::LeaveRoom();
  }
  const std::string page = PageOf(type);
  ToMainMenu();
  EnterPage(page);
}

}  // namespace soccer
