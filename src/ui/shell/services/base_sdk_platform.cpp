/*
 * Runs the ways of logging in and the question before leaving the game. Guest, outside-provider
 * and new-account logins each get or create an account and then go through Login, whose reply must
 * pass processLoginResult before anything is remembered. OnLateUpdate notes whether the back key
 * has nowhere left to go, and OnUpdate acts on that in the next frame. SteamSDK builds on this
 * with the saved display mode at the start and a selection that survives mouse clicks.
 */
#include "ui/shell/services/base_sdk_platform.h"

#include "engine/input/input.h"
#include "engine/platform/machine.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "foundation/analytics.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/profile_cache.h"
#include "gamedata/user_global_info.h"
#include "net/protobuf/codec.h"
#include "net/servercalls/account_calls.h"
#include "net/servercalls/game_url.h"
#include "proto/profile.pb.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shell/main_menu/main_view_ui.h"
#include "ui/shell/services/display_modes.h"
#include "ui/shell/start/tutorial_match.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

// Any totalCount other than 0 rules a player out, whatever the tutorial says. Otherwise either no
// progress at all or a Steam progress that stands at GOTO_CREATE_TEAM is enough.
bool IsNewPlayer() {
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  if (user.totalCount != 0 || GamePreferences::Instance().isFakeReviewForIOS) return false;
  return user.getNewbeeGuideProgress() == 0 || NewbeeGuide::GetNewbeeGuideProgressForSteam() ==
                                                   Enum_GuideProgressForSteam::GOTO_CREATE_TEAM;
}

}  // namespace

ENGINE_COMPONENT(BaseSDKPlatform);
ENGINE_COMPONENT(SteamSDK);

BaseSDKPlatform& BaseSDKPlatform::Instance() {
  return engine::SingleComponent<BaseSDKPlatform>("BaseSDKPlatform");
}

void BaseSDKPlatform::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, platform, chatGroupLink);
}

void BaseSDKPlatform::OnCreate() {
  // SteamSDK::OnCreate calls this too, so a derived platform takes the base's slot.
  engine::InstanceSlot<BaseSDKPlatform>() = this;
  GetObject().KeepAcrossScenes();
}

// An empty password marks a guest or an outside provider's user; only a login with a password has
// its duration recorded here.
void BaseSDKPlatform::Login(const std::string& account, const std::string& password) {
  f_timeStartLogin = Time().Now();
  RequestCommonLogin request(account, password);
  // Without the session and the password's hash.
  VormDebug::Log("rquest.GetDownloadUrl():{}", request.GetLogUrl());
  request.doRequest([=, this](const std::string& reply) {
    // A refused login leaves the remembered one as it was.
    if (!processLoginResult(reply)) return;
    if (*isGuest || password.empty()) {
      // A guest who asks to be remembered is let in by himself at the next start, as an account
      // is; an outside provider's user is asked again.
      const bool guest = password.empty() && account == GlobalGameSettings::GuestAccount();
      const bool keep = guest && GlobalGameSettings::IsSaveAccountAndPassword();
      GlobalGameSettings::SetRememberedLogin(keep ? "guest" : "");
      return;
    }
    RecordLoginDuration();
    RememberLogin(account, password);
  });
}

// When the user does not want to be remembered, all three values are overwritten with empty
// strings, so an earlier login is forgotten as well.
void BaseSDKPlatform::RememberLogin(const std::string& account, const std::string& password) {
  const bool keep = GlobalGameSettings::IsSaveAccountAndPassword();
  GlobalGameSettings::SetAccountSaved(keep ? account : "");
  GlobalGameSettings::SetPassWordSaved(keep ? password : "");
  GlobalGameSettings::SetRememberedLogin(keep ? "account" : "");
}

