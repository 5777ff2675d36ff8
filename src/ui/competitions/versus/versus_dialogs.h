#pragma once

#include "net/protobuf/team.h"
#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

class FormationPointPos;
class ZOR_ActorControllerEX;

// A player on the versus screen.
class ElementPlayerIconItem : public Component {
 public:
  void SetPlayer(const protobuf::SOCCER_PLAERR_INFO& player, Ref<FormationPointPos> formationPoint);
  void SetClothIcon(const std::string& clothId);
  // The forwards appear first, and the keeper last.
  void SetDelayShow();

  void DescribeFields(FieldList& fields) override;

  Ref<Image> imageClothIcon, imgPos, imageAllAbility, imageAllStamina;
  Ref<Text> textName, textAbility, textPos;
  Ref<Object> go_root;
  Ref<FormationPointPos> playerPos;

 private:
  protobuf::Enum_PLAYER_POSITION position_ = protobuf::CF;
};

// Both teams, shown while a match loads: red on the left. The loader destroys it.
class DialogPopTeamVSItem : public PopPanelBase {
 public:
  static Ref<DialogPopTeamVSItem> Show();

  // From the teams of the match configuration.
  virtual void InitUI();
  // Shows one more tip, until each has had its turn.
  void UpdateTips();

  void OnEscape() override {}
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Ref<Text> textRedTeamName, textBlueTeamName, textLeftHomeAway, textRightHomeAway;
  Ref<ElementTeamIconTripleItem> iconRed, iconBlue;
  Ref<Object> formationPosRed, formationPosBlue;
  Ref<LayoutRect> ts_rootVsTeam;
  Ref<Toggle> toggle_Record;
  std::vector<std::string> tipsArray;  // the first is about touch controls
  std::vector<std::string> listTips;   // those still to come
  Ref<Text> textTips;

 protected:
  void ShowNameAndBadge(const UserTeamInfo& team);

 private:
  void ShowPlayers(const UserTeamInfo& team);
};

// The same before a free-kick duel, with names and badges only.
class DialogPopTeamVSFreeKickItem : public DialogPopTeamVSItem {
 public:
  static Ref<DialogPopTeamVSItem> Show();

  void InitUI() override;
};

// Compares two sides player by player, and by their mean abilities.
class DialogPopShowVSPlayerInfoItem : public PopPanelBase {
 public:
  static constexpr char kKey[] = "NotToBundle/UI/Pop/PopShowVSPlayerInfo";
  using Actors = std::vector<Ref<ZOR_ActorControllerEX>>;

  void InitInfo(const Actors& listRedTeam, const Actors& listBlueTeam);
  void InitInfo(const PlayerList& redPlayers, const PlayerList& bluePlayers);

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  std::vector<Ref<Object>> tsRootRedTeamPlayer, tsRootBlueTeamPlayer;
  std::vector<Ref<Text>> text_LeftAbility, text_RightAbility;  // in the order of `Enum_BoostType`
  Ref<Object> rtLeftBaseAbilityImageRoot, rtLeftBoostAbilityImageRoot;
  Ref<Object> rtRightBaseAbilityImageRoot, rtRightBoostAbilityImageRoot;
  Ref<Image> imageLeftBlueBG, imageRightBlueBG;
  Ref<Toggle> toggle_Record;
};

}  // namespace soccer
