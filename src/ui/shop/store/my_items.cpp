/*
 * Shows what the user owns as a list beside a model of one line-up player, with one fitting action
 * for an item. The profile's myItemDict is the shared state: InitMyItems builds the rows from it,
 * the playerid in its records tells who wears what, and replies to use, renew and delete are
 * written back to it before the rows are rebuilt. Putting on and taking off both end in
 * ShowChangeOf, which sets the flag that requestUpdateEquipInfo tests on the way out.
 */
#include <algorithm>
#include <set>

#include "foundation/analytics.h"
#include "foundation/audio_key.h"
#include "foundation/tools/captures.h"
#include "foundation/tools/menu_tools.h"
#include "foundation/windows/window_keys.h"
#include "gamedata/shop_datas.h"
#include "net/servercalls/shop_calls.h"
#include "net/servercalls/team_calls.h"
#include "ui/match/tutorial/guide_progress.h"
#include "ui/shop/goods.h"
#include "ui/team/cards/player_card.h"
#include "ui/toolkit/controls/drag_and_drop.h"
#include "ui/toolkit/controls/pickers.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using protobuf::Equipment;
using protobuf::MyItem;
using Card = Ref<MainViewUIShowPlayerInfo>;

constexpr int kAllTab = 0;
constexpr int kPropsTab = 1;
// The highest index in kKindsOfTab. A new tab has to raise both.
constexpr int kLastTab = 7;

// Kits, drinks and props are used on other pages, and never listed here.
bool IsListed(Equipment::Enum_ShopPropType kind, int tab) {
  // Indexed by tab. The first entry is empty because the tab for everything is answered without a
  // lookup. The entry for props is never reached with a prop, since those are turned away below.
  static const std::vector<std::vector<Equipment::Enum_ShopPropType>> kKindsOfTab = {
      {},
      {Equipment::AttackProp},
      {Equipment::Cloak},
      {Equipment::Gloves},
      {Equipment::Shoes},
      {Equipment::Hair},
      {Equipment::Ball},
      {Equipment::LegAndArm, Equipment::LeftArmPad, Equipment::RightArmPad, Equipment::LeftLegPad,
       Equipment::RightLegPad, Equipment::LeftWristband, Equipment::RightWristband}};
  // Tested before the tab, so that these kinds are missing from the tab for everything as well.
  if (kind == Equipment::Cloth || kind == Equipment::Trousers || kind == Equipment::EnergyDrinks ||
      kind == Equipment::AttackProp)
    return false;
  return tab == kAllTab || std::ranges::count(kKindsOfTab.at(tab), kind) > 0;
}

// All that he wears, whichever of it the list shows.
std::set<uint64_t> RecordsWornBy(uint64_t playerId) {
  // The wearer is stored on the record, so the answer is gathered by going through all records. A
  // playerid of 0 marks an item that nobody wears.
  std::set<uint64_t> worn;
  for (const auto& [id, record] : UserGlobalInfo::Instance().myItemDict) {
    if (record->playerid() == playerId) worn.insert(id);
  }
  return worn;
}

}  // namespace

// A player picker that calls them by name.
class PlayerNamePicker : public OtherPlayerChoiceBase {
 protected:
  void InitItem(Object& go, const WindowArg& itemData) override {
    go.GetComponentInChildren<Text>(Hidden::kInclude)
        ->SetText(ShownPlayerName(itemData.As<SharedPlayer>()->nickname()));
  }
};
ENGINE_COMPONENT(PlayerNamePicker);

// An owned item, with the one button that applies to it.
class ElementMyItemInfoItem : public ElementElementBaseForSteamItem {
 public:
  void DescribeFields(FieldList& fields) override {
    ElementElementBaseForSteamItem::DescribeFields(fields);
    ENGINE_FIELDS(fields, icon, itemName, property, quantity, getOn, getOff, reNew, imageCoinType,
                  textPrice, buttonDelete, use, used, equipByOtherText, goButtons);
  }

  void Show(const MyItem& record, const Equipment& item) {
    GetObject().SetName("Owned" + item.propid());
    ShowItemIcon(*icon, item);
    itemName->SetText(GameCommonTool::GetPropName(item.namekey()));
    property->SetText(BoostText(item));
    SetShown(property, !property->GetText().empty());
    quantity->SetText(Localization::Format("当前拥有", record.quantity()));
    // A single item shows no count.
    SetShown(quantity, record.quantity() >= 2);
    // Only an item with a time limit can run out. An expiry that is not a number counts as the
    // largest value, so the item is not overdue. Nor is one whose expiry equals the present time.
    isOverDue = item.timelimit() > 0 &&
                engine::ParseNumber<uint64_t>(record.overduetime()).value_or(UINT64_MAX) <
                    UserGlobalInfo::Instance().serverTimeNow();
    setRenewPrice(item.pricetype(), item.price());
  }

