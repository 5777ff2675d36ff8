#pragma once

#include <deque>
#include <map>

#include "net/backends/net_work_base.h"
#include "ui/toolkit/page_panel_base.h"

namespace soccer {

class ElementRoomChatElementItem;
class MessageBox;

// One room of the list.
class ElementRoomInfoItem : public Component {
 public:
  void setRoomInfo(const std::string& roomName, int roomId);
  void setMatchType(int capatity);
  void setPlayerAmount(int curr, int max);
  void updatePlayerAmount(int curr);
  void setIsPasswordProtected(bool have);

  void DescribeFields(FieldList& fields) override;

  Ref<Text> roomInfo, matchType, playerAmount, matchStatus, isPasswordProtected;
  Ref<Image> imageLock;
  Ref<Button> enter;
  int maxPlayerCount = 0;
};

// The game server's rooms, beside the world chat. Whichever way the user gets into a room, this
// page receives its players and opens the line-up.
class MainViewRoomList : public PagePanelBase {
 public:
  static constexpr char kKey[] = "NotToBundle/UI/HomePage/HomePage_RoomList";

  // Takes over the back end's events: on opening, and again on the way back from a room.
  void OnAnimComplete() override;
  void OnSelect() override;
  void ReturnToLastPage() override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  std::map<std::string, Ref<ElementRoomInfoItem>> roomsDict;
  Ref<ItemList> roomList;
  Ref<Button> createRoom, searchRoom, refreshRoom;
  Ref<MessageBox> mb_indicate;  // while a join is pending

  Ref<ItemList> chatList;
  std::deque<Ref<ElementRoomChatElementItem>> listChatElement;
  Ref<TextInput> if_message;
  Ref<Button> buttonSendMessage;
  Ref<Object> goDelaySendButton;
  Ref<Text> textCountdownDelaySend;

 private:
  void Listen();
  void OnMessage(const NetMessage& message);
  void CloseIndicator();

  Sequence Refresh();
  void ShowRooms(const NetArray& rooms);
  void Join(int id, int capacity, bool has_password);
  void OnInvitation(const NetObject& invitation);
  void OpenLineup(const NetObject& reply);

  void SendChatLine();
  void AppendChatLine(const NetObject& line);
};

}  // namespace soccer
