#pragma once

#include "net/protobuf/net_object.h"
#include "ui/toolkit/pop_panel_base.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {

class MessageBox;

class ElementInvitePlayerItem : public OtherTeamBaseInfo {
 public:
  void setUserId(int id) { userId = id; }
  void setUserName(const std::string& userName);
  // A click on the row then shows the user's team.
  void ActiveButton();

  void DescribeFields(FieldList& fields) override;

  Ref<Text> textName;
  Ref<Button> btnInvite;
  Ref<Image> imgBg;
};

// Who is online, for a user in a room to invite one of them.
class DialogPopOnlineUsersItem : public PopPanelBase {
 public:
  static Ref<DialogPopOnlineUsersItem> Show(Vec3 worldFrom);

  void RequestDataList();

  void OnAnimComplete() override { RequestDataList(); }
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Ref<ItemList> userList;
  Ref<MessageBox> indicate;

 private:
  void ShowUsers(const NetArray& users);
  void Invite(NetObject user);
};

}  // namespace soccer