  // Relies on isOverDue, so Show has to run first. After a change of equipment this runs alone on
  // the rows that exist already. Of the six parts, only the one that ButtonFor picks stays
  // visible.
  void ShowButtonFor(const MyItem& record, uint64_t shownPlayer) {
    const Ref<Component> wanted = ButtonFor(record, shownPlayer);
    for (const Ref<Component>& part :
         std::initializer_list<Ref<Component>>{reNew, getOff, equipByOtherText, used, use, getOn}) {
      SetShown(part, part == wanted);
    }
  }

  void setRenewPrice(protobuf::Enum_PriceType coinType, int price) {
    imageCoinType->sprite = CoinSprite(coinType);
    textPrice->SetText(
        fmt::format("X{}", UserGlobalInfo::Instance().isVip ? VipPrice(price) : price));
  }

  void showDeleteButton() { SetShown(buttonDelete, true); }

  Ref<Image> icon, imageCoinType;
  Ref<Text> itemName, property, quantity, textPrice, equipByOtherText;
  Ref<Button> getOn, getOff, reNew, buttonDelete, use, used;
  Ref<Object> goButtons;
  bool isOverDue = false;

 private:
  // The order of the tests decides. An overdue item can only be renewed, even while it is worn;
  // next comes the wearer, and the kind matters only for an item that nobody wears. If player 7
  // wears it, the user sees getOff beside player 7 and equipByOtherText beside player 9.
  Ref<Component> ButtonFor(const MyItem& record, uint64_t shownPlayer) const {
    if (isOverDue) return reNew;
    // Without players shownPlayer is 0, which would match every item that nobody wears, so 0 is
    // ruled out first.
    if (record.playerid() != 0 && record.playerid() == shownPlayer) return getOff;
    if (record.playerid() != 0) return equipByOtherText;
    const auto kind = ShopDatas::Item(record.itemid()).proptype();
    if (kind == Equipment::Ball)
      return UserGlobalInfo::Instance().myBallId == record.itemid() ? used : use;
    return kind == Equipment::VIPCard ? use : getOn;
  }
};
ENGINE_COMPONENT(ElementMyItemInfoItem);

// The user's items beside one of the players. Putting on and taking off change the profile at once;
// the server hears of it all in one call, when the user leaves.
class MainViewMyItems : public PagePanelBase {
 public:
  using Row = Ref<ElementMyItemInfoItem>;

  void InitMyItems(bool isInitToTop);
  void requestUpdateEquipInfo();

  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void RegistReturnButtonAndTitle() override;
  void SetHightLight(Ref<Selectable> control) override;
  void OnSelect() override;
  void OnClickQE() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<Object> equipPlayerLarge;  // holds the cards
  Ref<OtherPlayerChoiceBase> playerChoice;
  Ref<Text> textPlayerPos, textNoItems;
  Ref<Button> buttonDrink;
  Ref<TabStrip> typeList;
  Ref<ItemList> myItemList;

  int lastButtonIndex = kAllTab;
  // The place of the row highlighted last, to which OnSelect returns after the list is rebuilt.
  int hightLightIndex = 0;
  int currPlayerPos = 0;  // in the line-up
  // Stays 0 for a user without players.
  uint64_t equipPlayerId = 0;
  // Set by each change of outfit and cleared on sending, so that leaving without a change makes no
  // call for it.
  bool isEquipChange = false;
  Card uiPlayerInfo;                            // on the page that asked for this one
  // Cards stay here, hidden, when the user moves on. The keys also decide whose outfits are sent.
  OrderedMap<uint64_t, Card> playerModelCache;  // every player shown so far
  OrderedMap<uint64_t, Row> allItemInfoDict;    // by record id

 private:
  void ShowPlayer(const SharedPlayer& player, int position);
  void AddRow(const MyItem& record, const Equipment& item);
  void LinkRows();
  void PutOn(uint64_t recordId);
  void TakeOff(uint64_t recordId);
  void ShowChangeOf(uint64_t recordId);
  void Use(uint64_t recordId);
  void Renew(uint64_t recordId);
  void Delete(uint64_t recordId);
  void GiveDrink();
  void SendChangesOnReturn();
  Sequence PointAtFirstItem();

