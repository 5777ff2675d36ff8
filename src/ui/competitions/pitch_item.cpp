/*
 * Shows one pitch with its picture, price and lock, and sells it. A click on a locked pitch leads
 * to a priced question, and a yes sends the unlock request. Only the server's reply changes the
 * profile, the coins and the lock, so a refused purchase leaves them alone.
 */
#include "ui/competitions/pitch_item.h"

#include "foundation/analytics.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/player_calls.h"
#include "proto/profile.pb.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

// The price for this user: at a cost of 200 and a `vipDiscount` of 0.5, a VIP pays 100 and others
// 200.
int PriceOf(int id) {
  const UserGlobalInfo& profile = UserGlobalInfo::Instance();
  const int price = ShopDatas::getCostBySceneId(id);
  return profile.isVip ? ToInt(static_cast<float>(price) * profile.vipDiscount) : price;
}

void Unlock(int id, Ref<ElementSceneElementItem> item) {
  RequestUnlockScene(id).doRequest([id, item](const protobuf::PlayerInfoProtoc& reply) {
    GA_Manager::Event("BuyCourt", std::to_string(id));
    UserGlobalInfo& profile = UserGlobalInfo::Instance();
    profile.unlockScene(id);
    // The reply carries the new balances, not the amount spent.
    profile.SetGoldCoin(reply.goldcoins(), Enum_CoinsOp::EVALUATE);
    profile.SetSilverCoin(reply.silvercoins(), Enum_CoinsOp::EVALUATE);
    // The item may have gone while the request was running; the profile is updated all the same.
    if (item) item->SetLockTheRoom(id, false);
  });
}

}  // namespace

ENGINE_COMPONENT(ElementSceneElementItem);

void ElementSceneElementItem::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, go_lock, image_scene, button, textCost);
}

void ElementSceneElementItem::Init(int id, bool islock) {
  image_scene->sprite = ZOR_UIManager::GetSprites("AssetToBundle/IconAtlas/GroundIcon",
                                                  fmt::format("GroundIcon{}", id));
  SetLockTheRoom(id, islock);
  // Reads `isLock` at the time of the click, not the `islock` given to `Init`, so an unlock in
  // between counts.
  button->on_click.Set(this, [this, id] {
    VormDebug::LogError("id{}  islock{}", id, isLock);
    CheckNeedBuyIt(id, isLock);
  });
}

void ElementSceneElementItem::SetLockTheRoom(int id, bool islock) {
  isLock = islock;
  go_lock->SetActive(islock);
  textCost->SetText(fmt::format("X{}", PriceOf(id)));
  button->SetEnabled(islock);
}

void ElementSceneElementItem::CheckNeedBuyIt(int id, bool islock) {
  if (!islock) return;
  MessageBox::ShowMessageBox({"花费金币解锁", std::to_string(PriceOf(id))}, 2)
      ->SetButtonEvent(1, [id, item = Ref(this)] { Unlock(id, item); });
}

}  // namespace soccer
