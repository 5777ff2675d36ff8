/*
 * Turns the player's choice on the login window into one call to the platform service, or into
 * offline play from the cached profile. OnStart picks between the form and the title screen, and
 * on the form it fills in the saved values, offers the providers and selects the region before a
 * remembered player may be let in. Buttons, the remembered login and the title screen's key press
 * all end in the same click handlers. These set the shared guest flag for guest, account and
 * registration logins before they hand over to BaseSDKPlatform. Outside providers answer later
 * through callbacks, which pass the identity to ThreePartLogin.
 */
#include "ui/shell/start/main_login_common_login.h"

#include <nlohmann/json.hpp>

#include "engine/input/input.h"
#include "engine/platform/services.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/profile_cache.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/http_request_base.h"
#include "ui/shell/services/base_sdk_platform.h"
#include "ui/shell/start/loading_game_start.h"
#include "ui/toolkit/controls/pickers.h"
#include "ui/toolkit/notices.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr float kReminderSeconds = 1.5f;
constexpr float kProviderPatience = 8;  // seconds

// OnStart and OnUpdate must agree on this: on the title screen the form's controls get no
// handlers, and on the form a key press must not log anyone in.
bool IsTitleScreen() {
  return IsDesktopEdition() || GamePreferences::Instance().isFakeReviewForIOS;
}

// The guest flag is set only once the player has chosen to go offline, and a registration clears
// it: a flag left over from a declined offline box would make a new named account count as a
// guest's, so that its password is not remembered and the menu offers to make an account.
void StartFromCache() {
  *BaseSDKPlatform::isGuest = true;
  // The cached profile goes in before the menu opens, so the menu finds a user to show. The old
  // windows are cleared before that too, so that the clearing can't take the new menu with it.
  UserGlobalInfo& user = UserGlobalInfo::Instance();
  user.addUserData(ProfileCache::Load());
  user.SetOnlineMode(0);
  ZOR_UIManager::DestroyAllNormalWindows();
  ZOR_UIManager::ShowWindow(kMainMenuWindow, WndMessaeID::WndMessage_主页显示每日登录);
}

}  // namespace

ENGINE_COMPONENT(MainLoginCommonLogin);

void MainLoginCommonLogin::DescribeFields(FieldList& fields) {
  WndBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, go_BG1, go_BG2, text_version, inputfield_account, inputfield_password,
                toggleSavePassWord, serveChoice);
  ENGINE_FIELDS(fields, button_login, button_guestLogin, button_regist, button_playOffline,
                btnNotice, button_facebookLogin, button_twitterLogin, button_qqLogin,
                button_wechatLogin);
}

void MainLoginCommonLogin::OnStart() {
  ActiveAnimRoot();
  *BaseSDKPlatform::isGuest = false;
  text_version->SetText("ver:" + GamePreferences::Instance().ClientVersion);
  button_guestLogin->on_click.Add(this, &MainLoginCommonLogin::OnClickGuestLogin);
  button_playOffline->on_click.Add(this, &MainLoginCommonLogin::OnClickPlayOffline);
  go_BG1->SetActive(!IsTitleScreen());
  go_BG2->SetActive(IsTitleScreen());
  // Used up before the title screen returns, so the permission holds for one window only and can't
  // linger for a later one.
  const bool let_in = std::exchange(*letInRemembered, false);
  if (IsTitleScreen()) return;
  // The order matters for LetInRemembered: InitForm fills the account and password it reads, and
  // InitRegions points the calls at the saved region. Run earlier, it would find empty fields or
  // log in at the wrong server.
  InitForm();
  InitProviders();
  InitRegions();
  if (let_in) LetInRemembered();
}

