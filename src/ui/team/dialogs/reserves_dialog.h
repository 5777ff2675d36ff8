#pragma once

#include "gamedata/match_datas.h"
#include "net/protobuf/team.h"
#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

// The substitutes, on a sheet that slides up from the bottom, to be dragged into the line-up.
class DialogPopChoicePlayerItem : public PopPanelBase {
 public:
  static Ref<DialogPopChoicePlayerItem> Show(Vec3 worldfrom = kZero);

  void setMatchType(ENUM_PLAYER_TYPE type) { matchPlayerType = type; }
  // Borrows a part of the page, which then stays above the dialog's backdrop.
  void setLeaderGroup(Ref<Object> group);
  // Opens the player's menu for the card `go`, without its ways to sell or release him.
  static void ClickOnPlayerInfo(const PlayerList& listInfo, int currentIndex, Ref<Object> go);

  void ShowPopOutAnim(Vec3 worldFrom, Action<> callBack) override;
  void ShowDestroyAnim() override;
  void OnAnimComplete() override;
  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<Object> allPlayers;
  Ref<Button> close, buttonHire;
  ENUM_PLAYER_TYPE matchPlayerType{};
  Ref<Object> leadGroup, leadGroupParent;
  int leadGroupSiblingIndex = 0;

 private:
  void AddCard(const SharedPlayer& player, Action<> next);
  void ReturnLeadGroup();
  void Hire();
};

}  // namespace soccer
