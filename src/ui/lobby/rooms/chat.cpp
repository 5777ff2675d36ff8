/*
 * Shows and sends world chat and room chat, and lists the preset lines of a match's quick chat.
 * Typed words go out through the current back end and are not added to a pane by `Send`; lines
 * reach the panes through window messages, and the room's earlier ones from a stored list when the
 * window opens. A line of world chat starts a pause of three seconds. `WorldChatPause` runs it on
 * objects that the caller supplies, while the chat window keeps its own count, because its two
 * tabs share one send button.
 */
#include "ui/lobby/rooms/chat.h"

#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "net/global_game_manager.h"
#include "ui/lobby/lineup/lineup_page.h"
#include "ui/toolkit/tips.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr char colorMyUser[] = "#ffff00ff";
constexpr char colorOtherUser[] = "#00CFCFFF";
constexpr int kWorldChatPause = 3;  // seconds
constexpr float kNoticeSeconds = 1.5f;

// The chat uses the result unchecked, so a back end must be current before the window opens.
Ref<NetWorkBase> Server() { return GlobalGameManager::Instance().NetForGame; }

void Append(const ChatLine& line, Ref<Text> text, Ref<ItemList> pane, Ref<Object> unread) {
  // The line break goes in front of every line but the first, so the text has no empty line at
  // either end.
  text->SetText(text->GetText() + (text->GetText().empty() ? "" : "\n") + line.Markup());
  pane->ScrollToEnd();
  // Only a hidden pane gets the unread mark; `ShowPane` clears it when the user turns to that tab.
  if (!pane->GetObject().Active()) unread->SetActive(true);
}

}  // namespace

// `Send` gives a room line these same three keys, so the two must change together.
ChatLine::ChatLine(const NetObject& line)
    : ChatLine(line.Get<std::string>("name"), line.Get<int>("id"), line.Get<std::string>("c")) {}

std::string ChatLine::Markup() const {
  // The text field reads markup, so the name and the words pass through `Literal`: a tag that a
  // user types is shown as typed and does not restyle the chat.
  return fmt::format("<color={}>{}:</color> {}",
                     userId == UserGlobalInfo::Instance().myUserId ? colorMyUser : colorOtherUser,
                     Literal(name), Literal(content));
}

bool WorldChatPaused(Ref<Object> lock, Ref<Object> lines) {
  constexpr float kTipSize = 20;
  // The visible lock is itself the record of the pause; no other state is kept for it.
  if (!lock->Active()) return false;
  // Enter reaches here past the hidden send button. The line stays in its field, to be sent when
  // the countdown is over; the tip rises over the lines above it.
  Tips::ShowTips(Localization::GetText("LOBBY_CHAT_WAIT"), RectOf(lines)->WorldCenter(),
                 Tips::MOVETYPE::MOVE_TO_UP, kNoticeSeconds)
      ->SetFontSize(kTipSize);
  return true;
}

// Check `WorldChatPaused` before starting this. If two ran at once, the first to end would hide
// the lock and bring back the button while the other still counted.
Sequence WorldChatPause(Ref<Button> send, Ref<Object> lock, Ref<Text> seconds) {
  SetShown(send, false);
  SetShown(lock, true);
  // Shows 3, 2 and 1 for a second each.
  for (int left = kWorldChatPause; left > 0; --left) {
    seconds->SetText(std::to_string(left));
    co_await Seconds(1);
  }
  SetShown(lock, false);
  SetShown(send, true);
}

ENGINE_COMPONENT(ElementRoomChatElementItem);

void ElementRoomChatElementItem::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, textConent);
}

void ElementRoomChatElementItem::Init(const std::string& name, int userid,
                                      const std::string& content) {
  teamName = name;
  userId = userid;
  textConent->SetText(ChatLine(name, userid, content).Markup());
}

void ElementRoomChatElementItem::ActiveButton() {
  // Takes the click component that the row already has, if any, so a repeated call adds no second
  // one.
  GetObject().GetOrAddComponent<OtherTeamItemClick>()->ActiveButtonEvent();
}

ENGINE_COMPONENT(DialogPopChatWindowItem);

Ref<DialogPopChatWindowItem> DialogPopChatWindowItem::Show() {
  const auto window = ZOR_UIManager::ShowWindow(kKey).As<DialogPopChatWindowItem>();
  window->ShowPopOutAnim();
  return window;
}

void DialogPopChatWindowItem::DescribeFields(FieldList& fields) {
  SlidingDialog::DescribeFields(fields);
  ENGINE_FIELDS(fields, toggleWorld, toggleRoom, objWorld, objRoom, textChatWorld, textChatRoom,
                objWorldTip, objRoomTip, textInput, btnSend, btnClose, objLock, textLock);
}

void DialogPopChatWindowItem::OnCreate() {
  SlidingDialog::OnCreate();
  ActiveAnimRoot();
  btnClose->on_click.Add(this, &DialogPopChatWindowItem::ShowDestroyAnim);
  btnSend->on_click.Add(this, &DialogPopChatWindowItem::Send);
  textInput->on_submit.Add(this, [this](const std::string&) { Send(); });
  // Listening to one toggle is enough: the tabs exclude each other, so world off means room on.
  toggleWorld->on_change.Add(this, &DialogPopChatWindowItem::ShowPane);
  Server()->SendNormalMessage("room", "getchat");
  // Lines that came before the window opened are in this list, and would otherwise be missing from
  // the pane.
  for (const NetObject& line : *MainViewChoicePlayer::roomChatlist)
    AppendRoomChatInfo(ChatLine(line));
}