void MainLoginCommonLogin::LetInRemembered() {
  if (!GlobalGameSettings::IsSaveAccountAndPassword()) return;
  const std::string remembered = GlobalGameSettings::RememberedLogin();
  // GuestLogin makes an account when there is none, so a guest is let in only if one is already
  // saved. Nobody gets a new account without a click.
  if (remembered == "guest" && !GlobalGameSettings::GuestAccount().empty()) {
    OnClickGuestLogin();
  } else if (remembered == "account" && !inputfield_account->GetText().empty() &&
             !inputfield_password->GetText().empty()) {
    // Both fields are known to be filled here, so OnClickLogin won't greet the player with a
    // reminder. Other remembered values leave the form waiting.
    OnClickLogin();
  }
}

void MainLoginCommonLogin::InitForm() {
  button_login->on_click.Add(this, &MainLoginCommonLogin::OnClickLogin);
  button_regist->on_click.Add(this, &MainLoginCommonLogin::OnClickRegist);
  btnNotice->on_click.Add(this, [] { DialogPopNoticeBoardItem::Show(); });
  SetShown(btnNotice, !DialogPopNoticeBoardItem::NoticeBoardContent->empty());
  inputfield_account->SetText(GlobalGameSettings::AccountSaved());
  inputfield_password->SetText(GlobalGameSettings::PassWordSaved());
  toggleSavePassWord->SetOn(GlobalGameSettings::IsSaveAccountAndPassword());
  // Added after the saved state is set, so that filling in the toggle can't write the setting
  // back.
  toggleSavePassWord->on_change.Add(this, GlobalGameSettings::SetIsSaveAccountAndPassword);
}

void MainLoginCommonLogin::InitProviders() {
  // A button shows only if the build wants the provider and the login service has it. The name is
  // captured by value because the handler outlives this call, and it travels unchanged to
  // ThreePartLogin, so it must be one that ThreePartLogin knows.
  const auto offer = [this](Ref<Button> button, bool wanted, std::string provider) {
    SetShown(button, wanted && engine::Services::Current().logins->IsAvailable(provider));
    button->on_click.Add(this, [this, provider] { OnClickProviderLogin(provider); });
  };
  const GamePreferences& build = GamePreferences::Instance();
  offer(button_facebookLogin, build.isShowFaceBookLogin, "fb");
  offer(button_twitterLogin, build.isShowTwitterLogin, "tw");
  offer(button_qqLogin, build.isShowTecentLogin, "qq");
  offer(button_wechatLogin, build.isShowWechatLogin, "wechat");
}

void MainLoginCommonLogin::InitRegions() {
  // A saved number outside the list is pulled to its nearest end: -1 becomes 0 and 5 becomes 1.
  // The position in the list is the region's number for ChangeServer, so the names must keep this
  // order.
  const int saved = Clamp(GlobalGameSettings::CurrentServerID(), 0, 1);
  serveChoice->InitAllItems(std::vector<std::string>{"亚洲", "北美"}, saved);
  serveChoice->DisableDrag();
  // The change callback is set only further down, so the saved region has to be applied by hand.
  ChangeServer(saved);
  serveChoice->SetCallBackChoiceChange([](const WindowArg&, int region) {
    PlayUiSound(ENUM_AUDIO_KEY::pickControlChangeItem);
    GlobalGameSettings::SetCurrentServerID(region);
    ChangeServer(region);
  });
}

// Makes any press on the title screen a guest login, through the button, so that it takes the same
// way as a click.
void MainLoginCommonLogin::OnUpdate() {
  const engine::Input& input = engine::Input::Instance();
  if (!IsTitleScreen() || !input.AnyPressed()) return;
  // A call that runs has its indicator up, and one that succeeded has left a session.
  const bool busy = !ZOR_UIManager::Instance().CheckDepthMessageEmpty() ||
                    !HttpRequestBase::CURR_SESSION_ID->empty();
  // A click on the offline button is a press as well, and would start a guest login behind the
  // offline box. A key pressed while the pointer merely rests on that button still logs in.
  const bool going_offline =
      input.Pressed(engine::MouseButton::kLeft) &&
      button_playOffline->GetRect().ScreenRect().Contains(input.PointerPosition());
  if (!busy && !going_offline) button_guestLogin->Press();
}