  // Gives null until ShowPlayer has made a card for equipPlayerId.
  Card ShownCard() const { return playerModelCache.ValueOr(equipPlayerId); }
};
ENGINE_COMPONENT(MainViewMyItems);

void MainViewMyItems::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, equipPlayerLarge, playerChoice, textPlayerPos, textNoItems, buttonDrink,
                typeList, myItemList);
}

void MainViewMyItems::OnStart() {
  ActiveAnimRoot();
  GameCommonTool::LoadBundle({kShopBundle}, {}, {});
  // No notice is wanted here, as the list is built further down, once the player is known.
  typeList->Choose(lastButtonIndex, Notify::kNo);
  typeList->on_change.Add(this, [this](int tab) {
    lastButtonIndex = tab;
    // The place in the old tab's list means nothing in the new one.
    hightLightIndex = 0;
    InitMyItems(true);
  });

  const PlayerList players = UserGlobalInfo::Instance().myLineupOrder();
  // Without players the items are still listed, but the picker, the drinks and the guide are left
  // unconnected.
  if (players.empty()) return InitMyItems(true);
  playerChoice->InitAllItems(players, currPlayerPos);
  playerChoice->DisableDrag();
  // Set after the picker is filled, so the first player is shown by the direct calls that follow.
  playerChoice->SetCallBackChoiceChange(Bound(this, [this](const WindowArg& player, int position) {
    PlayUiSound(ENUM_AUDIO_KEY::pickControlChangeItem);
    ShowPlayer(player.As<SharedPlayer>(), position);
    // The list is not scrolled to its top, so that the user can compare players at the same items.
    InitMyItems(false);
  }));
  // Has to come before InitMyItems, which needs equipPlayerId to choose the button of each row.
  ShowPlayer(players.at(currPlayerPos), currPlayerPos);
  InitMyItems(true);

  buttonDrink->on_click.Add(this, &MainViewMyItems::GiveDrink);
  // A drop on the cards' holder gives a drink, whatever was dragged there. requestUpdateEquipInfo
  // removes the listener again.
  ZOR_DragAndDropBase::AddDropEndListener(this, [this](Ref<Object>, Ref<Object> target) {
    if (target == equipPlayerLarge) GiveDrink();
    return true;
  });
  Start(PointAtFirstItem());
}

WindowArg MainViewMyItems::OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) {
  using enum WndMessaeID;
  switch (messageID) {
    case WndMessage_新增道具:
      InitMyItems(true);
      break;
    case WndMessage_我的物品刷新球员信息:
      if (ShownCard()) ShownCard()->UpdatePhysicalShow();
      InitMyItems(false);
      break;
    case WndMessage_我的信息弹出框进入装备界面: {
      // The asking page's card is kept until the user leaves, when requestUpdateEquipInfo reports
      // back to it.
      uiPlayerInfo = message.Get<Card>(0);
      const PlayerList players = UserGlobalInfo::Instance().myLineupOrder();
      const auto found =
          std::ranges::find(players, message.Get<uint64_t>(1),
                            [](const SharedPlayer& player) { return player->playerid(); });
      // A player who is not in the line-up is replaced by the first one.
      currPlayerPos = found == players.end() ? 0 : static_cast<int>(found - players.begin());
      // With a card on show the picker is moved to the player. Before OnStart there is none, and
      // currPlayerPos is enough, since OnStart reads it.
      if (ShownCard()) playerChoice->SetCurrentChoice(currPlayerPos, true);
      // This way in needs the return action too.
      [[fallthrough]];
    }
    case WndMessage_主页返回按钮添加事件:
      SendChangesOnReturn();
      break;
    default:
      break;
  }
  return {};
}

// However the page was reached, leaving it must not lose the changes.
void MainViewMyItems::RegistReturnButtonAndTitle() {
  PagePanelBase::RegistReturnButtonAndTitle();
  SendChangesOnReturn();
}

void MainViewMyItems::SendChangesOnReturn() {
  SendToMainMenu(WndMessaeID::WndMessage_主页返回按钮添加事件,
                 {Bound(this, &MainViewMyItems::requestUpdateEquipInfo)});
}

