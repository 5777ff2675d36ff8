// The menu's creation, its messages, and what runs by itself while it is open.
#include "ui/shell/main_menu/main_view_ui.h"

#include "engine/scene/scene.h"
#include "foundation/assets/assets_factory.h"
#include "foundation/sounds_manager.h"
#include "gamedata/const_value.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/seasons/main_view_champions_league_data.h"
#include "gamedata/seasons/main_view_cup_data.h"
#include "gamedata/user_global_info.h"
#include "net/global_game_manager.h"
#include "net/servercalls/http_request_base.h"
#include "ui/competitions/career/main_view_career.h"
#include "ui/lobby/online/main_view_online_play_datas.h"
#include "ui/shell/services/base_sdk_platform.h"
#include "ui/team/formation/formation_drag.h"
#include "ui/toolkit/controls/key_icons.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {
namespace {

constexpr int kMusicPieces = 6;
constexpr int kPlaysOfEachPiece = 3;
constexpr float kMusicVolume = 0.5f;

}  // namespace

ENGINE_COMPONENT(MainViewUI);

void MainViewUI::DescribeFields(FieldList& fields) {
  WndBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, buttonsMenuItems, imageMenuItems, textGold, textSilver, textEnergyNum,
                TextMailNum, textNickName, textTeamAbility, textVipLeftTime, imageVip,
                imageTeamIcon, imageTeamIconsPitch);
  ENGINE_FIELDS(fields, buttonIcon, buttonAddDrink, buttonAddSilverCoin, buttonMail, topGo,
                go_rootTeamInfo, go_rootToggleButtons, go_rootBG, go_rootReturnButtonAndTitle,
                go_maskTopButton, button_subPageReturn, text_subPageTitle);
  ENGINE_FIELDS(fields, buttonsBottom, root_LowButtons, root_RightButtons,
                root_buttonInfoForConsole, joystickButtons, go_matching, waitTime,
                buttonCancelMatching, go_tutorialAddEnegy);
}

void MainViewUI::OnCreate() {
  WndBase::OnCreate();
  // The first tab opens before the window manager is done with this window, and has things to say.
  ZOR_UIManager::Instance().dic_Windows.Set(kMainMenuWindow, this);
  engine::Scene::Instance().Load("Empty");
  InitTopButtons();
  // A change of language in the settings rewrites what the top bar wrote itself.
  Localization::onLanguageApplied->Add(this, [this] { ShowLanguageTexts(); });
  InitBottomButtons();
  SetJoyStickInfo(0);
  // Comes after both bars are set up, because the first tab can send messages that write to them.
  InitMenuItems();
  PlayMainMenuSound();
}

// The argument may carry a message id, which is handled as if it had been sent without values.
// Only ids whose case reads no values fit here.
void MainViewUI::InitWindow(const WindowArg& message) {
  topGo->SetActive(UserGlobalInfo::Instance().IsOnlineMode());
  // The return button outlives the pages that use it, so handlers left from an earlier page are
  // dropped before the tabs show.
  button_subPageReturn->on_click.Clear();
  ShowTabFrame();
  InitUIText();
  Start(BeginTutorial());
  if (!message.Empty()) OnWindowMessage(message.As<WndMessaeID>(), {});
}

void MainViewUI::OnDestroy() {
  WndBase::OnDestroy();
  // The sound manager may already be gone when the menu is destroyed, hence the test of its slot.
  if (const Ref<SoundsManager> sounds = engine::InstanceSlot<SoundsManager>()) sounds->StopBG(0);
}

