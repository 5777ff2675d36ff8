/*
 * Lists the catalogue items of one shop tab as rows, describes the chosen one in a side panel and
 * sends the purchases. A tab change reaches showItemList, which rebuilds the rows from ShopDatas
 * and sets the first as the current choice. Focus or a click on a row runs ChangHighLightChoice,
 * which moves the highlight and refills the panel. The panel's buttons press the buttons of the
 * current row, so panel and row share one path into Buy. The server's reply updates the shared
 * user data before the page is redrawn from it. A small main menu tab that opens this page is here
 * too.
 */
#include "engine/canvas/layouts.h"
#include "engine/input/input.h"
#include "foundation/analytics.h"
#include "foundation/tools/menu_tools.h"
#include "foundation/windows/window_keys.h"
#include "gamedata/shop_datas.h"
#include "net/servercalls/shop_calls.h"
#include "ui/shell/main_menu/main_view_drag_page_panel_base.h"
#include "ui/shell/menu_actions.h"
#include "ui/shop/goods.h"
#include "ui/shop/shop_keys.h"
#include "ui/shop/store/item_preview.h"
#include "ui/shop/store/shop_row.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using protobuf::Equipment;

// The tabs. The page's window parameter names the one to open on.
enum class Enum_ShopItemType { CLOTH, GLOVE, SHOES, HAIR, BALL, PROTECTIVE, ATTACKPROP };
// OnClickQE takes an index above this as a step past the tabs. Indices are cast straight to the
// enum, so its order must match the tab strip, and this must name the last entry.
constexpr int kLastTab = static_cast<int>(Enum_ShopItemType::ATTACKPROP);
// Used for linking focus between rows; it does not lay the grid out.
constexpr int kColumns = 2;

// Empty for what this shop does not sell.
std::optional<Enum_ShopItemType> TabOf(const Equipment& item) {
  // The price type is tested before the kind, so a free cloak gets no tab although cloaks have
  // one.
  if (item.pricetype() == protobuf::FREE || item.pricetype() == protobuf::CANNOTBUY) return {};
  using enum Enum_ShopItemType;
  switch (item.proptype()) {
    case Equipment::Cloak:
      return CLOTH;
    case Equipment::Gloves:
      return GLOVE;
    case Equipment::Shoes:
      return SHOES;
    case Equipment::Hair:
      return HAIR;
    case Equipment::Ball:
      return BALL;
    case Equipment::AttackProp:
      return ATTACKPROP;
    // Pads, wristbands, skin props and point props share a single tab.
    case Equipment::LegAndArm:
    case Equipment::LeftArmPad:
    case Equipment::RightArmPad:
    case Equipment::LeftLegPad:
    case Equipment::RightLegPad:
    case Equipment::SkinProp:
    case Equipment::LeftWristband:
    case Equipment::RightWristband:
    case Equipment::PointProp:
      return PROTECTIVE;
    default:
      return {};
  }
}

// Props are counted by the piece, and everything else by its records.
int OwnedCount(const ElementShopItemInfoItem& row) {
  // An attack prop is looked up by GetPropIDForFinal, so a pack reports the stock of the prop
  // inside it. That id is 0 until ActiveUpdateButton has run on the row.
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  if (row.m_equip.proptype() == Equipment::AttackProp)
    return user.GetAttackPropNumFromPropId(row.GetPropIDForFinal());
  // Records hold a numeric id and the catalogue a string, so the number is turned into text to
  // compare: itemid 305 matches propid "305".
  int count = 0;
  for (const auto& [id, record] : user.myItemDict)
    count += std::to_string(record->itemid()) == row.m_equip.propid();
  // A ball is either owned or not, so three records of the same ball still count as 1.
  return row.m_equip.proptype() == Equipment::Ball ? std::min(count, 1) : count;
}