void MainViewMyItems::requestUpdateEquipInfo() {
  // The flag is read and cleared in one step, so a second run without new changes sends nothing.
  if (std::exchange(isEquipChange, false)) {
    OrderedMap<uint64_t, std::vector<uint64_t>> equipChangeDict;
    // Equipment changes only for the player on show, so the cached cards cover all who may have
    // changed. Each is sent with his whole outfit, not with the differences, and an empty list
    // stands for one who wears nothing.
    for (const auto& [playerId, card] : playerModelCache) {
      const std::set<uint64_t> worn = RecordsWornBy(playerId);
      equipChangeDict.Set(playerId, {worn.begin(), worn.end()});
    }
    RequestUpdatePlayerEquip(equipChangeDict).doRequest();
  }
  ZOR_DragAndDropBase::RemoveDropEndEvent();
  UnRegistReturnButton();
  // Cleared as it is read, so that the asking page is told once.
  if (const Card asker = std::exchange(uiPlayerInfo, nullptr)) {
    ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_我的信息弹出框刷新装备, {asker});
  }
  ZOR_UIManager::SendMessageToWindow(kShopListWindow, WndMessaeID::WndMessage_商店刷新导航);
}

void MainViewMyItems::ShowPlayer(const SharedPlayer& player, int position) {
  // Hidden while equipPlayerId still names the old player. Once it is changed below, ShownCard
  // means the new one.
  SetShown(ShownCard(), false);
  currPlayerPos = position;
  equipPlayerId = player->playerid();
  textPlayerPos->SetText(fmt::format("{}/{}", position + 1, playerChoice->datas.size()));
  if (!ShownCard()) {
    const auto allowBrowsing = [this](bool allow) {
      playerChoice->buttonLeft->interactable = playerChoice->buttonRight->interactable = allow;
    };
    // Stepping is blocked until the new card reports that it is ready. The arrows go off before
    // the card is made, so even a callback that ran at once would leave them on.
    allowBrowsing(false);
    playerModelCache.Set(equipPlayerId, MainViewUIShowPlayerInfo::CreateNewPlayerInfo(
                                            true, player, equipPlayerLarge,
                                            [allowBrowsing] { allowBrowsing(true); }));
  }
  const Card card = ShownCard();
  SetShown(card, true);
  card->SetEnableButton(false);
  SetShown(card->isTransfer, player->istransfer());
}

void MainViewMyItems::InitMyItems(bool isInitToTop) {
  std::vector<Shared<MyItem>> records;
  for (const auto& [id, record] : UserGlobalInfo::Instance().myItemDict) records.push_back(record);
  // Items that nobody wears have playerid 0 and come first, followed by the worn ones grouped by
  // player. A stable sort keeps the profile's order within each group.
  std::ranges::stable_sort(records, {},
                           [](const Shared<MyItem>& record) { return record->playerid(); });

  myItemList->Clear();
  // Emptied together with the list, because ShowChangeOf goes through this map and must not meet
  // rows that are gone.
  allItemInfoDict.clear();
  for (const Shared<MyItem>& record : records) {
    if (record->quantity() <= 0) continue;
    // Name, icon and kind come from this table, so a record whose item is missing there is logged
    // and gets no row.
    const Equipment* item = ShopDatas::DicEquipment().Find(std::to_string(record->itemid()));
    if (!item) VormDebug::LogWarning("配置文件中没有道具Id:{}", record->itemid());
    if (!item || !IsListed(item->proptype(), lastButtonIndex)) continue;
    if (record->playerid() != 0)
      VormDebug::Log("物品属于球员:{}当前装备球员:{}", record->playerid(), equipPlayerId);
    AddRow(*record, *item);
  }
  // The props tab has no rows whatever the user owns, so it has a text of its own.
  textNoItems->SetKey(lastButtonIndex == kPropsTab ? "ITEMS_PROPS_ELSEWHERE" : "ITEMS_NONE");
  if (isInitToTop) myItemList->ScrollToStart();
  LinkRows();
  // Whoever is stepping through the players keeps the focus there.
  if (isInitToTop) currentHightLightChoice = nullptr;
  // A reply or a message may rebuild the list while another window is on top, and the focus must
  // then stay there.
  if (ZOR_UIManager::Instance().GetLastWnd() == this) OnSelect();
}

// Runs after each rebuild, since new rows have no links yet. Left from a row leads to the picker,
// and so does up from the first row. Down from the picker leads to the first row, or nowhere when
// the list is empty.
void MainViewMyItems::LinkRows() {
  const std::vector<Ref<Selectable>> rows = myItemList->Controls();
  for (const Ref<Selectable>& row : rows) row->left = playerChoice;
  playerChoice->up = buttonDrink;
  playerChoice->down = rows.empty() ? nullptr : rows.front();
  if (!rows.empty()) rows.front()->up = playerChoice;
  SetFocus(playerChoice);
}

