#pragma once

#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

// Gives a guest's account a name and a password, then logs out for the user to log in with them.
class DialogPopGuestToAccountItem : public PopPanelBase {
 public:
  static Ref<DialogPopGuestToAccountItem> Show(Vec3 worldFrom = kZero);

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Ref<TextInput> inputAccount, inputNewPassword;
  Ref<Button> btnConfirm;

 private:
  void Confirm();
};

class DialogPopModifyPasswordItem : public PopPanelBase {
 public:
  static Ref<DialogPopModifyPasswordItem> Show(Vec3 worldFrom = kZero);

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Ref<TextInput> inputOldPassword, inputNewPassword, inputConfirmPassword;
  Ref<Button> btnConfirm;

 private:
  // The text key of the first thing that is wrong, or null.
  const char* Objection() const;
  void Confirm();
};

}  // namespace soccer