// The row's preview or upgrade button; empty when it has neither.
Ref<Button> SecondButton(const ElementShopItemInfoItem& row) {
  // The preview button is tested first and wins if both are active. Callers must expect null,
  // which is the result for a ball, whose preview AddRow hides.
  for (const Ref<Button>& button : {row.button_Preview, row.buttonUpdate}) {
    if (button->GetObject().Active()) return button;
  }
  return nullptr;
}

}  // namespace

// A tab of the main menu that leads to the shop and to the user's items.
class MainViewShop : public MainViewDragPagePanelBase {
 public:
  void DescribeFields(FieldList& fields) override {
    MainViewDragPagePanelBase::DescribeFields(fields);
    ENGINE_FIELDS(fields, shopList, buttonMyItem);
  }

  void RegistButton() override {
    shopList->on_click.Add(this, [] { OpenFromTab(kShopListWindow); });
    buttonMyItem->on_click.Add(this, [] { OpenFromTab(PageKeys::kMyItems); });
  }

  Ref<Button> shopList, buttonMyItem;
};
ENGINE_COMPONENT(MainViewShop);

// The item shop: tabs, a grid of items, and a panel for the highlighted one.
class MainViewShopList : public PagePanelBase {
 public:
  using Row = Ref<ElementShopItemInfoItem>;

  void showItemList(int index);
  void ChangHighLightChoice(Row row);
  void UpdateShopItemInfo(Row row);
  void RestListNavigation();
  void addAlreadyBuyCountTip() { go_alreadyBugShow->SetActive(true); }

  void InitWindow(const WindowArg& param) override;
  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void OnSelect() override;
  void OnClickQE() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;
  void OnDisable() override { ReleaseShopAssets(); }

  Ref<ItemList> itemList;
  Ref<TabStrip> typeList;
  Ref<Button> alreadyBuyButton;
  Ref<Object> go_alreadyBugShow;  // from a purchase until the page is opened again
  // Index of the open tab. InitWindow and showItemList set it, and OnClickQE steps from it.
  int lastButtonIndex = 0;
  // The rows of the open tab, in catalogue order; rebuilt together with itemList.
  std::vector<Row> listShopItems;

  // The row that the panel describes and its buttons act on. After a purchase it is the bought
  // row, which need not be the highlighted one.
  Row currentChoiceShopItem;
  Ref<Image> image_item;
  Ref<Text> text_itemName, text_itemCount, text_itemDescription, text_buy, text_updateOrPreview;
  Ref<Button> button_buy, button_updateOrPreview;

 private:
  void AddRow(const Equipment& item);
  void Buy(Row row);
  void ShowPurchase(Row row);
};
ENGINE_COMPONENT(MainViewShopList);

void MainViewShopList::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, itemList, typeList, alreadyBuyButton, go_alreadyBugShow, image_item,
                text_itemName, text_itemCount, text_itemDescription, text_buy, text_updateOrPreview,
                button_buy, button_updateOrPreview);
}

void MainViewShopList::InitWindow(const WindowArg& param) {
  go_alreadyBugShow->SetActive(false);
  // The current index is the fallback, so opening the page without a parameter keeps the tab it
  // had.
  lastButtonIndex = param.Or(lastButtonIndex);
}

void MainViewShopList::OnStart() {
  GameCommonTool::LoadBundle({kShopBundle}, {}, {});
  SetShown(button_buy, !IsDesktopEdition());
  // Pressing the row's own button leaves the price and the request to Buy, with nothing repeated
  // here.
  button_buy->on_click.Add(this, [this] {
    if (currentChoiceShopItem) currentChoiceShopItem->buy->Press();
  });
  // UpdateShopItemInfo hides this button when the row has no second button, so SecondButton has
  // something to press here.
  button_updateOrPreview->on_click.Add(this, [this] {
    if (currentChoiceShopItem) SecondButton(*currentChoiceShopItem)->Press();
  });
  alreadyBuyButton->on_click.Add(this, [this] { ShowSubPageWithAnim(PageKeys::kMyItems); });
  // The tab is chosen silently and before the handler is added, so the list is built once, by the
  // call at the end.
  typeList->Choose(lastButtonIndex, Notify::kNo);
  typeList->on_change.Add(this, [this](int tab) {
    VormDebug::Log("{} ------------- {}", tab, typeList->Tabs().size());
    showItemList(tab);
  });
  showItemList(lastButtonIndex);
}