void MainViewMyItems::AddRow(const MyItem& record, const Equipment& item) {
  const Row row = myItemList->Add<ElementMyItemInfoItem>("NotToBundle/UI/Elements/MyItemInfo");
  // The handlers take the id and look the record up when they need it, as the record may have
  // changed or gone since the row was built.
  const uint64_t id = record.id();
  allItemInfoDict.Set(id, row);
  row->Show(record, item);
  row->ShowButtonFor(record, equipPlayerId);
  row->getOn->interactable = equipPlayerId != 0;
  row->getOn->on_click.Add(this, [this, id] { PutOn(id); });
  row->getOff->on_click.Add(this, [this, id] { TakeOff(id); });
  row->use->on_click.Add(this, [this, id] { Use(id); });
  // A ball that is in use sends the same request as one that is not.
  row->used->on_click.Add(this, [this, id] { Use(id); });
  row->reNew->on_click.Add(this, [this, id] { Renew(id); });
  row->buttonDelete->on_click.Add(this, [this, id] { Delete(id); });
  OfferRowButton(*row, row->goButtons);
}

void MainViewMyItems::PutOn(uint64_t recordId) {
  // Without a card there is nobody to dress.
  if (!ShownCard()) return;
  std::set<uint64_t> worn = RecordsWornBy(equipPlayerId);
  const SharedPlayer player = ShownCard()->PlayerInfo;
  // A result other than 0 is the record of the same kind that the player wore before. The set worn
  // is a local copy, and nothing is read from it afterwards.
  const uint64_t replaced = ShopDatas::addBoostEquip(*player, worn, recordId);
  GA_Manager::Event("UserEquip", std::to_string(recordId));
  if (replaced != 0) VormDebug::Log("发现有同类型的装备：{}", replaced);
  ShowChangeOf(recordId);
  VormDebug::Log("穿上装备,主键id:{}itemid:{}", recordId,
                 UserGlobalInfo::Instance().myItemDict.at(recordId)->itemid());
  VormDebug::Log("球员增益装备数:{}", player->list_boostequipment_size());
}

// Reached from getOff, which ButtonFor picks only for an item worn by the player on show.
void MainViewMyItems::TakeOff(uint64_t recordId) {
  std::set<uint64_t> worn = RecordsWornBy(equipPlayerId);
  const SharedPlayer player = ShownCard()->PlayerInfo;
  ShopDatas::removeBoostEquip(*player, worn, recordId);
  ShowChangeOf(recordId);
  VormDebug::Log("脱去装备,主键id:{}itemid:{}", recordId,
                 UserGlobalInfo::Instance().myItemDict.at(recordId)->itemid());
  VormDebug::Log("球员增益装备数:{}", player->list_boostequipment_size());
}

void MainViewMyItems::ShowChangeOf(uint64_t recordId) {
  isEquipChange = true;
  const auto& owned = UserGlobalInfo::Instance().myItemDict;
  // Every row is gone through, not just the pressed one: an item that was taken off in exchange
  // has to change from getOff to getOn too. The lookup throws for an id that has left the profile,
  // so the rows must match it.
  for (const auto& [id, row] : allItemInfoDict) row->ShowButtonFor(*owned.at(id), equipPlayerId);

  const Card card = ShownCard();
  const SharedPlayer player = card->PlayerInfo;
  const int kind = ShopDatas::Item(owned.at(recordId)->itemid()).proptype();
  // The stored picture of this player shows his old outfit.
  CommonTool::ClearCatureTMP(static_cast<int64_t>(equipPlayerId));
  card->UpdateSliderValue(player, ShopDatas::GetBoostEquipments(player->list_boostequipment()));
  // The animation for this kind of item waits until the model is dressed. Its callback holds the
  // card itself, so it plays on the right one even if the user has stepped on to another player.
  card->UpdatePlayerDress(ShopDatas::GetEquipments(*player, true, false), player->skincolor(),
                          player->playernumber(), [card, kind] { card->PlayPosAnim(kind); });
}

void MainViewMyItems::Use(uint64_t recordId) {
  // The player's id is captured as it was sent, because equipPlayerId may name another player when
  // the reply comes.
  RequestUseProp(recordId, 1, equipPlayerId)
      .doRequest([self = Ref(this), playerId = equipPlayerId](const MyItem& record) {
        // The profile is updated even if the page has been closed. Only the list needs the page.
        UserGlobalInfo::Instance().useItem(record, playerId);
        if (self) self->InitMyItems(false);
      });
}

