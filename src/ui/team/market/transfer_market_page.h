#pragma once

#include <set>

#include "net/protobuf/team.h"
#include "ui/toolkit/page_panel_base.h"

namespace soccer {

class DialogPopSignPlayerItem;
class MainViewUIShowUpdateInfo;
class OtherScrollRectDragMore;

// The players that others have put up for sale, fetched a page at a time, with one of them in
// detail beside the list.
class MainViewTransferMarket : public PagePanelBase {
 public:
  using Card = Ref<MainViewUIShowUpdateInfo>;

  static constexpr int playerDataStep = 12;

  void RequestMore();
  void ResetCount() { pageDownUpCount = pageDownCountMax = 0; }
  void UpdateShowCurrentPlayerInfo(Card info);
  // Opens the dialog that signs him.
  void OnClickPlayerInfo(Card card);
  // Signs him at once.
  void OnClickTransfer(Card card);

  void OnAnimComplete() override;
  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void OnSelect() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;
  void OnDestroy() override;

  Ref<TabStrip> typeList;  // all positions, then each
  Ref<ItemList> list;
  Ref<OtherScrollRectDragMore> scrollRectDragMore;
  std::vector<Card> listShowPlayerItems;
  std::set<uint64_t> allPlayers;  // fetched since the filter was chosen, shown or not
  int currPosSelect = 0;
  int currOffset = 0;
  bool noMoreData = false;
  // How many rows the focus has scrolled down, and the most that it has.
  int pageDownUpCount = 0, pageDownCountMax = 0;

  Ref<Object> goDetail;
  Card currentChoicePlayerItem;
  std::vector<Ref<Text>> textCurrentPlayerAbilitys;
  std::vector<Ref<Text>> textPlayerInfo;  // price, rating, talent, position and name
  Ref<TextureImage> imageHead;
  Ref<Image> img_coin;
  Ref<Button> button_buy, button_show;
  Ref<DialogPopSignPlayerItem> popSignPlayer;

 private:
  void ChooseFilter(int index);
  void ClearCards();
  void ShowPage(const PlayerList& page, int listed);
  void AddCard(const SharedPlayer& player, Action<> next);
  void RemoveCard(Card card);
  void ArrangeCards();
};

}  // namespace soccer
