/*
 * Formats prices, boosts and icons for items, and books what the server grants to the cached
 * profile. Replies come in two kinds: ApplyPurse takes totals and overwrites the purse, while
 * CreditAttachments takes gains and adds them, so handing a reply to the wrong one would miscount
 * the coins. CreditMail builds on the latter. OfferRowButton and PageKeyPressed let rows and pages
 * be worked by keys and pad.
 */
#include "ui/shop/goods.h"

#include <cmath>

#include "engine/input/input.h"
#include "foundation/tools/menu_tools.h"
#include "foundation/windows/window_keys.h"
#include "ui/toolkit/controls/steam_items.h"
#include "ui/toolkit/cross_platform_joy_stick.h"
#include "ui/toolkit/ui.h"

namespace soccer {

void ReleaseShopAssets() {
  GameCommonTool::UnLoadAssetBundleByBundleName({kShopBundle}, false);
  ZOR_UIManager::CleanMemory();
}

void ShowItemIcon(Image& image, const protobuf::Equipment& item) {
  if (item.iconspritename().empty()) return;
  image.sprite = ZOR_UIManager::GetSprites(item.iconatlasname(), item.iconspritename());
}

Sprite CoinSprite(protobuf::Enum_PriceType type) {
  return Sprite::Named(type == protobuf::SILVERCOIN ? "silverCoinIcon" : "goldCoinIcon");
}

std::string BoostText(const protobuf::Equipment& item) {
  if (item.boosttype() == protobuf::Equipment::NONE) return "";
  // The enum value's name doubles as the localization key, so a boost renamed in the proto needs
  // its text renamed too.
  return fmt::format(
      "{} <color=#00ff00ff>+{}</color>",
      Localization::GetText(protobuf::Equipment::Enum_BoostType_Name(item.boosttype())),
      item.boostvalue());
}

int VipPrice(int listPrice) {
  // vipDiscount is the share still to be paid, and fractions are dropped: 0.5 of 99 is 49.5 and
  // costs 49.
  const float price = UserGlobalInfo::Instance().vipDiscount * static_cast<float>(listPrice);
  return static_cast<int>(std::floor(price));
}

void ApplyPurse(const protobuf::MyItemList& reply) {
  UserGlobalInfo& user = UserGlobalInfo::Instance();
  user.SetGoldCoin(reply.goldcoins(), Enum_CoinsOp::EVALUATE);
  user.SetSilverCoin(reply.silvercoins(), Enum_CoinsOp::EVALUATE);
}

void CreditAttachments(
    const google::protobuf::RepeatedPtrField<protobuf::MailAttachment>& rewards) {
  using protobuf::MailAttachment;
  UserGlobalInfo& user = UserGlobalInfo::Instance();
  for (const MailAttachment& reward : rewards) {
    switch (reward.type()) {
      case MailAttachment::GOLDCOIN:
        user.SetGoldCoin(reward.amount(), Enum_CoinsOp::INCREASE);
        break;
      case MailAttachment::SILVERCOIN:
        user.SetSilverCoin(reward.amount(), Enum_CoinsOp::INCREASE);
        break;
      case MailAttachment::EQUIPMENT:
        user.addItem(reward.item());
        break;
      case MailAttachment::PLAYER:
        // The profile takes the player before the team window is told, so that a refresh there
        // finds him.
        user.addPlayer(reward.player().player());
        ZOR_UIManager::SendMessageToWindow(kMyTeamWindow,
                                           WndMessaeID::WndMessage_我的球队创建刷新新球员);
        break;
      default:
        break;
    }
  }
}

void CreditMail(const protobuf::MailInfo& mail) {
  // Achievements alone bring no notice, but they are still booked below.
  if (!mail.attachment().empty()) MessageBox::ShowMessageBoxWithoutButton("成功领取", 1.5f);
  CreditAttachments(mail.attachment());
  for (const auto& achievement : mail.achievelist())
    UserGlobalInfo::Instance().updateAchievement(achievement);
}

void OfferRowButton(ElementElementBaseForSteamItem& row, Ref<Object> group) {
  if (!IsDesktopEdition()) {
    row.RowButton()->navigation = engine::Navigation::kNone;
    return;
  }
  // Hidden buttons are included because a different one may show later; the handler below looks up
  // whichever shows at the time of the press.
  for (const Ref<Button>& button : group->GetComponentsInChildren<Button>(Hidden::kInclude)) {
    button->navigation = engine::Navigation::kNone;
  }
  row.AddEnterEvent([group] {
    const Ref<Button> button = group->GetComponentInChildren<Button>();
    if (!button) return;
    const auto overlay = DialogPopHightLightForSteamItem::Show();
    overlay->AddObjToCopyGo(group);
    overlay->AddActionToFirstButtonForSteam([button, overlay] {
      // The overlay goes first, then the row's original button is pressed, provided it still
      // exists.
      overlay->DestoryItSelfNow();
      if (button) button->Press();
    });
  });
}

int PageKeyPressed() {
  const engine::Input& input = engine::Input::Instance();
  // Tested first, so going back wins when both directions are pressed in one frame.
  if (input.Pressed(engine::Key::Q) || CrossPlatformJoyStick::GetButtonDownPrePage()) return -1;
  return input.Pressed(engine::Key::E) || CrossPlatformJoyStick::GetButtonDownNextPage() ? 1 : 0;
}

}  // namespace soccer
