#pragma once

#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

class SelectPickBase;

// Changes the team's name and badge, and leads to the account's buttons.
class DialogPopCreateTeamItem : public PopPanelBase {
 public:
  static Ref<DialogPopCreateTeamItem> showPopCreateTeam(Vec3 from = kZero);

  void OnSelect() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<Button> confirm, confirmNeedGold;
  Ref<Text> changeGoldNeed;
  Ref<TextInput> nickName;
  Ref<Button> buttonExchangeAccount, buttonGuestExchangeAccount, buttonModifyPassword;
  // Despite their names, the first is a guest's and the second everyone else's.
  Ref<Object> goNotGuest, goGuest;
  Ref<SelectPickBase> teamIconChoice, teamIconFrameChoice;
  Ref<ElementTeamIconTripleItem> teamIconPreview;
  int selectIndex = 0, selectIndexIconFrame = 0;

 private:
  void SetUpPickers();
  void SetUpAccountButtons();
  void OnNameEdited();
  void Confirm();
};

}  // namespace soccer