WindowArg MainViewShopList::OnWindowMessage(WndMessaeID messageID, const WindowArgs&) {
  if (messageID == WndMessaeID::WndMessage_商店刷新导航) RestListNavigation();
  // A row works out its price only when it is filled, so a changed VIP state needs the rows built
  // again.
  if (messageID == WndMessaeID::WndMessage_主页更新VIP显示) showItemList(lastButtonIndex);
  return {};
}

void MainViewShopList::showItemList(int index) {
  // Stored first, because a later refresh message rebuilds whichever tab is recorded here.
  lastButtonIndex = index;
  itemList->Clear();
  listShopItems.clear();
  for (const auto& [id, item] : ShopDatas::DicEquipment()) {
    // An empty result from TabOf equals no tab, so items that are not sold drop out here.
    if (TabOf(item) == static_cast<Enum_ShopItemType>(index)) AddRow(item);
  }
  itemList->ScrollToStart();
  // The grid is looked up just for the log line; the list does not depend on finding it.
  if (const auto grid = itemList->Content()->GetComponent<engine::GridLayout>()) {
    const Vec2 visible = RectOf(itemList->GetObject())->LocalRect().Size();
    VormDebug::LogError("rect:({}, {}) cellSize:({}, {})", visible.x, visible.y, grid->cell.x,
                        grid->cell.y);
  }
  // The panel is filled directly rather than through focus, because RestListNavigation gives focus
  // only when this page is the front window.
  if (!listShopItems.empty()) ChangHighLightChoice(listShopItems.front());
  currentHightLightChoice = nullptr;
  RestListNavigation();
}

// SetEquip has to come before ActiveUpdateButton, which reads the stored item. Attack props get
// the upgrade button, balls get neither button, and the other kinds get a preview.
void MainViewShopList::AddRow(const Equipment& item) {
  const Row row = itemList->Add<ElementShopItemInfoItem>("NotToBundle/UI/Elements/ShopItemInfo");
  listShopItems.push_back(row);
  row->SetEquip(item);
  const bool prop = item.proptype() == Equipment::AttackProp;
  SetShown(row->button_Preview, !prop && item.proptype() != Equipment::Ball);
  if (prop) row->ActiveUpdateButton();

  row->AddSelectEvent([this, row] { ChangHighLightChoice(row); });
  row->RowButton()->on_click.Add(this, [this, row] { ChangHighLightChoice(row); });
  // Confirming a row prefers its second button, so a purchase usually takes a further step. A ball
  // has no such button and goes straight to buy, except on a mouse release.
  row->AddEnterEvent([row] {
    if (const Ref<Button> second = SecondButton(*row)) return second->Press();
    // The mouse has the buy button: a click beside it must not spend anything.
    if (!engine::Input::Instance().Released(engine::MouseButton::kLeft)) row->buy->Press();
  });
  row->buy->on_click.Add(this, [this, row] { Buy(row); });
  row->button_Preview->on_click.Add(this, [this, row] {
    const auto preview =
        DialogPopItemPreviewItem::Show(GetObject().Position(), {row->m_equip.propid()});
    // The dialog is handed the row's own buy button, so a purchase from the preview can go through
    // the same handler.
    if (preview) preview->OfferButton(row->buy);
  });
}

// Each row is compared with the chosen one, so the old highlight is cleared in the same pass. Only
// the chosen row keeps its scale animation running.
void MainViewShopList::ChangHighLightChoice(Row row) {
  for (const Row& other : listShopItems) {
    other->go_bgHighlight->SetActive(other == row);
    other->SetIsStopScaleAnim(other != row);
  }
  UpdateShopItemInfo(row);
}

