/*
 * Lists the home or the away jerseys and changes the one in use through the server. The side
 * chosen by the tab is kept in GlobalGameSettings, where both the list and the purchase read it. A
 * row's buy button leads through a confirmation to the request, whose reply updates the profile
 * and then sends the row in a window message, on which this page moves its mark. The preview
 * dialog can offer the same button.
 */
#include "foundation/tools/captures.h"
#include "foundation/tools/menu_tools.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/shop_datas.h"
#include "net/servercalls/team_calls.h"
#include "ui/shop/goods.h"
#include "ui/shop/store/item_preview.h"
#include "ui/shop/store/shop_row.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using protobuf::Equipment;

// Home jerseys have this id or a higher one, away jerseys a lower one.
constexpr int kFirstHomeJersey = 1100;
constexpr int kJerseyToShorts = 1000;  // the difference of their ids
constexpr int kHomeTab = 0;
constexpr int kColumns = 3;

// Jersey 1102 goes with shorts 2102.
std::string ShortsOf(const Equipment& jersey) {
  return std::to_string(std::stoi(jersey.propid()) + kJerseyToShorts);
}

// A jersey is listed only if its shorts are in the table too. The type is tested first, because
// std::stoi throws on an id that is not a number. With home set, 1100 passes and 1099 does not.
bool IsJersey(const Equipment& item, bool home) {
  return item.proptype() == Equipment::Cloth && ShopDatas::DicEquipment().Find(ShortsOf(item)) &&
         (std::stoi(item.propid()) >= kFirstHomeJersey) == home;
}

void ChangeJersey(Ref<ElementShopItemInfoItem> row) {
  // Read once and captured: the user may change tabs before the reply comes, and the new id must
  // be stored for the side it was requested for.
  const bool home = GlobalGameSettings::IsHomeClothChoose();
  VormDebug::Log("clothId:{}", row->m_equip.propid());
  RequestChangeClothId request(home, row->m_equip.propid());
  request.SetCoinsNeed(row->m_equip.pricetype(), row->priceFinal);
  request.doRequest([row, home](const protobuf::PlayerInfoProtoc& reply) {
    UserGlobalInfo& user = UserGlobalInfo::Instance();
    ApplyPurse(reply);
    if (home) {
      user.homeGameClothId = reply.homegameclothid();
    } else {
      user.awayGameClothId = reply.awaygameclothid();
    }
    CommonTool::ClearAllCaptureTMP();  // the portraits show the old jersey
    ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_商店更换高亮道具, {row});
    MessageBox::ShowMessageBox("切换成功");
  });
}

}  // namespace

// Sells the team a new home or away jersey.
class MainViewClothShop : public PagePanelBase {
 public:
  using Row = Ref<ElementShopItemInfoItem>;

  void showClothList();

  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void OnSelect() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;
  void OnDisable() override { ReleaseShopAssets(); }

  Ref<ItemList> itemList;
  Ref<TabStrip> typeList;
  Row currHighlight;  // the jersey in use

 private:
  void ShowTab(int tab);
  Row AddRow(const Equipment& jersey, bool home);
  void MarkInUse(Row row);
};
ENGINE_COMPONENT(MainViewClothShop);

void MainViewClothShop::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, itemList, typeList);
}

void MainViewClothShop::OnStart() {
  GameCommonTool::LoadBundle({kShopBundle}, {}, {});
  // Chosen without a notice, and before the handler is added, so that the first list is built
  // once, by the direct call below.
  typeList->Choose(kHomeTab, Notify::kNo);
  typeList->on_change.Add(this, &MainViewClothShop::ShowTab);
  ShowTab(kHomeTab);
}

WindowArg MainViewClothShop::OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) {
  if (messageID == WndMessaeID::WndMessage_商店更换高亮道具) MarkInUse(message.Get<Row>(0));
  if (messageID == WndMessaeID::WndMessage_主页更新VIP显示) showClothList();
  return {};
}

void MainViewClothShop::OnSelect() {
  const std::vector<Ref<Selectable>> rows = itemList->Controls();
  if (!rows.empty()) DefaultSelect(rows.front());
}

void MainViewClothShop::ShowTab(int tab) {
  GlobalGameSettings::SetIsHomeClothChoose(tab == kHomeTab);
  showClothList();
}

void MainViewClothShop::showClothList() {
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  const bool home = GlobalGameSettings::IsHomeClothChoose();
  // The profile holds jersey ids as numbers and the table is keyed by text, so the id is converted
  // for the comparison in the loop.
  const std::string currCloth = std::to_string(home ? user.homeGameClothId : user.awayGameClothId);
  itemList->Clear();
  for (const auto& [id, item] : ShopDatas::DicEquipment()) {
    if (!IsJersey(item, home)) continue;
    const Row row = AddRow(item, home);
    if (id == currCloth) MarkInUse(row);
  }
  itemList->ScrollToStart();
  const std::vector<Ref<Selectable>> rows = itemList->Controls();
  LinkGrid(rows, kColumns);
  if (!rows.empty()) SetFocus(rows.front());
  // The highlighted control may be one of the rows just cleared, so it is forgotten before
  // OnSelect picks a default.
  currentHightLightChoice = nullptr;
  OnSelect();
}

MainViewClothShop::Row MainViewClothShop::AddRow(const Equipment& jersey, bool home) {
  const Row row = itemList->Add<ElementShopItemInfoItem>("NotToBundle/UI/Elements/ClothItemInfo");
  row->SetEquip(jersey);
  row->SetAdditionText(
      Localization::Format(home ? "主场球衣说明" : "客场球衣说明", jersey.boostvalue()));
  // A press on the row itself acts as a press of its preview button.
  row->RowButton()->on_click.Add(this, [row] { row->button_Preview->Press(); });
  row->button_Preview->on_click.Add(this, [this, row] {
    const auto preview = DialogPopItemPreviewItem::Show(
        GetObject().Position(), {row->m_equip.propid(), ShortsOf(row->m_equip)});
    // Show gives null for a user without players. The jersey in use is previewed without an offer,
    // and currHighlight is read at the press, so a change made after the row was built counts.
    if (preview && row != currHighlight) preview->OfferButton(row->buy);
  });
  row->buy->on_click.Add(this, [row] {
    MessageBox::ShowMessageBox("更换球衣确认", 2)->SetButtonEvent(1, Bound(row, [row] {
                                                                    ChangeJersey(row);
                                                                  }));
  });
  return row;
}

// The old row is unmarked before the new one is marked. In the reverse order, passing the row that
// is in use already would leave it unmarked.
void MainViewClothShop::MarkInUse(Row row) {
  if (!row) return;
  if (currHighlight) currHighlight->SetInUse(false);
  currHighlight = row;
  row->SetInUse(true);
}

}  // namespace soccer
