#pragma once

#include <map>

#include "net/protobuf/team.h"
#include "ui/toolkit/page_panel_base.h"

namespace soccer {

class MainViewUIShowPlayerInfo;

// A page that shows the squad as cards, in a formation and on a bench, for the user to rearrange.
// Its template takes the includes Team/Formations, Team/FormationToggles and Team/Bench.
class TeamUIBase : public PagePanelBase {
 public:
  using Card = Ref<MainViewUIShowPlayerInfo>;
  using Slots = std::vector<Ref<Object>>;

  virtual void LoadSavedPlayerOrder();
  // Saves the order too.
  virtual void SwapIdOrder(uint64_t id1, uint64_t id2);
  virtual const Slots& GetCurrFormationTransform() const;
  // Builds the cards from that index on, one by one, into the slots and then onto the bench.
  virtual void CreateNextOne(PlayerList listInfo, int currentIndex, Action<> onSuccess,
                             bool onlyCreateLeadPlayer);

  // Builds every card anew, behind the waiting indicator.
  void BuildSquad(protobuf::ENUM_MATCH_TYPE matchType, Action<> done = {});
  // The same after a change of formation: each has an order of its own, and so its own bench.
  void RefreshFormationPlayer();
  // Destroys the cards of the formations that are not showing.
  void CleanFormationCache();
  // Empty for a slot without one.
  static Card CardIn(Ref<Object> slot);
  Card CardOf(uint64_t playerId) const;
  // The card that has the focus, if any.
  static Card SelectedCard();
  // The bench keeps still from the first pick or drag, until this lets it arrange itself again.
  void SetBenchArranged(bool arranged);

  // Shows the saved formation, and then listens to the toggles.
  void InitToggles();
  void RegisterToggles();

  // Swaps the two picked players, if the rule lets it.
  void SwapPlayerPos();
  // Makes `AcceptDrop` the drop check, for as long as this page lives.
  void ListenForDrops();

  // Asks, and then spends a drink on the whole squad.
  static void OfferEnergyDrink();

  // Handles the slots' marks, the cancelled pick, the way to the items page and changes to cards.
  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  // Cancels a pick, or else goes back.
  void OnEscape() override;
  void DescribeFields(FieldList& fields) override;

  Ref<Toggle> toggle212, toggle131, toggle122, toggle113;
  // In line-up order, the keeper's first.
  Slots rtParentLeadingPlayer212, rtParentLeadingPlayer131, rtParentLeadingPlayer122,
      rtParentLeadingPlayer113;
  Ref<Object> formation212, formation131, formation122, formation113;
  Ref<Object> rtParentBenchPlayers;

  std::map<uint64_t, Card> allPlayerDict;
  std::vector<uint64_t> allPlayerIds;  // the order that is saved
  // The cards picked for a swap on the desktop, or 0.
  uint64_t swapPlayerId1 = 0, swapPlayerId2 = 0;
  int i_poseRandom = 0;

 protected:
  virtual PlayerList Lineup() const;
  virtual void SaveOrder() const;
  // A card has been placed, registered and wired.
  virtual void OnCardCreated(Card /*card*/) {}
  // A card was tapped, outside the desktop edition, where a click picks it instead.
  virtual void OnCardTapped(Card card) = 0;
  // The cards of another formation are being built.
  virtual void OnFormationChanged() {}
  // Two picked cards have changed places.
  virtual void OnCardsExchanged() {}
  // Applies the swap rule and saves the order.
  virtual bool AcceptDrop(Ref<Object> dragged, Ref<Object> target);

 private:
  struct Formation {
    Ref<Toggle> toggle;
    const Slots* slots;
    Ref<Object> root;
  };

  std::array<Formation, 4> Formations() const;
  void ShowOnlyCurrentFormation();
  void ChooseFormation(int formation);
  void PlaceCard(const SharedPlayer& player, int index, Action<> onReady);
  void RebuildCards(Action<> done);
  void Pick(Card card);
  void CancelPick();
  // Lights the slots that suit the position, and no others.
  void MarkSlotsFor(std::optional<protobuf::Enum_PLAYER_POSITION> position);
  // Tells the user when it is not.
  static bool CheckSwap(Card moved, Card other);
};

}  // namespace soccer
