// The room list's three dialogs. Each closes once the server has put the user into the room; a
// refusal is shown by the list's error handler, and leaves the dialog open.
#pragma once

#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

class NetObject;

// The back end's add-player event, for a user who is not yet in a room's line-up: sets the match up
// as the room has it, and seeks the peer link to the room's host.
void OnRoomJoined(const NetObject& player, int roomId, int64_t hostId, int playersASide);

class RoomDialog : public PopPanelBase {
 public:
  void InitWindow(const WindowArg& param) override;

 protected:
  // Logs in first, if need be.
  void Join(int roomId, const std::string& password);
};

class DialogPopCreateRoomItem : public RoomDialog {
 public:
  static Ref<DialogPopCreateRoomItem> ShowCreateRoom(Vec3 worldFrom);

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnSelect() override;

  Ref<Toggle> tgNormal, tgLottery, tgUserPassword;
  Ref<TextInput> roomName, password;
  Ref<Button> create;

 private:
  void RequestRoom();
};

class DialogPopSearchRoomItem : public RoomDialog {
 public:
  static Ref<DialogPopSearchRoomItem> ShowPopSearchRoom(Vec3 worldFrom);

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnSelect() override;

  Ref<TextInput> roomNumber, roomPassword;
  Ref<Button> search;
  Ref<Text> tips;

 private:
  void Search();
};

class DialogPopPasswordItem : public RoomDialog {
 public:
  static Ref<DialogPopPasswordItem> ShowPopPassword(Vec3 worldFrom);

  void setRoomId(int id) { roomId = id; }

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnSelect() override;

  Ref<TextInput> password;
  Ref<Button> confirm;
  Ref<Text> tips;
  int roomId = 0;

 private:
  void Confirm();
};

}  // namespace soccer
