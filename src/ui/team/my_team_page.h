#pragma once

#include "ui/team/formation/team_ui_base.h"

namespace soccer {

// The user's squad in its formation, and the ways to everything that is done with it.
class MainViewMyTeam : public TeamUIBase {
 public:
  // Builds the cards of the line-up's last `count` players.
  void AddNewPlayer(int count);
  void RefreshHireButton();

  void InitWindow(const WindowArg& param) override;
  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void OnAnimComplete() override;
  void OnSelect() override;
  void OnClickQE() override;
  void ReturnToLastPage() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;
  void OnDestroy() override;

  Ref<Button> buttonCreatePlayer, buttonRecuitPlayer, buttonCorps, btnUpgrateCourt, btnCloth,
      btnPlayerNumber, btnEngry, btnTransferMarket;
  Ref<Object> teamObj;

 private:
  void OnCardCreated(Card card) override;
  void OnCardTapped(Card card) override;
  bool AcceptDrop(Ref<Object> dragged, Ref<Object> target) override;
  void OnCardsExchanged() override;

  void WireButtons();
  void ShowSquadOrInvitation();
  void OpenPlayerMenu(Card card);
  void RemoveCard(uint64_t playerId);
  void ShowTourStep(size_t index);
  // Right from the ground button leads into the formation, to the last starter but one.
  Ref<Object> LinkedSlot() const;
  void LinkGroundButtonTo(Card card);
  Ref<Object> KeeperSlot() const;
  void LinkBackToColumn(Card card, bool linked);

  int dressedHomeCloth_ = 0;  // the jersey that the cards wear
};

}  // namespace soccer