// Other screens reach the menu through this switch. Each case reads its values by position and
// type, so a sender and its case must change together. Ids without a case are ignored, and the
// result is empty in every case.
WindowArg MainViewUI::OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) {
  using enum WndMessaeID;
  // The tutorial sees each message first, and one that it handles does not reach the switch.
  if (HandleTutorialMessage(messageID, message)) return {};
  switch (messageID) {
    case WndMessage_主页切页:
      SetCurrentMenuPage(message.Get<NewDragPanel>(0).id, message.Get<NewDragPanel>(0).wndBase);
      break;
    case WndMessage_主页进入下一级页面:
    case WndMessage_MainUIGotoNextPage:
      OpenOverTab(message);
      break;
    case WndMessage_次页进入下一级页面:
      OpenOverFrontPage(message.Get<std::string>(0));
      break;
    case WndMessage_主页退出登陆:
      // The desktop hands over to the platform's exit dialog and keeps the session here; elsewhere
      // the user is logged out and sent to the login window.
      if (IsDesktopEdition()) {
        BaseSDKPlatform::Instance().ShowSDKExitGame();
      } else {
        loginOut();
        // Who logs out is not let in by himself at the next start.
        GlobalGameSettings::SetRememberedLogin("");
        // Opened after loginOut, which destroys the normal windows open at that time.
        ZOR_UIManager::ShowWindow(kLoginWindow);
      }
      break;
    case WndMessage_主页注册返回按钮和标题:
      RegistReturnButtonAndTitle(message.Get<Action<>>(0), message.Get<std::string>(1));
      break;
    case WndMessage_主页隐藏返回按钮和标题:
      ShowPageFrame();
      break;
    case WndMessage_主页是否冻结返回按钮调用:
      isFreezeReturnButton = message.Get<bool>(0);
      break;
    case WndMessage_主页显示切页标签隐藏返回按钮:
      ShowTabFrame();
      break;
    case WndMessage_主页注销返回按钮事件:
      button_subPageReturn->on_click.Clear();
      break;
    case WndMessage_主页返回按钮添加事件:
      AddReturnButtonEvent(message.Get<Action<>>(0));
      break;
    case WndMessage_主页调用返回按钮事件:
      // A press asked for by message is dropped while the button is frozen or has no handler. The
      // freeze is a flag set by its own message, and it lasts until it is set to false.
      if (!isFreezeReturnButton && !button_subPageReturn->on_click.Empty())
        button_subPageReturn->Press();
      break;
    case WndMessage_主页设置进入其它界面焦点:
      LinkTopBarTo(message.Get<Ref<Selectable>>(0));
      break;

    case WndMessage_主页更新金币显示:
      UpdateGoldText(message.Get<uint64_t>(0));
      break;
    case WndMessage_主页更新银币显示:
      UpdateSilverText(message.Get<uint64_t>(0));
      break;
    case WndMessage_主页更新能量饮料数量:
      UpdateEngryText(UserGlobalInfo::Instance().GetAttackPropNumFromPropId(
          ConstValue::Instance().itemEngryDrinkID));
      break;
    case WndMessage_主页更新昵称显示:
      textNickName->SetLiteral(message.Get<std::string>(0));
      break;
    case WndMessage_主页更新队标显示:
      ShowTeamIcon(message.Get<std::string>(0), message.Get<std::string>(1));
      break;
    case WndMessage_主页更新VIP显示:
      ShowVipBadge();
      // The shop list shows VIP state as well, so it gets the same message.
      ZOR_UIManager::SendMessageToWindow(kShopListWindow, messageID);
      break;
    case WndMessage_主页更新VIP剩余时间:
      ShowVipExtended(message.Get<uint64_t>(0));
      break;
    case WndMessage_主页更新邮件数量:
      // The count comes as a number or as text, so 12 and "12" both work. Text has to be a valid
      // number, as the parsed value is taken without a test.
      CheckTextMailNumPlayAnim(message[0].IsNumber()
                                   ? message.Get<int>(0)
                                   : engine::ParseNumber<int>(message.Get<std::string>(0)).value());
      break;
    case WndMessage_主页显示或隐藏上部按钮遮障:
      go_maskTopButton->SetActive(message.Get<bool>(0));
      break;
    case WndMessage_主页显示加能量引导:
      ShowTutorialAddEnegy(message.Get<Ref<Object>>(0));
      break;
    case WndMessage_主页更新红色标记:
      updateMainMenuRedIconTip();
      break;
    case WndMessage_主页刷新球队总评:
      ShowTeamAbility();
      break;
    case WndMessage_主页刷新邮件数量:
      RefreshProfile();
      break;

    case WndMessage_主页匹配进入:
      SetMatching(true);
      break;
    case WndMessage_主页匹配停止:
      // Stopping also cancels the search, if the matching panel is up or a search is running, and
      // then falls through to hide the panel. The cancel message below only hides it and leaves
      // the search alone.
      if (MainViewOnlinePlayDatas& search = MainViewOnlinePlayDatas::Instance();
          go_matching->Active() || search.IsSearching()) {
        search.CancelSearch(GlobalGameManager::Instance().NetForGame);
      }
      [[fallthrough]];
    case WndMessage_主页匹配取消:
      SetMatching(false);
      break;

    case WndMessage_开启或关闭背景音乐:
      // Ends the music loop, which would otherwise start its next piece after the source was
      // stopped. It also ends the other sequences running on this window. Playing starts afresh
      // below, so switching on twice leaves one loop.
      StopSequences();
      if (m_audioSouceBG) m_audioSouceBG->Stop();
      if (message.Get<bool>(0)) PlayMainMenuSound();
      break;
    case WndMessage_刷新切换键盘或者手柄图标:
      CheckShowJoystickButtonInfo();
      break;
    case WndMessage_更新主机按键提示信息:
      SetJoyStickInfo(message.Get<int>(0));
      break;
    default:
      break;
  }
  return {};
}

