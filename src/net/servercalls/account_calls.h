#pragma once

#include "net/servercalls/http_request_base.h"
#include "proto/profile.pb.h"
#include "proto/service.pb.h"

// Opening, renewing and changing an account, and the version check before it.
namespace soccer {

// Also keeps both arguments for the re-login.
struct RequestCommonLogin : ServerCall<RequestCommonLogin, protobuf::PlayerInfoProtoc> {
  RequestCommonLogin(const std::string& account, const std::string& password);

  // Milliseconds that the version check took.
  static inline PerRuntime<int64_t> NET_TIME;
};

struct RequestCommonRegist : ServerCall<RequestCommonRegist> {
  RequestCommonRegist(const std::string& account, const std::string& password);
};

// `statusMessage` is the new guest account.
struct RequestCommonGuestLogin : ServerCall<RequestCommonGuestLogin, protobuf::VexaStatusCode> {
  RequestCommonGuestLogin() : ServerCall(4, 2) {}
};

// Whether the profile that a login or a re-login answered with names whose it is, by a user id and
// a session: without them no later call, match or saved game would know. When it does not, tells
// the user and returns false.
bool AcceptLoginProfile(const protobuf::PlayerInfoProtoc& profile);
// The same for a re-login, which also has to be the logged-in user's: the game holds his profile,
// and would show and save it under another user's session.
bool AcceptReLoginProfile(const protobuf::PlayerInfoProtoc& profile);

// Sent with no session. Expired in its turn, it is not offered again.
struct RequestReLogin : ServerCall<RequestReLogin, protobuf::PlayerInfoProtoc> {
  RequestReLogin();
};

struct RequestUploadDeviceToken : ServerCall<RequestUploadDeviceToken> {
  explicit RequestUploadDeviceToken(const std::string& deviceToken);
};

// `statusMessage` is the game account of an outside provider's user.
struct RequestFacebookLogin : ServerCall<RequestFacebookLogin, protobuf::VexaStatusCode> {
  RequestFacebookLogin(const std::string& facebookId, const std::string& facebookName,
                       const std::string& platformName);
};

struct RequestRefreshUserInfo : ServerCall<RequestRefreshUserInfo, protobuf::PlayerInfoProtoc> {
  RequestRefreshUserInfo() : ServerCall(4, 20) {}
};

// On success the re-login uses the new password.
struct RequestChangePassword : ServerCall<RequestChangePassword> {
  RequestChangePassword(const std::string& oldPass, const std::string& newPass);

 private:
  void Start(OnSuccess onSuccess) override;

  std::string newPassword_;
};

// On success the re-login uses the new account.
struct RequestGuestToAccount : ServerCall<RequestGuestToAccount> {
  RequestGuestToAccount(const std::string& account, const std::string& password);

 private:
  void Start(OnSuccess onSuccess) override;

  std::string account_;
  std::string password_;
};

// However it fails, it leads to the offline start.
struct RequestGameVersion : ServerCall<RequestGameVersion, protobuf::VexaVersionInfo> {
  RequestGameVersion();

  // Starts from the cached profile; returns the box that offers it, where one asks first.
  static Ref<MessageBox> OfflineGame();
  static void GotoMainMenu();

 private:
  void processVexaException(const std::string& errCode, const std::string& errMsg) override;
  void processRequestTimeout() override;
  // The indicator stays, and its time-out takes over; but a refused certificate is told at once.
  void processRequestException(const engine::HttpResponse& failure) override;
};

}  // namespace soccer
