#pragma once

#include <string>
#include <vector>

#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

class OtherTeamIconChoice;
class OtherTextChoiceBase;

// Founds a club, and sends the club list on to its page.
class DialogPopCreateCorpsItem : public PopPanelBase {
 public:
  static Ref<DialogPopCreateCorpsItem> Show(Vec3 from);

  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<Button> btnCreat;
  Ref<TextInput> inputCorpsName;
  Ref<OtherTeamIconChoice> teamIconChoice;
  int selectIndex = 0;  // the badge that shows

 private:
  void Create();
};

// Buys room for more members.
class DialogPopAddCorpsUpperLimitItem : public PopPanelBase {
 public:
  static Ref<DialogPopAddCorpsUpperLimitItem> Show(Vec3 from);

  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<Button> buttonBuy;
  Ref<OtherTextChoiceBase> choice;
  Ref<Text> textPrice;
  int currChoiceNum = 0;
  std::vector<int> goldPrice;   // for each limit
  std::string defaultPriceStr;  // the key of the price's text
  // With the new limit.
  Event<int> onRaised;
};

// Sends a mail to every member.
class DialogPopCorpsMailItem : public PopPanelBase {
 public:
  static Ref<DialogPopCorpsMailItem> Show(Vec3 from);

  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<Button> btnSend;
  Ref<TextInput> inputMail;

 private:
  void Send();
};

// What the owner can do to one member. The club page wires the buttons.
class DialogPopCorpsMemberItem : public PopPanelBase {
 public:
  static Ref<DialogPopCorpsMemberItem> Show(Ref<Object> row);

  // Shows a copy of the member's row over the row itself. Its buttons close the dialog.
  void setCopyGo(Ref<Object> row);

  void DescribeFields(FieldList& fields) override;

  Ref<Button> btnSendCoins, btnKick;
};

// Asks for an amount of the club's gold. The club page wires the button.
class DialogPopSendCorpsAwardItem : public PopPanelBase {
 public:
  static Ref<DialogPopSendCorpsAwardItem> Show(Vec3 from);

  void DescribeFields(FieldList& fields) override;

  Ref<TextInput> inputCoins;
  Ref<Button> btnConfirm;
};

// Takes the user's club from the server, which may have admitted him since the login, then goes on.
void RefreshClubMembership(Action<> then);

// Asks to join a club. A club run by the computer admits the user at once, and then the profile
// names it, so that every way to the clubs leads to his own; otherwise the request waits for the
// owner. `answered` is told which, after the message that says so.
void AskToJoinClub(int corpsId, Action<bool> answered = {});

}  // namespace soccer
