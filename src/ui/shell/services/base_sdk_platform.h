#pragma once

#include "foundation/game_preferences.h"
#include "foundation/vocabulary.h"

namespace engine {
class Selectable;
}

namespace soccer {

class MessageBox;

// What a store is told about the player.
struct PlayerReport {
  enum class Kind { kLogin = 3, kQuit = 5 };

  Kind kind;
  std::string userId;
  std::string nickName;
  int level = 1;
  int zoneId = 0;
  std::string zoneName;
  uint64_t balance = 0;
  int vipLevel = 1;
  std::string guild;
};

// The edition's platform service, made at start-up. It runs the logins, decides where a login leads
// and asks before the game quits.
class BaseSDKPlatform : public Component {
 public:
  static BaseSDKPlatform& Instance();

  virtual void Login(const std::string& account, const std::string& password);
  // Makes a guest account the first time, for each server and region.
  virtual void GuestLogin();
  // `platformName` is "fb", "tw", "wechat" or "qq".
  virtual void ThreePartLogin(const std::string& id, const std::string& name,
                              const std::string& platformName);
  virtual void Regist(const std::string& account, const std::string& password);
  // Takes an encoded login reply into the profile, and opens the menu or the tutorial match.
  // False when the answer lacks what the game needs, which is then refused.
  virtual bool processLoginResult(const std::string& data);
  // Keeps both for the login window, or forgets the kept ones if the user has switched that off.
  static void RememberLogin(const std::string& account, const std::string& password);

  // At most one box at a time.
  virtual void ShowSDKExitGame();
  virtual void SetEnableExitButton(bool isEnable) { isDisableExitGame = !isEnable; }

  // The first callback of each kind stays.
  void SetLoginSuccessCallBack(Action<const std::string&> callback);
  void SetLoginFailedCallBack(Action<const std::string&> callback);
  void SetExitGameCallBack(Action<> callback);
  void OnLoginSuccess(const std::string& data) { Call(LoginSuccessEvent, data); }
  virtual void OnLoginFailed(const std::string& data) { Call(LoginFailedEvent, data); }

  virtual ENUM_SDK_PLATFORM GetPlatform() const { return platform; }
  void setU8UserID(std::string id) { userID = std::move(id); }
  virtual void copyTextToClipboard(const std::string& text);
  virtual std::string getTextFromClipboard();
  // Opens the chat group's invitation, where the build has an address for those.
  void JoinQQGroup(const std::string& uid, const std::string& key);

  // For a store's own edition to fill.
  virtual void SetExtData(const PlayerReport&) {}
  virtual void ReleaseResources() {}
  virtual void CallWhenPauseGame() {}
  virtual void CallWhenResumeGame() {}

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnFocusChanged(bool focused) override;
  void OnQuit() override;

  // Guests and offline play remember no account.
  static inline PerRuntime<bool> isGuest{false};
  ENUM_SDK_PLATFORM platform = ENUM_SDK_PLATFORM::Unkown;
  std::string userID;
  // Followed by a group's key.
  std::string chatGroupLink;
  float f_timeStartLogin = 0;
  bool isDisableExitGame = false;
  // Whether the back key, pressed now, would have nothing to go back to.
  bool isBackKeyAtRoot = true;
  Ref<MessageBox> sdkExitGame;
  Action<const std::string&> LoginSuccessEvent, LoginFailedEvent;
  Action<> EventOnExitGame;

 private:
  void Report(PlayerReport::Kind kind);
  void RecordLoginDuration() const;
};

// The desktop edition's: it sizes the window, and keeps the focus through clicks on nothing.
class SteamSDK : public BaseSDKPlatform {
 public:
  void OnCreate() override;
  void OnUpdate() override;

  Ref<engine::Selectable> lastSelectable;
};

}  // namespace soccer
