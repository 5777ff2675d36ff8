/*
 * Lists players for sale and buys them. Choosing a tab clears the state and requests the first
 * page; a reply goes to `ShowPage`, which builds the cards in turn and ends in `ArrangeCards`,
 * where selection and focus are settled. `allPlayers`, `listShowPlayerItems` and `currOffset` are
 * shared by these steps, and a purchase has to correct all three. On phones a tap selects a card
 * and the page's buttons act on the selection, while on the desktop entering a card opens the sign
 * dialog.
 */
#include "ui/team/market/transfer_market_page.h"

#include "engine/canvas/layouts.h"
#include "engine/render/screen.h"
#include "foundation/analytics.h"
#include "foundation/tools/captures.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/player_calls.h"
#include "ui/shell/page_keys.h"
#include "ui/shop/goods.h"
#include "ui/team/cards/upgrade_card.h"
#include "ui/team/market/market_dialogs.h"
#include "ui/team/players/player_actions.h"
#include "ui/toolkit/controls/gestures.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr size_t kMostCardsOnPhones = 40;
constexpr float kBuildingTimeout = 15;
// Twelve players to a request, laid out in three columns, make four rows.
constexpr int kRowsAPage = 4;

// A listing without a coin of its own is paid in gold.
protobuf::Enum_PriceType CoinOf(const protobuf::SOCCER_PLAERR_INFO& player) {
  // Both the price display and the purchase go through here, so the coin shown is the coin
  // charged.
  return player.pricetype() == protobuf::FREE ? protobuf::GOLDCOIN : player.pricetype();
}

// On a card or in the sign dialog. A player who cannot be bought shows none.
void ShowPrice(auto& view, const protobuf::SOCCER_PLAERR_INFO& player) {
  if (CoinOf(player) == protobuf::GOLDCOIN) view.SetGoldPrice(player.price());
  if (CoinOf(player) == protobuf::SILVERCOIN) view.SetSilverPrice(player.price());
}

void CopyText(const Text& from, Text& to) {
  to.SetText(from.GetText());
  to.color = from.color;
}

// Screens narrower than 3:2 get two columns. The products avoid a division: 1024 by 768 gives 2048
// < 2304 and so two, 1920 by 1080 gives 3840 against 3240 and so three. Exactly 3:2 counts as
// wide.
int Columns() {
  const engine::Screen& screen = engine::Screen::Instance();
  return 2 * screen.Width() < 3 * screen.Height() ? 2 : 3;
}

// Needs nothing from the page, so a signing is recorded even if the page was closed before the
// reply. The profile is brought up to date before the messages go out, because the windows that
// receive them read the squad from it.
void TakeSigning(const protobuf::AddSoccerPlayerResult& reply) {
  UserGlobalInfo& profile = UserGlobalInfo::Instance();
  profile.addPlayer(reply.player());
  // His kept portrait wears the market's kit.
  CommonTool::ClearCatureTMP(static_cast<int64_t>(reply.player().playerid()));
  TakeCoins(reply);
  profile.SetTeamAbility(reply.teamability());
  TakeAchievements(reply);
  MessageBox::ShowMessageBox("签约成功");
  ZOR_UIManager::SendMessageToWindow(kMyTeamWindow, WndMessaeID::WndMessage_我的球队创建刷新新球员);
  ZOR_UIManager::SendMessageToWindow(PageKeys::kHomeTab, WndMessaeID::WndMessage_主页刷新球队总评);
}

}  // namespace

ENGINE_COMPONENT(MainViewTransferMarket);

void MainViewTransferMarket::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, typeList, list, scrollRectDragMore, goDetail, textCurrentPlayerAbilitys,
                textPlayerInfo, imageHead, img_coin, button_buy, button_show);
}

void MainViewTransferMarket::OnStart() {
  GA_Manager::Event("IntoTransferPlayersUI");
  // On the desktop a card itself leads to the sign dialog.
  isDestoryImmediate = IsDesktopEdition();
  SetShown(button_buy, !IsDesktopEdition());
  SetShown(button_show, !IsDesktopEdition());
  list->loading = true;
  list->Content()->GetComponent<engine::GridLayout>()->columns = Columns();
  scrollRectDragMore->SetOnEventDragMore(Bound(this, &MainViewTransferMarket::RequestMore));
  typeList->on_change.Add(this, &MainViewTransferMarket::ChooseFilter);
  // The choice is read at the click, so these handlers follow the selection without being attached
  // again.
  button_buy->on_click.Add(this, [this] { OnClickTransfer(currentChoicePlayerItem); });
  button_show->on_click.Add(this, [this] { OnClickPlayerInfo(currentChoicePlayerItem); });
}

void MainViewTransferMarket::OnDestroy() {
  PagePanelBase::OnDestroy();
  ReleaseShopAssets();
}

