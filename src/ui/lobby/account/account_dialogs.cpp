/*
 * Handles the two forms that change a user's login: one turns a guest into a named account, the
 * other replaces a password. Both check the input locally, send a request, and store the new login
 * only in the callback passed to doRequest. They end differently: the guest form sends the main
 * menu a logout message, while the password form just closes.
 */
#include "ui/lobby/account/account_dialogs.h"

#include "gamedata/global_game_settings.h"
#include "net/servercalls/account_calls.h"
#include "ui/shell/services/base_sdk_platform.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

// Text made of spaces alone counts as blank, though the text that gets sent is not trimmed.
bool IsBlank(const Ref<TextInput>& input) { return engine::Trim(input->GetText()).empty(); }

}  // namespace

ENGINE_COMPONENT(DialogPopGuestToAccountItem);
ENGINE_COMPONENT(DialogPopModifyPasswordItem);

Ref<DialogPopGuestToAccountItem> DialogPopGuestToAccountItem::Show(Vec3 worldFrom) {
  return Open<DialogPopGuestToAccountItem>("NotToBundle/UI/Pop/PopGuestToAccount", worldFrom);
}

void DialogPopGuestToAccountItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, inputAccount, inputNewPassword, btnConfirm);
}

void DialogPopGuestToAccountItem::OnCreate() {
  PopPanelBase::OnCreate();
  btnConfirm->on_click.Add(this, &DialogPopGuestToAccountItem::Confirm);
}

void DialogPopGuestToAccountItem::Confirm() {
  // With both fields blank, the message asks for the password first.
  if (IsBlank(inputNewPassword) || IsBlank(inputAccount)) {
    MessageBox::ShowMessageBox(IsBlank(inputNewPassword) ? "请输入新密码" : "请输入帐号");
    return;
  }
  const std::string account = inputAccount->GetText();
  const std::string password = inputNewPassword->GetText();
  // The callback holds copies of the texts and not the dialog, so it does not depend on the form
  // still being open.
  RequestGuestToAccount(account, password).doRequest([account, password] {
    BaseSDKPlatform::RememberLogin(account, password);
    GlobalGameSettings::SetGuestAccount("");
    VormDebug::Log("转正成功重新登录");
    SendToMainMenu(WndMessaeID::WndMessage_主页退出登陆);
  });
}

Ref<DialogPopModifyPasswordItem> DialogPopModifyPasswordItem::Show(Vec3 worldFrom) {
  return Open<DialogPopModifyPasswordItem>("NotToBundle/UI/Pop/PopModifyPassword", worldFrom);
}

void DialogPopModifyPasswordItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, inputOldPassword, inputNewPassword, inputConfirmPassword, btnConfirm);
}

void DialogPopModifyPasswordItem::OnCreate() {
  PopPanelBase::OnCreate();
  btnConfirm->on_click.Add(this, &DialogPopModifyPasswordItem::Confirm);
}

// Returns the first objection in this order, so blank fields are reported before any comparison.
// The old password is compared with the one held for this session, without asking the server.
const char* DialogPopModifyPasswordItem::Objection() const {
  if (IsBlank(inputOldPassword)) return "请输入旧密码";
  if (IsBlank(inputNewPassword)) return "请输入新密码";
  if (IsBlank(inputConfirmPassword)) return "请确认新密码";
  if (inputNewPassword->GetText() != inputConfirmPassword->GetText()) return "新密码不一致";
  if (inputOldPassword->GetText() == inputNewPassword->GetText()) return "新旧密码一样";
  if (inputOldPassword->GetText() != *HttpRequestBase::PASSWORD) return "原始密码错误";
  return nullptr;
}

void DialogPopModifyPasswordItem::Confirm() {
  if (const char* objection = Objection()) {
    MessageBox::ShowMessageBox(objection);
    return;
  }
  const std::string password = inputNewPassword->GetText();
  // The reply may come after the dialog has gone. The login is remembered either way, and the
  // reference is tested before the close button is pressed.
  RequestChangePassword(inputOldPassword->GetText(), password)
      .doRequest([dialog = Ref(this), password] {
        BaseSDKPlatform::RememberLogin(*HttpRequestBase::ACCOUNT, password);
        VormDebug::Log("修改成功");
        if (dialog) dialog->buttonCloseWindow->Press();
      });
}

}  // namespace soccer
