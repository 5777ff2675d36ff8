#pragma once

#include "foundation/windows/wnd_base.h"
#include "ui/toolkit/ui_words.h"

namespace soccer {

class MessageBox;
class OtherTextChoiceBase;

// The login window: a form on phones, and on the desktop a title screen where any key logs in as a
// guest. The platform service does the logging in.
class MainLoginCommonLogin : public WndBase {
 public:
  void OnClickLogin();
  void OnClickGuestLogin();
  void OnClickRegist();
  void OnClickPlayOffline();
  // Asks an outside provider who the user is: "fb", "tw", "wechat" or "qq".
  void OnClickProviderLogin(const std::string& provider);
  // For the providers that can answer from outside the game.
  void WechatCallBack(const std::string& openID);
  // "0;" and the user as JSON.
  void OnCallBackTencentQQUserInfo(const std::string& result);
  // Tells the user what is missing.
  static bool CheckAccountPassWordValid(const std::string& account, const std::string& password);
  // Logs in again as the guest or the account of the last login, if the player asked to be
  // remembered.
  void LetInRemembered();

  // Set for the login window that a start opens: it lets a remembered player in by himself.
  static inline PerRuntime<bool> letInRemembered{false};

  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;
  void OnUpdate() override;

  // The form, and the title screen.
  Ref<Object> go_BG1, go_BG2;
  Ref<Text> text_version;
  Ref<TextInput> inputfield_account, inputfield_password;
  Ref<Toggle> toggleSavePassWord;
  Ref<OtherTextChoiceBase> serveChoice;
  Ref<Button> button_login, button_guestLogin, button_regist, button_playOffline, btnNotice;
  Ref<Button> button_facebookLogin, button_twitterLogin, button_qqLogin, button_wechatLogin;
  Ref<MessageBox> mb_Indicate;
  // The user's id at the provider that answered last.
  std::string loginTokenID;

 private:
  void InitForm();
  void InitProviders();
  void InitRegions();
};

}  // namespace soccer