void DialogPopChatWindowItem::ShowPane(bool world) {
  // Each tab keeps what was typed on it: a world line held back by the countdown is not sent to
  // the room.
  if (world != showsWorld) {
    // The flag is the index: 0 for the room, 1 for the world. Leaving the world tab with "hi"
    // typed stores it in slot 1 and brings back slot 0; returning puts "hi" back in the field and
    // empties slot 1.
    drafts[showsWorld] = textInput->GetText();
    textInput->SetText(std::exchange(drafts[world], ""));
    showsWorld = world;
  }
  SetShown(objWorld, world);
  SetShown(objRoom, !world);
  SetShown(world ? objWorldTip : objRoomTip, false);
  (world ? objWorld : objRoom)->ScrollToEnd();
  ShowLock();
}

// Room chat has no pause, so the countdown covers the send button only on the world tab.
void DialogPopChatWindowItem::ShowLock() {
  // Depends on both the count and the tab, so it must be worked out again whenever either changes.
  const bool locked = worldChatSecondsLeft > 0 && toggleWorld->IsOn();
  SetShown(objLock, locked);
  SetShown(btnSend, !locked);
}

Sequence DialogPopChatWindowItem::PauseWorldChat() {
  // The count is a member, not a local, so that `ShowPane` can bring the lock back when the user
  // returns to the world tab during the pause. After the loop it is 0, and the last `ShowLock`
  // gives the send button back.
  for (worldChatSecondsLeft = kWorldChatPause; worldChatSecondsLeft > 0; --worldChatSecondsLeft) {
    textLock->SetText(std::to_string(worldChatSecondsLeft));
    ShowLock();
    co_await Seconds(1);
  }
  ShowLock();
}

void DialogPopChatWindowItem::Send() {
  const std::string words = textInput->GetText();
  if (words.empty()) return;
  if (toggleWorld->IsOn()) {
    // On the world tab the lock shows exactly while the count runs, so the shared check works here
    // too. Returning early skips the clearing of the field below.
    if (WorldChatPaused(objLock, objWorld->GetObject())) return;
    Server()->SendNormalMessage("room", "chat", {{"c", words}});
    Start(PauseWorldChat());
  } else {
    const UserGlobalInfo& user = UserGlobalInfo::Instance();
    // A room line carries its sender's name and id, from which the receiver can build a
    // `ChatLine`; a world line goes out with the words alone.
    Server()->SendPublicMessage("p",
                                {{"c", words}, {"name", user.str_myNick}, {"id", user.myUserId}});
  }
  textInput->SetText("");
}

void DialogPopChatWindowItem::AppendWorldChatInfo(const ChatLine& line) {
  Append(line, textChatWorld, objWorld, objWorldTip);
}

void DialogPopChatWindowItem::AppendRoomChatInfo(const ChatLine& line) {
  Append(line, textChatRoom, objRoom, objRoomTip);
}

WindowArg DialogPopChatWindowItem::OnWindowMessage(WndMessaeID messageID,
                                                   const WindowArgs& message) {
  if (messageID == WndMessaeID::选择登场球员界面_世界聊天) {
    AppendWorldChatInfo(ChatLine(message.Get<NetObject>(0)));
  } else if (messageID == WndMessaeID::选择登场球员界面_房间聊天) {
    AppendRoomChatInfo(ChatLine(message.Get<NetObject>(0)));
  } else if (messageID == WndMessaeID::选择登场球员界面_关闭聊天) {
    // Goes at once, without the sliding exit of the close button.
    DestoryItSelfNow();
  }
  return {};
}

ENGINE_COMPONENT(ElementChatInfoItem);

void ElementChatInfoItem::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, chatMessage); }

void ElementChatInfoItem::setMessage(const std::string& msgKey) {
  // The label gets a key, not finished words, so it follows the user's language. It is found even
  // while hidden.
  chatMessage->GetObject().GetComponentInChildren<Text>(Hidden::kInclude)->SetKey(msgKey);
}

ENGINE_COMPONENT(DialogPopChatMessageItem);

Ref<DialogPopChatMessageItem> DialogPopChatMessageItem::ShowPopChatMessage(Vec3 from) {
  return Open<DialogPopChatMessageItem>("NotToBundle/UI/Pop/PopChatMessage", from);
}

void DialogPopChatMessageItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, chatList);
}

void DialogPopChatMessageItem::OnCreate() {
  PopPanelBase::OnCreate();
  // The dictionary's key is what each row needs; the entry's value is not used.
  for (const auto& [key, line] : ShopDatas::ChatContentDict()) {
    const auto row = chatList->Add<ElementChatInfoItem>("NotToBundle/UI/Elements/UIChatInfo");
    row->setMessage(key);
    // Choosing a line presses the window's own close button, so the window closes just as it does
    // for the user.
    row->chatMessage->on_click.Add(this, [this] { buttonCloseWindow->Press(); });
  }
}

}  // namespace soccer