// A stored guest account is used again, so the user comes back as the same guest; a new one is
// requested only when none is stored.
void BaseSDKPlatform::GuestLogin() {
  if (const std::string guest = GlobalGameSettings::GuestAccount(); !guest.empty())
    return Login(guest, "");
  RequestCommonGuestLogin().doRequest([this](const protobuf::VexaStatusCode& reply) {
    // Stored before Login, whose reply compares the account with the stored guest to decide
    // whether it may be remembered.
    GlobalGameSettings::SetGuestAccount(reply.statusmessage());
    Login(reply.statusmessage(), "");
  });
}

void BaseSDKPlatform::ThreePartLogin(const std::string& id, const std::string& name,
                                     const std::string& platformName) {
  f_timeStartLogin = Time().Now();
  RequestFacebookLogin(id, name, platformName)
      .doRequest([this](const protobuf::VexaStatusCode& reply) {
        // Recorded before Login, which restarts the clock. The duration thus covers the provider's
        // request alone, and Login adds no second event because the password is empty.
        RecordLoginDuration();
        VormDebug::Log("code.statusCode:{}", reply.statuscode());
        Login(reply.statusmessage(), "");
      });
}

void BaseSDKPlatform::Regist(const std::string& account, const std::string& password) {
  RequestCommonRegist(account, password).doRequest([=, this] { Login(account, password); });
}

void BaseSDKPlatform::RecordLoginDuration() const {
  GA_Manager::Event("LoginDuration", std::to_string(ToInt(Time().Now() - f_timeStartLogin)));
}

// Returns false before the user's data is touched when the profile is not accepted. Otherwise the
// data is added first, because the report and IsNewPlayer both read it.
bool BaseSDKPlatform::processLoginResult(const std::string& data) {
  if (!AcceptLoginProfile(CommonTool::GetLocalObjFromBytes<protobuf::PlayerInfoProtoc>(data)))
    return false;
  UserGlobalInfo& user = UserGlobalInfo::Instance();
  user.addUserData(data);
  Report(PlayerReport::Kind::kLogin);
  user.SetOnlineMode(1);
  // A new player goes straight to the first match: the main menu is not opened and the profile is
  // not cached here. The result is still true, so Login goes on to remember the account.
  if (IsNewPlayer()) {
    GameCommonTool::GotoNewbeeFirstMatch();
    return true;
  }
  ZOR_UIManager::SendMessageToWindow(kLoginWindow, WndMessaeID::登录界面_删除登录界面);
  ZOR_UIManager::ShowWindow(kMainMenuWindow);
  ProfileCache::Save(data);
  return true;
}

void BaseSDKPlatform::Report(PlayerReport::Kind kind) {
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  SetExtData({.kind = kind,
              .userId = std::to_string(user.myUserId),
              .nickName = user.str_myNick,
              .zoneId = static_cast<int>(GameURL::Instance().ipURLIndex),
              .zoneName = "1",
              .balance = user.GoldCoins,
              .guild = "无帮派"});
}

void BaseSDKPlatform::ShowSDKExitGame() {
  // Pressing the key again while the question is open must not stack a second box.
  if (sdkExitGame) return;
  sdkExitGame = MessageBox::ShowMessageBox("EXISTGAME", 2)
                    ->SetButtonEvent(1, Bound(this, [this] {
                                       // The listener is told before the resources are released,
                                       // and quitting is requested last.
                                       Call(EventOnExitGame);
                                       ReleaseResources();
                                       engine::Runtime::Current().RequestQuit();
                                     }));
}

// The first callback stays: while one is set, later ones are dropped. The two setters below work
// the same way.
void BaseSDKPlatform::SetLoginSuccessCallBack(Action<const std::string&> callback) {
  if (!LoginSuccessEvent) LoginSuccessEvent = std::move(callback);
}

void BaseSDKPlatform::SetLoginFailedCallBack(Action<const std::string&> callback) {
  if (!LoginFailedEvent) LoginFailedEvent = std::move(callback);
}

void BaseSDKPlatform::SetExitGameCallBack(Action<> callback) {
  if (!EventOnExitGame) EventOnExitGame = std::move(callback);
}

void BaseSDKPlatform::copyTextToClipboard(const std::string& text) {
  engine::Machine::Current().SetClipboard(text);
}

