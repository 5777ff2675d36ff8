/*
 * Runs two dialogs that change how the game connects. The server dialog gives each distinct
 * address a row, measures its round trip in a coroutine of its own, and writes the pick to
 * `NetWorkRealtime::serverIp`. The operator dialog saves its pick in the settings and tells all
 * windows. In a server row the label is also the data: pinging and choosing read the address back
 * from it, so it must be filled in first.
 */
#include "ui/lobby/online/line_dialogs.h"

#include "engine/transport/ping.h"
#include "gamedata/global_game_settings.h"
#include "net/backends/net_work_realtime.h"
#include "net/global_game_manager.h"
#include "net/servercalls/game_url.h"
#include "ui/toolkit/ui.h"

namespace soccer {

ENGINE_COMPONENT(DialogPopSelectServerItem);

Ref<DialogPopSelectServerItem> DialogPopSelectServerItem::ShowPopSelectServer() {
  return Open<DialogPopSelectServerItem>("NotToBundle/UI/Pop/PopSelectServer", kZero);
}

void DialogPopSelectServerItem::DescribeFields(FieldList& fields) {
  SlidingDialog::DescribeFields(fields);
  ENGINE_FIELDS(fields, buttonIp, ip, ping, goSelected);
}

void DialogPopSelectServerItem::OnCreate() {
  SlidingDialog::OnCreate();
  // Creating the back end sets its address, which must not undo a choice made here.
  NetWorkRealtime::Instance();
  // Keeps the first of equal addresses, in table order: A, B, A gives two rows.
  std::vector<std::string> addresses;
  for (const std::string& address : GameURL::Instance().IP) {
    if (std::ranges::count(addresses, address) == 0) addresses.push_back(address);
  }
  for (size_t index = 0; index < buttonIp.size(); ++index) {
    SetShown(buttonIp[index], index < addresses.size());
    if (index >= addresses.size()) continue;
    ip[index]->SetText(addresses[index]);
    if (addresses[index] == *NetWorkRealtime::serverIp) Mark(index);
    buttonIp[index]->on_click.Add(this, [this, index] { Choose(index); });
    Start(doPing(index));
  }
}

// Loops without an end of its own. Each round sends a new ping and looks at it only after the full
// wait, so even a 40 ms reply shows after 3 seconds, and one still missing then reads "N/A".
Sequence DialogPopSelectServerItem::doPing(size_t index) {
  constexpr float kPatience = 3;  // seconds
  for (;;) {
    const engine::Ping echo(ip[index]->GetText());
    co_await Seconds(kPatience);
    const std::optional<int> time = echo.Milliseconds();
    ping[index]->SetText(time ? fmt::format("{}ms", *time) : "N/A");
  }
}

void DialogPopSelectServerItem::Choose(size_t index) {
  // The connection is dropped even when the current server is picked again.
  if (const Ref<NetWorkBase> network = GlobalGameManager::Instance().NetForGame)
    network->Disconnect();
  *NetWorkRealtime::serverIp = ip[index]->GetText();
  Mark(index);
}

void DialogPopSelectServerItem::Mark(size_t index) {
  // Off before on: the first mark may be for row 0, which `currSelectIndex` already names, and the
  // reverse order would leave it dark.
  goSelected[currSelectIndex]->SetActive(false);
  goSelected[index]->SetActive(true);
  currSelectIndex = index;
}

ENGINE_COMPONENT(DialogPopChoiceNetworkOperatorItem);

Ref<DialogPopChoiceNetworkOperatorItem> DialogPopChoiceNetworkOperatorItem::Show(Vec3 worldFrom) {
  return Open<DialogPopChoiceNetworkOperatorItem>("NotToBundle/UI/Pop/PopChoiceNetworkOperator",
                                                  worldFrom);
}

void DialogPopChoiceNetworkOperatorItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, togAuto, togDianXin, togLiantong, togLTE);
}

void DialogPopChoiceNetworkOperatorItem::OnCreate() {
  PopPanelBase::OnCreate();
  const auto bind = [this](Ref<Toggle> toggle, Enum_NetWorkOperator line) {
    // Set silently, so that showing the saved operator does not save and announce it again.
    toggle->SetOn(GlobalGameSettings::NetworkOperator() == line, Notify::kNo);
    toggle->on_change.Add(this, [line](bool on) {
      // A toggle going off reports a change too; only the one going on carries the choice.
      if (!on) return;
      GlobalGameSettings::SetNetworkOperator(line);
      ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_在线游玩更换线路);
    });
  };
  bind(togAuto, Enum_NetWorkOperator::AUTO);
  bind(togDianXin, Enum_NetWorkOperator::DX);
  bind(togLiantong, Enum_NetWorkOperator::WT);
  bind(togLTE, Enum_NetWorkOperator::LTE);
}

}  // namespace soccer