// Ends the session and clears what belongs to the user, but opens no window: each caller chooses
// where to go next. It also leaves the remembered login alone, which the log-out message clears
// for itself.
void MainViewUI::loginOut() {
  HttpRequestBase::clearSession();
  const GlobalGameManager& game = GlobalGameManager::Instance();
  for (const Ref<NetWorkBase>& link : {game.NetForGame, game.P2PNetForGame}) {
    // Either link may be empty when no connection of its kind was made.
    if (link) link->Disconnect();
  }
  // The connection took the search with it, and the news of its loss finds no menu to tell.
  SetMatching(false);
  // Follows SetMatching, which works on this window's own controls, since the menu may be among
  // the windows destroyed here.
  ZOR_UIManager::DestroyAllNormalWindows();
  MainViewChampionsLeagueData::Instance().ClearGlobalData();
  MainViewCUPData::Instance().ClearGlobalData();
  MainViewCareer::ForgetProgress();
  if (const auto cards = engine::InstanceSlot<DragPlayersManager>()) DestroyNow(cards->GetObject());
  *currentMenuItemID = 0;
}

void MainViewUI::OnUpdate() { ShowSelectHintWhileSomethingHasTheFocus(); }

void MainViewUI::OnFocusChanged(bool focused) {
  // Starts on the loss of focus, not on its return; the wait inside the sequence carries the work
  // over to the return.
  if (!focused) Start(ResumeAfterAbsence());
}

Sequence MainViewUI::ResumeAfterAbsence() {
  // A phone suspends the game, so this second ends only once it is back.
  co_await Seconds(1);
  // Read after the wait, so that the checks see the state at the return and not the one at the
  // departure.
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  if (!user.IsOnlineMode() || IsDesktopEdition()) co_return;
  if (user.checkNeedRelogin()) {
    loginOut();
    // The remembered login is kept on this path, and the loading window opens instead of the login
    // window.
    ZOR_UIManager::ShowWindow(kLoadingWindow, {}, Enum_WindowType::LoadingWindow);
  } else if (!ZOR_UIManager::Instance().IsHaveInputField()) {
    // Skipped while an input field is open, so that a refresh does not come in the middle of
    // typing.
    RefreshProfile();
  }
}

void MainViewUI::PlayMainMenuSound() { Start(PlayBGRandom(0, true, kMusicVolume)); }

// Plays random pieces one after another, or a single one if isAutoToNextBG is false. The music
// setting is read only between pieces; to silence one that is playing, the music message stops
// both this sequence and the source.
Sequence MainViewUI::PlayBGRandom(float delayTime, bool isAutoToNextBG, float volumeScale) {
  co_await Seconds(delayTime);
  while (GlobalGameSettings::IsMusicOn()) {
    const std::string piece =
        fmt::format("AssetToBundle/Audio/BG/BG{}", DecorRandom().Range(0, kMusicPieces));
    const auto clip = AssetsFactory::Load<engine::AudioClip>(piece);
    // A piece that fails to load ends the sequence, and no other is tried until the music is
    // started again.
    if (!clip) co_return;
    // The source is reused from piece to piece, so a new clip replaces the old one and the two
    // never overlap.
    m_audioSouceBG = GetObject().GetOrAddComponent<engine::AudioSource>();
    m_audioSouceBG->clip = clip;
    // volumeScale holds for the first piece only: 0.2 plays that one at 0.2 and each later one at
    // kMusicVolume.
    m_audioSouceBG->volume = std::exchange(volumeScale, kMusicVolume);
    // Looping fills the wait below with repeats, and keeps a single piece going after the sequence
    // has ended.
    m_audioSouceBG->loop = true;
    m_audioSouceBG->Play();
    if (!isAutoToNextBG) co_return;
    // A clip of 60 seconds is heard for 180 before the next draw, which may pick the same piece
    // again.
    co_await Seconds(kPlaysOfEachPiece * clip->Length());
  }
}

}  // namespace soccer
