/*
 * Builds two pop-ups: one shows a player's model with a price and a sign button, the other offers
 * one of the user's own players for sale. The sign dialog buys nothing itself: its opener sets the
 * price and attaches the handler to `sign`. The sale dialog reads its player from `showInfo` in
 * `OnStart`, so `setPlayerShowInfo` has to run before that. From then on the slider holds the
 * price, and `Offer` sends it. The reply is written into the shared player record, so whoever
 * holds the same record sees the new state.
 */
#include "ui/team/market/market_dialogs.h"

#include <map>

#include "engine/input/input.h"
#include "gamedata/const_value.h"
#include "gamedata/ratings.h"
#include "net/servercalls/player_calls.h"
#include "ui/team/players/my_player_dialog.h"
#include "ui/team/players/player_actions.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr char kSignDialog[] = "NotToBundle/UI/Pop/PopSignPlayer";

// The top of the sale slider, chosen by the player's grade key: 传奇, for instance, gives 20000. A
// key that isn't in the table gets 5000, the same as 球星.
int HighestPrice(const protobuf::SOCCER_PLAERR_INFO& player) {
  const std::map<std::string, int> by_grade{{"菜鸟", 300},   {"职业选手", 1500},
                                            {"球星", 5000},  {"超级球星", 7000},
                                            {"传奇", 20000}, {"神话", 30000}};
  const auto found = by_grade.find(GameCommonTool::GetPlayerLevelKey(player));
  return found == by_grade.end() ? 5000 : found->second;
}

}  // namespace

ENGINE_COMPONENT(DialogPopSignPlayerItem);
ENGINE_COMPONENT(DialogPopTransferPriceItem);

Ref<DialogPopSignPlayerItem> DialogPopSignPlayerItem::ShowPopSignPlayer(Vec3 from,
                                                                        SharedPlayer playerInfo) {
  const auto dialog = Open<DialogPopSignPlayerItem>(kSignDialog, from);
  dialog->InitPlayer(std::move(playerInfo));
  return dialog;
}

Ref<DialogPopSignPlayerItem> DialogPopSignPlayerItem::ShowPlayer(Vec3 from,
                                                                 SharedPlayer playerInfo) {
  const auto dialog = Open<DialogPopSignPlayerItem>(kSignDialog, from);
  // Passing false does more than change the kit: `InitPlayer` hands the negated flag to both info
  // details, so they are switched on here and off in the market.
  dialog->InitPlayer(std::move(playerInfo), false);
  dialog->OnlyShowPlayerInfo();
  return dialog;
}

void DialogPopSignPlayerItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, textPrice, imgCoins, sign, playerPos);
}

void DialogPopSignPlayerItem::InitPlayer(SharedPlayer playerInfo, bool inMarketKit) {
  // The old card has to be gone at once, because `OnClickQE` takes the first card it finds under
  // `playerPos` and could otherwise turn the previous player.
  engine::DestroyChildrenNow(playerPos);
  MainViewUIShowPlayerInfo::CreateNewPlayerInfo(true, std::move(playerInfo), playerPos, {},
                                                inMarketKit, inMarketKit)
      ->SetEnableButton(false)
      ->SetIsShowPhysics(false)
      ->SetShowInfoDetail(!inMarketKit)
      ->SetShowInfoDetail2(!inMarketKit);
}

void DialogPopSignPlayerItem::SetGoldPrice(int price) { ShowPrice("goldCoinIcon", price); }
void DialogPopSignPlayerItem::SetSilverPrice(int price) { ShowPrice("silverCoinIcon", price); }

// Both coins share one icon and one text, so the last setter called decides what shows. A gold
// price of 1500 reads "X1500".
void DialogPopSignPlayerItem::ShowPrice(const char* coin, int price) {
  imgCoins->sprite = Sprite::Named(coin);
  textPrice->SetText(fmt::format("X{}", price));
}

