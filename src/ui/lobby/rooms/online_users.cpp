/*
 * Pops up the users who are online and lets the user invite one. The dialog starts in a loading
 * state, sends its request once the opening animation is over, and builds a row for each user in
 * the reply. A row's button sends that user's record back to the server as the invitation and then
 * closes the dialog.
 */
#include "ui/lobby/rooms/online_users.h"

#include "gamedata/match_datas.h"
#include "net/global_game_manager.h"
#include "ui/toolkit/ui.h"

namespace soccer {

ENGINE_COMPONENT(ElementInvitePlayerItem);

void ElementInvitePlayerItem::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, textName, btnInvite, imgBg);
}

void ElementInvitePlayerItem::setUserName(const std::string& userName) {
  teamName = userName;
  textName->SetLiteral(userName);
}

void ElementInvitePlayerItem::ActiveButton() {
  GetObject().GetOrAddComponent<OtherTeamItemClick>()->ActiveButtonEvent();
}

ENGINE_COMPONENT(DialogPopOnlineUsersItem);

Ref<DialogPopOnlineUsersItem> DialogPopOnlineUsersItem::Show(Vec3 worldFrom) {
  return Open<DialogPopOnlineUsersItem>("NotToBundle/UI/Pop/PopOnlineUsers", worldFrom);
}

void DialogPopOnlineUsersItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, userList);
}

void DialogPopOnlineUsersItem::OnCreate() {
  PopPanelBase::OnCreate();
  SetWhenDestroyIsImmediate(true);
  userList->loading = true;
}

void DialogPopOnlineUsersItem::RequestDataList() {
  constexpr float kPatience = 5;  // seconds
  indicate = MessageBox::ShowIndicate(kPatience);
  // This is where the loading state set in `OnCreate` ends. `ShowUsers` leaves the flag alone and
  // only destroys the box.
  indicate->on_close.Add(this, [this] { userList->loading = false; });
  const Ref<NetWorkBase> server = GlobalGameManager::Instance().NetForGame;
  // The handler goes in before the request is sent, so the reply finds it in place.
  server->AddOnEventReceiveDada(this, [this](const NetMessage& reply) {
    if (reply.command == "getOnlineUsers") ShowUsers(reply.payload.Get<NetArray>("arr"));
  });
  server->SendNormalMessage("room", "getOnlineUsers");
}

void DialogPopOnlineUsersItem::ShowUsers(const NetArray& users) {
  if (indicate) indicate->DestroyWindow();
  userList->Clear();
  for (const NetValue& value : users) {
    const NetObject& user = value.As<NetObject>();
    // Counted before the row is added: rows 0, 2 and 4 are shaded, 1 and 3 are not.
    const bool shaded = userList->Count() % 2 == 0;
    const auto row =
        userList->Add<ElementInvitePlayerItem>("NotToBundle/UI/Elements/UIInvitePlayer");
    SetShown(row->imgBg, shaded);
    row->setUserName(user.Get<std::string>("name"));
    row->setUserId(user.Get<int>("userId"));
    // The click comes long after this loop, so the lambda keeps its own `user` instead of a
    // reference into the reply.
    row->btnInvite->on_click.Add(this, [this, user] { Invite(user); });
    row->ActiveButton();
  }
}

void DialogPopOnlineUsersItem::Invite(NetObject user) {
  // The invited side's `OnInvitation` reads this number back as its player type.
  user.Put("type", static_cast<int>(MatchDatas::Instance().matchPlayerType));
  GlobalGameManager::Instance().NetForGame->SendNormalMessage("game", "invite", user);
  buttonCloseWindow->Press();
}

}  // namespace soccer
