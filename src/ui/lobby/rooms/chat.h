#pragma once

#include <array>

#include "ui/lobby/sliding_dialog.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {

class NetObject;

struct ChatLine {
  ChatLine(std::string name, int userId, std::string content)
      : name(std::move(name)), userId(userId), content(std::move(content)) {}
  // As the server sends it.
  explicit ChatLine(const NetObject& line);

  // The name in the colour of its user, and the words exactly as typed.
  std::string Markup() const;

  std::string name;
  int userId;
  std::string content;
};

// For the three seconds after a line of world chat, shows `lock` counting down in place of `send`.
Sequence WorldChatPause(Ref<Button> send, Ref<Object> lock, Ref<Text> seconds);
// Whether world chat waits for `lock`'s countdown; if so, tells the user over `lines`.
bool WorldChatPaused(Ref<Object> lock, Ref<Object> lines);

// A line of the room list's world chat.
class ElementRoomChatElementItem : public OtherTeamBaseInfo {
 public:
  void Init(const std::string& name, int userid, const std::string& content);
  // A click then shows the speaker's team.
  void ActiveButton();

  void DescribeFields(FieldList& fields) override;

  Ref<Text> textConent;
};

// World and room chat, over the line-up page.
class DialogPopChatWindowItem : public SlidingDialog {
 public:
  static constexpr char kKey[] = "NotToBundle/UI/Pop/PopChatWindow";
  static Ref<DialogPopChatWindowItem> Show();

  DialogPopChatWindowItem()
      : SlidingDialog(MoveUIType::LEFT_TO_CNETER, MoveUIType::CENTER_TO_LEFT) {}

  void AppendWorldChatInfo(const ChatLine& line);
  void AppendRoomChatInfo(const ChatLine& line);

  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Ref<Toggle> toggleWorld, toggleRoom;
  Ref<ItemList> objWorld, objRoom;
  Ref<Text> textChatWorld, textChatRoom;
  // A line has come to the pane that is not showing.
  Ref<Object> objWorldTip, objRoomTip;
  Ref<TextInput> textInput;
  Ref<Button> btnSend, btnClose;
  Ref<Object> objLock;
  Ref<Text> textLock;

 private:
  void ShowPane(bool world);
  void ShowLock();
  Sequence PauseWorldChat();
  void Send();

  int worldChatSecondsLeft = 0;
  // The tab shown, and what each tab's field held when the other was shown: room, world.
  bool showsWorld = true;
  std::array<std::string, 2> drafts;
};

// One preset line of the quick chat.
class ElementChatInfoItem : public Component {
 public:
  void setMessage(const std::string& msgKey);

  void DescribeFields(FieldList& fields) override;

  Ref<Button> chatMessage;
};

// The quick chat of a running match.
class DialogPopChatMessageItem : public PopPanelBase {
 public:
  static Ref<DialogPopChatMessageItem> ShowPopChatMessage(Vec3 from);

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Ref<ItemList> chatList;
};

}  // namespace soccer
