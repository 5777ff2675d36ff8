/*
 * Fills and updates one shop row from a catalogue item. SetEquip comes first: it stores the item,
 * then derives the texts, the time limit and the price from it. For an attack prop or a pack,
 * ActiveUpdateButton follows and finds the prop whose stock the row shows. The owning page reads
 * priceFinal and propIdForFinal back when it buys and counts.
 */
#include "ui/shop/store/shop_row.h"

#include "foundation/tools/menu_tools.h"
#include "gamedata/shop_datas.h"
#include "ui/shop/goods.h"
#include "ui/shop/props/attack_prop_dialogs.h"
#include "ui/toolkit/effects/small_animations.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using protobuf::Equipment;

// A pack's description key is "ID*COUNT". Anything else is its own content.
const Equipment& ContentOf(const Equipment& item) {
  // For a key of "12*5" the star is at index 2, so the item with id "12" is returned. That id must
  // exist in the catalogue. The count is not read here.
  const size_t star = item.descriptionkey().find('*');
  if (star == std::string::npos) return item;
  return ShopDatas::DicEquipment().at(item.descriptionkey().substr(0, star));
}

// Kinds with a written description; the others show only their boost text.
bool HasDescription(const Equipment& item) {
  const auto kind = item.proptype();
  return kind == Equipment::Gloves || kind == Equipment::Cloak || kind == Equipment::EnergyDrinks ||
         kind == Equipment::AttackProp;
}

}  // namespace

ENGINE_COMPONENT(ElementShopItemInfoItem);

void ElementShopItemInfoItem::DescribeFields(FieldList& fields) {
  ElementElementBaseForSteamItem::DescribeFields(fields);
  ENGINE_FIELDS(fields, icon, itemName, property, timeLimit, textAddition, textCurrHaveAmount,
                priceInfo, originalPrice, vipPrice, imagePrice, imageVipPrice);
  ENGINE_FIELDS(fields, imageVipEnableIcon, imageVipDisableIcon, imageNormalPriceLine,
                imageVipPriceLine, buy, button_Preview, buttonUpdate, imgCheck, go_bgHighlight,
                currentScaleAnim);
}

void ElementShopItemInfoItem::SetEquip(const Equipment& item) {
  // Stored before anything else, because setProperty and setPrice read m_equip and not the
  // argument.
  m_equip = item;
  GetObject().SetName("Item" + item.propid());
  ShowItemIcon(*icon, item);
  itemName->SetText(GameCommonTool::GetPropName(item.namekey()));
  setProperty();
  setTimeLimit(item.timelimit());
  setPrice();
  // The argument means stop, so losing focus passes true and gaining it passes false.
  RowButton()->SetOnDeSelectEvent([this] { SetIsStopScaleAnim(true); });
  RowButton()->SetOnSelectEvent([this] { SetIsStopScaleAnim(false); });
}

void ElementShopItemInfoItem::SetAdditionText(std::string text) {
  textAddition->SetText(std::move(text));
  SetShown(textAddition, true);
}

void ElementShopItemInfoItem::setProperty() {
  std::vector<std::string> lines;
  if (HasDescription(m_equip))
    lines.push_back(Localization::GetText(ContentOf(m_equip).descriptionkey()));
  // Gloves show both the description and the boost, on two lines. The test runs before blank lines
  // are removed, so a blank description of another kind does not bring in the boost text.
  if (lines.empty() || m_equip.proptype() == Equipment::Gloves) lines.push_back(BoostText(m_equip));
  // Without this a blank text would leave an empty line, and a row with nothing to say would still
  // show its property field.
  std::erase(lines, "");
  property->SetText(engine::Join(lines, "\n"));
  SetShown(property, !lines.empty());
}

void ElementShopItemInfoItem::setTimeLimit(int days) {
  // A limit of 0 days means the item does not expire. With 7, the number is placed between the
  // translated words for validity and days.
  timeLimit->SetText(days == 0 ? Localization::GetText("无期限")
                               : fmt::format("{}{}{}", Localization::GetText("有效期"), days,
                                             Localization::GetText("天")));
}

void ElementShopItemInfoItem::setPrice() {
  // A free item, such as the kit a team starts with, shows no coin, no VIP price and no zeros.
  const bool free = m_equip.pricetype() == protobuf::FREE;
  SetShown(imagePrice, !free);
  SetShown(imageVipPrice, !free);
  SetShown(vipPrice, !free);
  if (free) {
    SetShown(imageVipEnableIcon, false);
    SetShown(imageVipDisableIcon, false);
    priceFinal = 0;
    originalPrice->SetKey("PRICE_FREE");
    SetShown(imageNormalPriceLine, false);
    return;
  }
  const int discounted = VipPrice(m_equip.price());
  // Anything not sold for gold is priced in silver.
  imagePrice->sprite = imageVipPrice->sprite =
      Sprite::Named(m_equip.pricetype() == protobuf::GOLDCOIN ? "goldCoinIcon" : "silverCoinIcon");
  originalPrice->SetText(GroupedNumber(m_equip.price()));
  vipPrice->SetText(GroupedNumber(discounted));
  // The gold colour goes on both prices first, so that the faint colour set further down replaces
  // it on the price that does not apply.
  if (m_equip.pricetype() == protobuf::GOLDCOIN)
    originalPrice->color = vipPrice->color = ThemeColor("gold");

  // The desktop edition counts everyone as a VIP, but sells at the list price.
  const bool vip = UserGlobalInfo::Instance().isVip && !IsDesktopEdition();
  // Buy sends this amount as the coins needed. If the list price is 100 and VipPrice gives 80, a
  // VIP pays 80 and sees 100 faint and struck through; anyone else pays 100 and sees 80 that way.
  priceFinal = vip ? discounted : m_equip.price();
  (vip ? originalPrice : vipPrice)->color = ThemeColor("faint");
  SetShown(imageNormalPriceLine, vip);
  SetShown(imageVipPriceLine, !vip);
  SetShown(imageVipEnableIcon, vip);
  SetShown(imageVipDisableIcon, !vip);
}

void ElementShopItemInfoItem::ActiveUpdateButton() {
  // Set before the stock text is refreshed, which looks the count up by this id. For a plain
  // attack prop ContentOf returns the item itself, so this is its own id.
  propIdForFinal = std::stoi(ContentOf(m_equip).propid());
  SetShown(buttonUpdate, true);
  // The row's buy button is passed along, so the upgrade dialog can offer the purchase without a
  // handler of its own here.
  buttonUpdate->on_click.Add(this, [this] {
    DialogPopUpdatePropItemItem::Show(buttonUpdate->GetObject().Position(), propIdForFinal, buy);
  });
  RefreshCurrHaveText();
  SetShown(textCurrHaveAmount, IsDesktopEdition());
}

void ElementShopItemInfoItem::RefreshCurrHaveText() {
  // Reads the live count, so the user data must be updated before this is called after a purchase.
  textCurrHaveAmount->SetText(Localization::Format(
      "当前拥有", UserGlobalInfo::Instance().GetAttackPropNumFromPropId(propIdForFinal)));
}

void ElementShopItemInfoItem::SetIsStopScaleAnim(bool stop) { currentScaleAnim->ResetScale(stop); }

// The tick and the price with its buy button exclude each other, so all three are switched
// together.
void ElementShopItemInfoItem::SetInUse(bool inUse) {
  SetShown(buy, !inUse);
  SetShown(priceInfo, !inUse);
  SetShown(imgCheck, inUse);
}

}  // namespace soccer