void MainViewTransferMarket::OnAnimComplete() {
  // If cards are already there they are kept, and only the row counts start again.
  if (listShowPlayerItems.empty()) ChooseFilter(currPosSelect);
  ResetCount();
}

void MainViewTransferMarket::ChooseFilter(int index) {
  // All of this has to be reset before `RequestMore`, which stops on `noMoreData` and captures the
  // tab and offset for its request.
  currPosSelect = index;
  currOffset = 0;
  noMoreData = false;
  allPlayers.clear();
  ClearCards();
  ResetCount();
  RequestMore();
}

// `allPlayers` is left alone on purpose: `ShowPage` also clears the cards when a phone holds too
// many, and the ids seen so far must still count then.
void MainViewTransferMarket::ClearCards() {
  list->Clear();
  list->ScrollToStart();
  listShowPlayerItems.clear();
  goDetail->SetActive(false);
}

void MainViewTransferMarket::RequestMore() {
  if (noMoreData) {
    MessageBox::ShowMessageBoxWithoutButton("没有更多了", 0.5f);
    return;
  }
  list->loading = true;
  // The first tab stands for all positions and is sent as -1; the second is sent as 0, and so on.
  RequestTransferMarket request(currOffset, playerDataStep, currPosSelect - 1);
  request.SetOnRequestComplete(Bound(this, [this] { list->loading = false; }));
  request.doRequest([page = Ref(this), filter = currPosSelect,
                     offset = currOffset](const protobuf::TransferMarketPlayers& reply) {
    // Drops a reply that no longer fits the page. If two requests go out at offset 12, the first
    // reply moves the offset to 24, and the second, still marked 12, is ignored instead of
    // advancing the list twice. A reply for a tab that has since been left goes the same way.
    if (!page || page->currPosSelect != filter || page->currOffset != offset) return;
    PlayerList players;
    // Each player is copied into a shared record, because the cards and their handlers keep him
    // beyond this callback.
    for (const protobuf::SOCCER_PLAERR_INFO& player : reply.players())
      players.push_back(MakeShared<protobuf::SOCCER_PLAERR_INFO>(player));
    page->ShowPage(players, reply.amount());
  });
}

void MainViewTransferMarket::ShowPage(const PlayerList& page, int listed) {
  // Has to be worked out before the offset moves. At offset 24, a page of 5 out of 29 listed gives
  // 24 + 5 >= 29, so nothing more is left.
  noMoreData = currOffset + std::ssize(page) >= listed;
  currOffset += playerDataStep;
  // With full pages of 12, a phone holds 48 cards after the fourth, and the fifth page then starts
  // on an empty list. After three pages there are 36, which is still below the limit.
  if (!IsDesktopEdition() && listShowPlayerItems.size() >= kMostCardsOnPhones) ClearCards();
  const Ref<MessageBox> indicator = MessageBox::ShowIndicate(kBuildingTimeout);
  // The page is captured by value, since the cards are built over time and may outlast the
  // caller's list.
  BuildCardsInTurn(
      this, 0, static_cast<int>(page.size()),
      [this, page](int index, Action<> next) { AddCard(page[index], std::move(next)); },
      [this, indicator] {
        if (indicator) indicator->DestroyWindow();
        ArrangeCards();
        ZOR_UIManager::CleanMemory();
      });
}

void MainViewTransferMarket::AddCard(const SharedPlayer& player, Action<> next) {
  // A new listing pushes the last player of one page onto the next.
  if (!allPlayers.insert(player->playerid()).second) return next();
  const Card card = MainViewUIShowUpdateInfo::CreateNewPlayerInfoEX(player, player, list->Content(),
                                                                    std::move(next), false, true);
  card->CloseDragRotate();
  card->GetObject().SetName(
      fmt::format("UpdateInfo: {}  {}", player->playerid(), player->nickname()));
  // The price goes onto the card before its events are attached, because the detail view copies
  // the price text and coin from the card.
  ShowPrice(*card, *player);
  card->go_groupPrice->SetActive(true);
  listShowPlayerItems.push_back(card);

  const Action<> show = Bound(this, [this, card] { UpdateShowCurrentPlayerInfo(card); });
  // The button works on phones alone. On the desktop the select event updates the detail view and
  // the enter event opens the dialog.
  card->SetEnableButton(!IsDesktopEdition())->button_Click->on_click.Add(this, show);
  card->AddSelectEvent(show);
  card->AddEnterEvent(Bound(this, [this, card] { OnClickPlayerInfo(card); }));
}

