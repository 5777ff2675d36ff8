/*
 * Declares the champions league page, whose currShow values say what is on view and may differ
 * from where the season itself stands.
 */
#pragma once

#include "ui/competitions/seasons/season_page.h"

namespace soccer {

// Forward declarations are enough while the rows are held only through Ref; the source file
// includes tie_rows.h to call them.
class ElementGroupMatcheItem;
class ElementKnockOutMatchItem;

// The champions league: group tables, two-leg ties and the champion.
class MainViewChampionsLeague : public SeasonPage {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;
  void InitWindow(const WindowArg& param) override;
  void ShowMatchDataView() override;

  Ref<Text> textTitle, textChampshipsName;
  Ref<Object> groupMatches, groupTeamsSelect;
  Ref<Object> KnockMatches1_8, KnockMatches1_4, KnockMatches1_2, Champships;
  // Filled by position: the row at index i shows team i of the sorted group.
  std::vector<Ref<ElementGroupMatcheItem>> groupMatchDataView;
  std::vector<Ref<ElementKnockOutMatchItem>> knockOutMatchDataView1_8, knockOutMatchDataView1_4,
      knockOutMatchDataView1_2;
  Ref<ElementKnockOutMatchItem> championsDataView;
  Ref<Button> btnNextTeams, btnPrevTeams;
  // Hidden from players: looks back at earlier stages.
  Ref<Dropdown> dropDownMatchView;
  Ref<TextureImage> imgChampships;

  // Zero-based, and used both for the group's letter and for its entry in the season record.
  int currShowGroupIndex = 0;
  protobuf::ENUM_CHAMPIONS_EES_TYPE currShowMatchType = protobuf::GROUP_MATCH;
  int currShowMatchRound = 0;  // legs shown as played

 private:
  MainViewMatchDataBase& Season() const override;
  protobuf::ENUM_MATCH_TYPE MatchType() const override { return protobuf::ChampionsLEAGUE; }
  void ShowCurrentStage() override;

  void StepGroup(int step);
  // Takes the option's position in the chooser, which is also its index in the list of stages.
  void ChooseStage(int option);
  void ShowGroup();
  void ShowTies();
  void ShowChampion();
};

}  // namespace soccer