// Hides the button's parent, and with it whatever else sits under that parent.
void DialogPopSignPlayerItem::OnlyShowPlayerInfo() { sign->GetObject().Parent()->SetActive(false); }

void DialogPopSignPlayerItem::OnSelect() { DefaultSelect(sign); }

void DialogPopSignPlayerItem::OnClickQE() {
  constexpr float kTurnSpeed = 300;  // degrees a second
  const auto card = playerPos->GetComponentInChildren<MainViewUIShowPlayerInfo>();
  // There is no card until `InitPlayer` has run.
  if (!card) return;
  // Scaling by the frame time keeps the speed independent of the frame rate: full input over a
  // frame of 0.02 seconds turns the model by 300 * 0.02 = 6 degrees.
  const float turn = engine::Input::Instance().Horizontal() * kTurnSpeed * Time().Delta();
  card->ts_PlayerPos->SetLocalRotation(card->ts_PlayerPos->LocalRotation() * Euler(0, turn, 0));
}

Ref<DialogPopTransferPriceItem> DialogPopTransferPriceItem::ShowPopTransferPrice(Vec3 from) {
  VormDebug::LogWarning("{} {} {}", from.x, from.y, from.z);
  return Open<DialogPopTransferPriceItem>("NotToBundle/UI/Pop/PopTransferPrice", from);
}

void DialogPopTransferPriceItem::setPlayerShowInfo(Ref<MainViewUIShowPlayerInfo> card) {
  showInfo = card;
}

void DialogPopTransferPriceItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, price, textPlayerName, slider, buttonOk, button_add, button_reduce);
}

void DialogPopTransferPriceItem::OnStart() {
  const protobuf::SOCCER_PLAERR_INFO& player = *showInfo->PlayerInfo;
  textPlayerName->SetText(Localization::Format("SELL_HINT", ShownPlayerName(player.nickname())));
  slider->min_value = static_cast<float>(ConstValue::Instance().i_minCreatePlayer);
  slider->max_value = static_cast<float>(HighestPrice(player));
  // The range is set and the listener attached before the first `SetValue`, so that a change
  // raised by that call already falls within the limits and reaches the price text.
  slider->on_change.Add(this,
                        [this](float value) { price->SetText(std::to_string(ToInt(value))); });
  slider->SetValue(slider->min_value);
  // The buttons move the slider and not the text, which keeps the slider the one source of the
  // price that `Offer` reads.
  button_add->on_click.Add(this, [this] { slider->SetValue(slider->Value() + 1); });
  button_reduce->on_click.Add(this, [this] { slider->SetValue(slider->Value() - 1); });
  buttonOk->on_click.Add(this, &DialogPopTransferPriceItem::Offer);
}

void DialogPopTransferPriceItem::Offer() {
  const SharedPlayer player = showInfo->PlayerInfo;
  // The answer may come after the dialog or the card has gone. The lambda therefore holds its own
  // references and tests `card` and `dialog` before it touches them, while the player record is
  // updated in either case.
  RequestAddPlayerToTransferMarket(player->playerid(), ToInt(slider->Value()))
      .doRequest([player, card = showInfo,
                  dialog = Ref(this)](const protobuf::AddSoccerPlayerResult& reply) {
        // The state and price come from the reply and not from the slider, and they are stored
        // before the player window is told to refresh.
        player->set_istransfer(reply.player().istransfer());
        player->set_price(reply.player().price());
        StripBoosts(player, card);
        if (card) SetShown(card->isTransfer, true);
        ZOR_UIManager::SendMessageToWindow(DialogPopMyPlayerInfoItem::kKey,
                                           WndMessaeID::WndMessage_我的球队挂牌球员);
        MessageBox::ShowMessageBoxWithoutButton("挂牌成功", 1.5f);
        TakeAchievements(reply);
        if (dialog) dialog->ShowDestroyAnim();
      });
}

}  // namespace soccer