void MainViewTransferMarket::ArrangeCards() {
  // A selection that still exists is kept, so loading another page does not jump back to the first
  // card. When the selected card has been destroyed, the first remaining one takes its place.
  if (!currentChoicePlayerItem && !listShowPlayerItems.empty())
    UpdateShowCurrentPlayerInfo(listShowPlayerItems.front());
  goDetail->SetActive(bool(currentChoicePlayerItem));
  if (!IsDesktopEdition() || listShowPlayerItems.empty()) return;
  // The whole grid is linked again, because added or removed cards change who is next to whom. The
  // focus is put on the first card, and `OnSelect` then moves on to the chosen one.
  LinkGrid(list->Controls(), Columns());
  SetFocus(listShowPlayerItems.front()->RowButton());
  OnSelect();
}

void MainViewTransferMarket::OnSelect() {
  if (currentChoicePlayerItem && IsDesktopEdition()) currentChoicePlayerItem->RowButton()->Select();
}

void MainViewTransferMarket::UpdateShowCurrentPlayerInfo(Card info) {
  currentChoicePlayerItem = info;
  if (!IsDesktopEdition()) {
    for (const Card& card : listShowPlayerItems)
      card->RowButton()->ForceSetIsShowHighlight(card == info);
  }
  // `at` throws if the detail view has fewer texts than the card, so the two lists have to be laid
  // out alike.
  for (size_t i = 0; i < info->text_ability.size(); ++i)
    CopyText(*info->text_ability[i], *textCurrentPlayerAbilitys.at(i));
  // The order here has to match that of `textPlayerInfo`, as the texts are paired by index.
  const std::array facts{info->price, info->textAllAbility, info->textAllPotential,
                         info->text_posName, info->playerName};
  for (size_t i = 0; i < facts.size(); ++i) CopyText(*facts[i], *textPlayerInfo.at(i));
  img_coin->sprite = info->imgCoins->sprite;
  imageHead->texture = info->image_Player->texture;
}

void MainViewTransferMarket::OnClickPlayerInfo(Card card) {
  popSignPlayer =
      DialogPopSignPlayerItem::ShowPopSignPlayer(RectOf(card)->WorldCenter(), card->PlayerInfo);
  ShowPrice(*popSignPlayer, *card->PlayerInfo);
  // The handler lives on this dialog's own button and keeps the card it was opened for, whatever
  // is selected later. The dialog closes at once, without waiting for the purchase to be answered.
  popSignPlayer->sign->on_click.Set(this, [this, card] {
    OnClickTransfer(card);
    if (popSignPlayer) popSignPlayer->DestoryItSelfNow();
  });
}

void MainViewTransferMarket::OnClickTransfer(Card card) {
  GA_Manager::Event("BuyPlayer");
  RequestSignMarketPlayer request(card->PlayerInfo->playerid());
  request.SetCoinsNeed(CoinOf(*card->PlayerInfo), card->PlayerInfo->price());
  request.doRequest([page = Ref(this), card](const protobuf::AddSoccerPlayerResult& reply) {
    // The card may have been cleared while the request was under way, for instance by a change of
    // tab; the signing is then recorded without touching the list.
    if (page && card) page->RemoveCard(card);
    TakeSigning(reply);
  });
}

void MainViewTransferMarket::RemoveCard(Card card) {
  allPlayers.erase(card->PlayerInfo->playerid());
  // With 24 players fetched and one of them bought, the next unseen player is at position 23.
  // Asking from 24 would skip him.
  --currOffset;  // those behind him have moved up
  std::erase(listShowPlayerItems, card);
  // Destroyed immediately, so that `ArrangeCards` finds the selection empty if this was the chosen
  // card, and the grid is linked without it.
  DestroyNow(card->GetObject());
  ArrangeCards();
}

WindowArg MainViewTransferMarket::OnWindowMessage(WndMessaeID messageID, const WindowArgs&) {
  // Every list sends these to all windows.
  if (ZOR_UIManager::Instance().currentActiveWindow != this) return {};
  if (messageID == WndMessaeID::WndMessage_向上翻页) {
    pageDownUpCount = std::max(pageDownUpCount - 1, 0);
    VormDebug::Log("pageDownUpCount:{}", pageDownUpCount);
  } else if (messageID == WndMessaeID::WndMessage_向下翻页) {
    // The count is raised inside the log call, so the paging depends on this line.
    VormDebug::Log("pageDownUpCount:{}", ++pageDownUpCount);
    // Rows reached before are ignored, so going up and down again fetches nothing. New maxima of
    // 2, 6 and 10 pass the test below: 2 rows scrolled plus 2 visible is row 4, the end of the
    // first page.
    if (pageDownUpCount <= pageDownCountMax) return {};
    pageDownCountMax = pageDownUpCount;
    // Two rows show without scrolling, so this is the last row of a page.
    if (pageDownCountMax % kRowsAPage == 2) RequestMore();
  }
  return {};
}

}  // namespace soccer
