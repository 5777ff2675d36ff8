/*
 * Builds the account requests and handles what follows their answers. The constructors fill in the
 * parameters, while the `Start` overrides wrap the success callback to update the remembered
 * credentials first. `ACCOUNT` and `PASSWORD` are the shared state: a login or a successful change
 * writes them, and a re-login reads them. The version check instead routes its failures towards an
 * offline start from the cached profile.
 */
#include "net/servercalls/account_calls.h"

#include "engine/platform/codecs.h"
#include "engine/platform/http.h"
#include "foundation/game_preferences.h"
#include "foundation/vorm_debug.h"
#include "foundation/windows/ui_manager.h"
#include "gamedata/match_datas.h"
#include "gamedata/profile_cache.h"
#include "gamedata/user_global_info.h"
#include "ui/toolkit/message_box.h"

namespace soccer {

// Remembers the credentials before any answer arrives, so they are replaced even if the login is
// then refused. The password is kept as typed, because `RequestReLogin` hashes it again for
// itself.
RequestCommonLogin::RequestCommonLogin(const std::string& account, const std::string& password)
    : ServerCall(4, 0) {
  *ACCOUNT = account;
  *PASSWORD = password;
  appendParam("account", account);
  appendParam("password", engine::Md5Hex(password));
  appendParam("v", GamePreferences::Instance().ClientVersion);
  appendParam("t", *NET_TIME);
}

RequestCommonRegist::RequestCommonRegist(const std::string& account, const std::string& password)
    : ServerCall(4, 1) {
  appendParam("account", account);
  appendParam("password", password);
}

// A user id of 0 or an empty session counts as missing. If both are, the log names only the user
// id.
bool AcceptLoginProfile(const protobuf::PlayerInfoProtoc& profile) {
  if (profile.userid() != 0 && !profile.uuid().empty()) return true;
  VormDebug::LogWarning("The login's answer was refused: it has no {}",
                        profile.userid() == 0 ? "user id" : "session");
  MessageBox::ShowMessageBox("login_profile_incomplete", 1)->SetButtonName(1, "OK");
  return false;
}

// Checks completeness first, so an incomplete answer shows just that box. With user 7 logged in, a
// complete profile for user 9 is refused and `myUserId` stays 7.
bool AcceptReLoginProfile(const protobuf::PlayerInfoProtoc& profile) {
  if (!AcceptLoginProfile(profile)) return false;
  const int mine = UserGlobalInfo::Instance().myUserId;
  if (profile.userid() == mine) return true;
  VormDebug::LogWarning("The re-login's answer was refused: it is user {}'s, not user {}'s",
                        profile.userid(), mine);
  MessageBox::ShowMessageBox("relogin_other_user", 1)->SetButtonName(1, "OK");
  return false;
}

// Reads the remembered credentials when constructed, so a login or an account change must have
// stored them before.
RequestReLogin::RequestReLogin() : ServerCall(4, 13) {
  MarkAsRenewal();
  clearSession();
  appendParam("account", *ACCOUNT);
  appendParam("pwd", engine::Md5Hex(*PASSWORD));
}

RequestUploadDeviceToken::RequestUploadDeviceToken(const std::string& deviceToken)
    : ServerCall(4, 14) {
  appendParam("deviceToken", deviceToken);
}

RequestFacebookLogin::RequestFacebookLogin(const std::string& facebookId,
                                           const std::string& facebookName,
                                           const std::string& platformName)
    : ServerCall(4, 17) {
  appendParam("facebookId", facebookId);
  appendParam("facebookName", facebookName);
  appendParam("pt", platformName);
}

RequestChangePassword::RequestChangePassword(const std::string& oldPass, const std::string& newPass)
    : ServerCall(4, 22) {
  appendParam("oldPass", oldPass);
  appendParam("newPass", newPass);
  newPassword_ = newPass;
}

RequestGuestToAccount::RequestGuestToAccount(const std::string& account,
                                             const std::string& password)
    : ServerCall(4, 24) {
  appendParam("account", account);
  appendParam("password", password);
  account_ = account;
  password_ = password;
}

RequestGameVersion::RequestGameVersion() : ServerCall(7, 5, Indicator::kCorner) {
  const GamePreferences& build = GamePreferences::Instance();
  appendParam("channelId", static_cast<int>(build.enumPlatform));
  appendParam("version", build.ClientVersion);
}

// Stores the new password only on success, and before `onSuccess`, so that a re-login begun in the
// callback already uses it. The closure holds its own copy and does not depend on this object.
// After a failure the old password stays.
void RequestChangePassword::Start(OnSuccess onSuccess) {
  Request([onSuccess, password = newPassword_](const std::string& bytes) {
    *PASSWORD = password;
    onSuccess(bytes);
  });
}

// Replaces account and password together before the callback runs, so a re-login cannot pair the
// new account with the old password.
void RequestGuestToAccount::Start(OnSuccess onSuccess) {
  Request([onSuccess, account = account_, password = password_](const std::string& bytes) {
    *ACCOUNT = account;
    *PASSWORD = password;
    onSuccess(bytes);
  });
}

// A refusal by the server waits for the user: the offline start follows from button 1, not from
// the refusal itself.
void RequestGameVersion::processVexaException(const std::string& errCode, const std::string&) {
  MessageBox::ShowMessageBox(errCode, 2)->SetButtonEvent(1, [] { OfflineGame(); });
}

void RequestGameVersion::processRequestException(const engine::HttpResponse& failure) {
  VormDebug::LogWarning("The version check failed: {}", failure.error);
  if (failure.certificate_refusal == engine::CertificateRefusal::kNone) return;
  // The offline start clears the screen on the desktop, so the explanation comes after it.
  OfflineGame();
  TellOfCertificate(failure);
}

// The inherited handling of the time-out comes first, then the offline start.
void RequestGameVersion::processRequestTimeout() {
  ServerCall::processRequestTimeout();
  OfflineGame();
}

// On the desktop it goes straight to the main menu and returns null, so a caller must not count on
// a box. Elsewhere nothing is loaded until the button is pressed, and a repeated call returns the
// box already held.
Ref<MessageBox> RequestGameVersion::OfflineGame() {
  if (GamePreferences::Instance().IsDesktop()) {
    GotoMainMenu();
    return nullptr;
  }
  // One offer at a time: the loading window's patience may run out after the check has failed.
  static const PerRuntime<Ref<MessageBox>> offer;
  if (!*offer)
    *offer = MessageBox::ShowMessageBox("无网络有缓存", 1)->SetButtonEvent(1, GotoMainMenu);
  return *offer;
}

// Puts the cached profile in place before the menu is shown. The old windows are destroyed before
// `ShowWindow`, as the clean-up could otherwise take the new menu with it. The match settings then
// preselect a challenge in lottery mode.
void RequestGameVersion::GotoMainMenu() {
  UserGlobalInfo& user = UserGlobalInfo::Instance();
  user.addUserData(ProfileCache::Load());
  user.SetOnlineMode(0);
  ZOR_UIManager::DestroyAllNormalWindows();
  ZOR_UIManager::ShowWindow(kMainMenuWindow);
  MatchDatas::Instance().matchPlayerType = ENUM_PLAYER_TYPE::玩家1对12球员;
  MatchDatas::SetMatchType(protobuf::CHALLENGE);
  MatchDatas::SetMatchIsLotteryMode(true);
}

}  // namespace soccer
