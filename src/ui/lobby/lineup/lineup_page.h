#pragma once

#include "net/protobuf/net_object.h"
#include "ui/team/formation/team_ui_base.h"

namespace protobuf {
class RoomPlayerInfoProtoc;
}

namespace soccer {

class ElementAttackPropItemItem;
class ElementPlayerReadyInfoItem;

// The page before every match: formation, starters and props, and the ready button. Whoever opens
// it has entered the participants in `MainViewChoicePlayerDatas`.
class MainViewChoicePlayer : public TeamUIBase {
 public:
  // Checks the squad; then starts an offline match, or tells the room.
  void OnClickReady();
  void ReadyForOffline();
  bool checkPlayerStateCanPlay() const;
  // Copies the starters into the match configuration.
  void GetMyTeamPlayerDatas() const;
  void InitAttackProp();

  // The room.
  void UpdateAllUserName();
  void UpdateUserEnter(const protobuf::RoomPlayerInfoProtoc& info);
  void UpdateUserExist(const std::string& nickName);
  void UpdateUserReady(const std::string& nickName);
  void UpdateUserCancelReady(const std::string& nickName);
  void ShowRoomId();
  static bool isMe(const std::string& name);
  // Leaves, after a warning when that lets an opponent down.
  void VtqTip();

  const Slots& GetCurrFormationTransform() const override;
  void ReturnToLastPage() override;
  void InitWindow(const WindowArg& param) override;
  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void OnAnimComplete() override;
  void OnSteamNewbeeGuide() override;
  void OnSelect() override;
  void OnClickQE() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  // What was said in this room, for the chat window to show when it opens.
  static inline PerRuntime<std::vector<NetObject>> roomChatlist;

  Ref<Object> goChoicePlayerForNormalMatch, goChoicePlayerForFREE_KICK, go_rootToggleFormation;
  Slots rtParentLeadingPlayerForFreeKick;  // keeper, taker, wall
  Ref<Object> go_rootAttackProps;
  std::vector<Ref<ElementAttackPropItemItem>> uIAttackPropItems;
  Ref<Button> buttonEngry, btnTransferMarket;

  std::vector<Ref<ElementPlayerReadyInfoItem>> readyInfos;
  Ref<Button> buttonReady;
  Ref<Text> textReady;
  Ref<Button> buttonInvite, btnChat;
  Ref<Object> imgChatTip, objRoomId;

 protected:
  PlayerList Lineup() const override;
  void SaveOrder() const override;
  void OnCardTapped(Card card) override;
  bool AcceptDrop(Ref<Object> dragged, Ref<Object> target) override;

 private:
  void Init();
  void InitRoom();
  void RefreshHireButton();
  void ChooseProp(int propId, int amount, int slot);
  void ShowTutorialStep();
  void ExplainFreeKickRole(size_t role);
  void PointAtReady(const std::string& tip, Action<> first = {});

  Ref<ElementPlayerReadyInfoItem> RowOf(const std::string& name) const;
  void AnnounceReady(bool ready);
  void SetReadyButton(bool ready);
  void KeepTimeToGetReady();
  void TakeRoomChat(const WindowArg& line);

  bool loading_ = false;
};

}  // namespace soccer
