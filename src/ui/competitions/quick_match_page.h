#pragma once

#include "net/protobuf/team.h"
#include "ui/toolkit/page_panel_base.h"

namespace soccer {

class OtherTeamChoice;
class OtherTeamLevel;
class OtherTextChoiceBase;

// Picks a bot team and a mode for one offline match. Whoever opens it sets the match type.
class MainViewQuickMatch : public PagePanelBase {
 public:
  static constexpr char kKey[] = "NotToBundle/UI/HomePage/HomePage_QuickMatch";
  static constexpr char kDesktopKey[] = "NotToBundle/UI/HomePage/HomePage_QuickMatchForSteam";

  void RegistReturnButtonAndTitle() override;
  void OnAnimComplete() override;
  void OnSelect() override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  std::vector<int> allBotUserId;
  std::vector<Shared<UserTeamInfo>> listTeam;  // the first twenty, which the picker offers
  int currBotIndex = 0;
  Shared<UserTeamInfo> selectBotPlayer;

  Ref<Text> textMyTeamName, textOpponentTeamName, textMyRating, textOpponentRating, textNum;
  Ref<ElementTeamIconTripleItem> imageMyIcon, imageOpponentIcon;
  Ref<OtherTeamLevel> myTeamLevel, opponentTeamLevel;
  Ref<Object> goOpponentLock;
  Ref<OtherTeamChoice> teamChoice;
  Ref<Button> buttonLeft, buttonRight, buttonStartMatch;
  Ref<OtherTextChoiceBase> timeChoice;
  Ref<Selectable> modelChoice;
  Ref<Toggle> modeNormalMode, modeLotteryMode;
  Ref<Text> textModeHint;  // says what the chosen mode plays like
  // Prop mode as a paid extra.
  Ref<Toggle> modeLottery;

 private:
  void InitOpponentChoice();
  void InitTimeChoice();
  void InitModeChoice();
  void ShowOpponent(int index);
  void StepOpponent(int way);
  bool IsOpponentLocked() const;
  void OnClickStart();
  void StartMatch();
};

}  // namespace soccer