// Copies the name, icon and description the row already shows, so the row must have been filled by
// SetEquip. It leaves the highlight alone, which lets ShowPurchase call it by itself.
void MainViewShopList::UpdateShopItemInfo(Row row) {
  currentChoiceShopItem = row;
  image_item->sprite = row->icon->sprite;
  text_itemName->SetText(row->itemName->GetText());
  text_itemDescription->SetText(row->property->GetText());

  const int owned = OwnedCount(*row);
  text_itemCount->SetText(Localization::Format("当前拥有", owned));
  // Only a ball can be sold out for a user: with one owned, the button reads as bought and is
  // disabled. Anything else can be bought again.
  const bool ownedBall = row->m_equip.proptype() == Equipment::Ball && owned > 0;
  text_buy->SetKey(ownedBall ? "已购买" : "购买");
  button_buy->interactable = !ownedBall;

  const Ref<Button> second = SecondButton(*row);
  // With no second button the label falls to the preview text, but the button is hidden then.
  SetShown(button_updateOrPreview, second && !IsDesktopEdition());
  text_updateOrPreview->SetKey(second == row->buttonUpdate ? "升级" : "预览");
}

void MainViewShopList::Buy(Row row) {
  const Equipment& item = row->m_equip;
  // The propid must be a decimal number, since std::stoi throws on anything else. One piece is
  // bought per request.
  RequestBuyItem request(std::stoi(item.propid()), 1);
  request.SetCoinsNeed(item.pricetype(), row->priceFinal);
  // The capture holds a copy of the item, so the reply can use it without the row. The user data
  // is updated whether or not the page still exists; only the redraw needs self.
  request.doRequest([self = Ref(this), row, item](const protobuf::MyItemList& reply) {
    UserGlobalInfo& user = UserGlobalInfo::Instance();
    ApplyPurse(reply);
    GA_Manager::Event("BuyItemSuccess", item.namekey());
    GA_Manager::Buy(item.namekey(), 1, item.price());
    MessageBox::ShowMessageBoxWithoutButton("购买成功", 0.5f);
    for (const auto& record : reply.items()) user.addItem(record);
    for (const auto& achievement : reply.achievelist()) user.updateAchievement(achievement);
    if (self) self->ShowPurchase(row);
  });
}

void MainViewShopList::ShowPurchase(Row row) {
  // A prop and a pack of it show the same stock, so all attack prop rows are refreshed, not just
  // the bought one. Other rows have id 0 and are skipped.
  for (const Row& other : listShopItems) {
    if (other->GetPropIDForFinal() != 0) other->RefreshCurrHaveText();
  }
  // The panel shows what was bought; the highlight stays where the user left it.
  if (row) UpdateShopItemInfo(row);
  addAlreadyBuyCountTip();
}

void MainViewShopList::RestListNavigation() {
  OnSelect();
  const std::vector<Ref<Selectable>> rows = itemList->Controls();
  LinkGrid(rows, kColumns);
  // Focus moves only when this page is in front, so a refresh behind another window does not take
  // focus from it.
  if (!rows.empty() && ZOR_UIManager::Instance().GetLastWnd() == this) SetFocus(rows.front());
}

void MainViewShopList::OnSelect() {
  VormDebug::LogError("Onselect{}",
                      currentHightLightChoice ? currentHightLightChoice->GetObject().Name() : "");
  // The emptiness test guards front(), as a tab may have no items.
  if (ZOR_UIManager::Instance().GetLastWnd() != this || listShopItems.empty()) return;
  DefaultSelect(listShopItems.front()->RowButton());
}

// The user's items lie past both ends of the tabs.
void MainViewShopList::OnClickQE() {
  const int step = PageKeyPressed();
  if (step == 0 || ZOR_UIManager::Instance().GetIsBlockAllButton()) return;
  const int next = lastButtonIndex + step;
  // From tab 0 a step of -1 gives -1, and from tab 6 a step of 1 gives 7; both open the user's
  // items. From tab 2 a step of 1 moves the strip to 3, whose change handler then calls
  // showItemList.
  next<0 || next> kLastTab ? alreadyBuyButton->Press() : typeList->Step(step);
}

}  // namespace soccer