WindowArg MainLoginCommonLogin::OnWindowMessage(WndMessaeID messageID, const WindowArgs&) {
  if (messageID == WndMessaeID::登录界面_删除登录界面) DestoryItSelfNow();
  return {};
}

// Tests only for emptiness. When both are missing, just the account's reminder is shown.
bool MainLoginCommonLogin::CheckAccountPassWordValid(const std::string& account,
                                                     const std::string& password) {
  if (!account.empty() && !password.empty()) return true;
  MessageBox::ShowMessageBoxWithoutButton(account.empty() ? "10002" : "10003", kReminderSeconds);
  return false;
}

void MainLoginCommonLogin::OnClickLogin() {
  if (!CheckAccountPassWordValid(inputfield_account->GetText(), inputfield_password->GetText()))
    return;
  *BaseSDKPlatform::isGuest = false;
  // Reached only with both fields filled, so a refused click leaves the guest flag as it was.
  BaseSDKPlatform::Instance().Login(inputfield_account->GetText(), inputfield_password->GetText());
}

void MainLoginCommonLogin::OnClickGuestLogin() {
  *BaseSDKPlatform::isGuest = true;
  BaseSDKPlatform::Instance().GuestLogin();
}

void MainLoginCommonLogin::OnClickRegist() {
  if (!CheckAccountPassWordValid(inputfield_account->GetText(), inputfield_password->GetText()))
    return;
  *BaseSDKPlatform::isGuest = false;
  BaseSDKPlatform::Instance().Regist(inputfield_account->GetText(), inputfield_password->GetText());
}

void MainLoginCommonLogin::OnClickPlayOffline() {
  // Nothing changes until button 1 is pressed; the other button has no action here.
  MessageBox::ShowMessageBox("玩离线有缓存", 2)->SetButtonEvent(1, StartFromCache);
}

void MainLoginCommonLogin::OnClickProviderLogin(const std::string& provider) {
  using engine::ServiceResult;
  // This one leaves the game for its own app, and may never come back.
  if (provider != "wechat") mb_Indicate = MessageBox::ShowIndicate(kProviderPatience);
  // The answer comes later, so the provider's name is captured by value. A cancelled login is only
  // logged, since the user did that himself, while a failed one gets a message box.
  engine::Services::Current().logins->LogIn(
      provider, Bound(this, [this, provider](ServiceResult result,
                                             const engine::OutsideLoginService::Identity& user) {
        // There may be no indicator to close, as for "wechat".
        if (mb_Indicate) mb_Indicate->DestroyWindow();
        if (result == ServiceResult::kCancelled) return VormDebug::Log("取消登录!");
        if (result != ServiceResult::kSucceeded) {
          VormDebug::Log("登录失败:{}", provider);
          MessageBox::ShowMessageBox("登录失败");
          return;
        }
        // Kept for OnCallBackTencentQQUserInfo, whose answer brings a nickname but no id.
        loginTokenID = user.id;
        BaseSDKPlatform::Instance().ThreePartLogin(user.id, user.name, provider);
      }));
}

// Only the id is known on this way in, so the name goes on empty.
void MainLoginCommonLogin::WechatCallBack(const std::string& openID) {
  BaseSDKPlatform::Instance().ThreePartLogin(openID, "", "wechat");
}

void MainLoginCommonLogin::OnCallBackTencentQQUserInfo(const std::string& result) {
  constexpr std::string_view kSuccess = "0;";
  if (!result.starts_with(kSuccess)) return;
  // Parsing is told not to throw: broken text gives a value that isn't an object, and the next
  // line drops it. For 0;{"nickname":"Ann"} the text from the third character on is parsed, and
  // Ann is logged in under loginTokenID.
  const auto user = nlohmann::json::parse(result.substr(kSuccess.size()), nullptr, false);
  // The key must be checked before it is read, because reading a missing key of a constant JSON
  // object is undefined.
  if (!user.is_object() || !user.contains("nickname") || !user["nickname"].is_string()) return;
  BaseSDKPlatform::Instance().ThreePartLogin(loginTokenID, user["nickname"], "qq");
}

}  // namespace soccer