std::string BaseSDKPlatform::getTextFromClipboard() {
  return engine::Machine::Current().Clipboard();
}

void BaseSDKPlatform::JoinQQGroup(const std::string& /*uid*/, const std::string& key) {
  // The key is appended to the link as it is, so chatGroupLink has to end where the key begins.
  if (!chatGroupLink.empty()) engine::Machine::Current().OpenLink(chatGroupLink + key);
}

void BaseSDKPlatform::OnUpdate() {
  // While text is being edited, Q is a letter and not a wish to leave. isBackKeyAtRoot still holds
  // the last frame's answer: an Escape that closes a dialog over the main menu finds it false, and
  // only the next press asks.
  if (isDisableExitGame || TextInput::AnyEditing() || !isBackKeyAtRoot) return;
  const engine::Input& input = engine::Input::Instance();
  if (input.Pressed(engine::Key::Escape) || input.Pressed(engine::Key::Q)) ShowSDKExitGame();
}

// Where the back key has nowhere else to go, it offers to leave. Elsewhere the window on top takes
// it: a dialog closes, a page returns, a tab goes home, a match pauses, and leaving is not asked at
// the same time. Read at the end of each frame, so that it tells where the key is pressed, before a
// window has gone back by it.
void BaseSDKPlatform::OnLateUpdate() {
  const ZOR_UIManager& windows = ZOR_UIManager::Instance();
  const Ref<WndBase> top = windows.GetLastWnd();
  if (!top) {
    isBackKeyAtRoot = true;
    return;
  }
  const std::string& key = top->GetWndKey();
  // The menu counts as the root either by its own window or by its tab 0 on top. Any other tab
  // does not, since the back key goes home from there.
  const bool isMenuRoot = key == kMainMenuWindow || (top == *MainViewUI::currentItemWnd &&
                                                     *MainViewUI::currentMenuItemID == 0);
  // The login, loading and progress windows count whatever the stack holds. The menu counts only
  // with an empty stack: tab 0 with a page left in wndStack still has somewhere to go back to.
  isBackKeyAtRoot = key == kLoginWindow || key == kLoadingWindow || key == kProgressWindow ||
                    (isMenuRoot && windows.wndStack.empty());
}

void BaseSDKPlatform::OnFocusChanged(bool focused) {
  focused ? CallWhenResumeGame() : CallWhenPauseGame();
}

void BaseSDKPlatform::OnQuit() {
  Report(PlayerReport::Kind::kQuit);
  ReleaseResources();
}

void SteamSDK::OnCreate() {
  BaseSDKPlatform::OnCreate();
  engine::Screen& screen = engine::Screen::Instance();
  // Off screen the picture keeps the size that it was given, unless the user has chosen one.
  if (!screen.HasWindow() && GlobalGameSettings::CurrentResolutionIndex() == 0) return;
  // Reached with a window even when the saved index is 0, so the saved full-screen choice is
  // applied there as well.
  const std::vector<engine::DisplayMode> offered = OfferedResolutions(screen.Modes());
  const engine::DisplayMode mode = offered.at(SavedResolutionIndex(offered.size()));
  screen.SetMode(mode.width, mode.height, GlobalGameSettings::IsFullScreen());
}

void SteamSDK::OnUpdate() {
  using enum engine::MouseButton;
  const engine::Input& input = engine::Input::Instance();
  engine::Focus& focus = engine::Focus::Instance();
  const bool clicked = input.Pressed(kLeft) || input.Pressed(kRight) || input.Pressed(kMiddle);
  // A click on empty space can leave nothing selected, and keys would then have nowhere to start
  // from. The last selection is taken up again, unless it has gone or stopped running since.
  if (clicked && !focus.Selected() && lastSelectable && lastSelectable->IsRunning())
    lastSelectable->Select();
  // Updated after the restore, and only when something is selected, so that an empty selection
  // never erases the one to return to.
  if (focus.Selected()) lastSelectable = focus.Selected();
}

}  // namespace soccer