void MainViewMyItems::Renew(uint64_t recordId) {
  RequestRenewItem(recordId).doRequest([self = Ref(this)](const protobuf::MyItemList& reply) {
    ApplyPurse(reply);
    MessageBox::ShowMessageBoxWithoutButton("续费成功", 1.5f);
    for (const MyItem& record : reply.items()) {
      if (const auto owned = UserGlobalInfo::Instance().myItemDict.ValueOr(record.id())) {
        // Only the expiry is copied. Replacing the whole record could bring back a wearer who was
        // changed here and has not been sent yet.
        owned->set_overduetime(record.overduetime());
      } else {
        VormDebug::LogWarning("本地没有这个道具id:{}", record.id());
      }
    }
    // Rebuilding runs Show again, which works out isOverDue from the new expiry and so lets
    // another button replace reNew.
    if (self) self->InitMyItems(false);
  });
}

void MainViewMyItems::Delete(uint64_t recordId) {
  RequestDeleteItem(recordId).doRequest([self = Ref(this)](const MyItem& record) {
    // The rows are rebuilt directly after this, since a row whose record is gone would make the
    // lookup in ShowChangeOf throw.
    UserGlobalInfo::Instance().myItemDict.erase(record.id());
    if (self) self->InitMyItems(false);
  });
}

void MainViewMyItems::GiveDrink() {
  // The card is captured with the id, so the bar that is refreshed belongs to the player who got
  // the drink, even if another is on show by then.
  RequestQuickAddPhysical(equipPlayerId)
      .doRequest([card = ShownCard(), playerId = equipPlayerId](const MyItem& drinks) {
        UserGlobalInfo::Instance().useItem(drinks, playerId);
        if (card) card->UpdatePhysicalShow();
        MessageBox::ShowMessageBoxWithoutButton("使用成功", 1.5f);
        SendToMainMenu(WndMessaeID::WndMessage_主页更新能量饮料数量);
      });
}

void MainViewMyItems::SetHightLight(Ref<Selectable> control) {
  PagePanelBase::SetHightLight(control);
  // Only controls directly inside the list count. Moving to the picker or the drink button keeps
  // the place of the last row.
  if (control && control->GetObject().Parent() == myItemList->Content())
    hightLightIndex = control->GetObject().SiblingIndex();
}

void MainViewMyItems::OnSelect() {
  const std::vector<Ref<Selectable>> rows = myItemList->Controls();
  if (rows.empty()) return DefaultSelect(playerChoice);
  // The list may have become shorter, as after a deletion: with five rows left, place 5 is past
  // the end and row 0 is taken. With no rows at all, the picker got the focus above.
  DefaultSelect(rows[hightLightIndex < std::ssize(rows) ? hightLightIndex : 0]);
}

void MainViewMyItems::OnClickQE() {
  const int step = PageKeyPressed();
  // From tab 7, a step of 1 would give 8 and is dropped.
  if (step != 0 && lastButtonIndex + step <= kLastTab) typeList->Step(step);
}

// Points a new user at an item's button when the guide has reached this page. The progress and the
// rows are looked at only after the pause, so they are those of the moment when the highlight
// appears.
Sequence MainViewMyItems::PointAtFirstItem() {
  using enum Enum_GuideProgress;
  co_await Seconds(0.5f);
  const bool due = UserGlobalInfo::Instance().getNewbeeGuideProgress() ==
                   static_cast<int>(GUIDE_HOME_PAGE_进入装备界面);
  if (!due || allItemInfoDict.empty()) co_return;
  const Ref<Button> button =
      allItemInfoDict.begin()->second->goButtons->GetComponentInChildren<Button>();
  if (!button) co_return;
  const auto pressAndGoOn = [button] {
    // The list may have been rebuilt since the highlight was requested, so the button is tested
    // again. The guide goes on to the return button even if it is gone.
    if (button) button->Press();
    SendToMainMenu(WndMessaeID::新手引导_主页返回按钮高亮, {GUIDE_HOME_PAGE_装备界面返回});
  };
  SendToMainMenu(WndMessaeID::新手引导_非主页按钮高亮,
                 {button, GUIDE_HOME_PAGE_点击穿上, Enum_TextPosType::CENTER, pressAndGoOn});
}

}  // namespace soccer
