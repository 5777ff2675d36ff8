/*
 * Draws the champions league page in two steps: the view is pointed at a stage, a group and a leg
 * count, then drawn from those values and the season record. SeasonPage::OnStart loads the season
 * and calls ShowCurrentStage, which turns the view to where the season stands, while the group
 * buttons and the stage chooser move the view alone. Both routes end in ShowMatchDataView, which
 * picks the panel and hands over to ShowGroup, ShowTies or ShowChampion. Those three read the
 * season record, so they run only when hasSeason is true.
 */
#include "ui/competitions/seasons/champions_league_page.h"

#include "engine/render/texture.h"
#include "foundation/tools/captures.h"
#include "gamedata/seasons/main_view_champions_league_data.h"
#include "ui/competitions/seasons/tie_rows.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using protobuf::ENUM_CHAMPIONS_EES_TYPE;

constexpr std::array groupName = {"A", "B", "C", "D"};
// Also the modulus StepGroup wraps by, so a name added above needs a matching group in the season
// record.
constexpr int kGroups = groupName.size();
// In the order of the stage chooser.
constexpr std::array kStages = {protobuf::GROUP_MATCH, protobuf::KNOCKOUT_1_8,
                                protobuf::KNOCKOUT_1_4, protobuf::KNOCKOUT_1_2,
                                protobuf::CHAMPSHIPS};

// The last knockout stage is a single match; the two before it are played home and away.
int LegsIn(ENUM_CHAMPIONS_EES_TYPE stage) { return stage == protobuf::KNOCKOUT_1_2 ? 1 : 2; }

const std::string& KeyOf(ENUM_CHAMPIONS_EES_TYPE stage) {
  return protobuf::ENUM_CHAMPIONS_EES_TYPE_Name(stage);
}

}  // namespace

ENGINE_COMPONENT(MainViewChampionsLeague);

void MainViewChampionsLeague::DescribeFields(FieldList& fields) {
  SeasonPage::DescribeFields(fields);
  ENGINE_FIELDS(fields, textTitle, textChampshipsName, groupMatches, groupTeamsSelect,
                KnockMatches1_8, KnockMatches1_4, KnockMatches1_2, Champships, groupMatchDataView,
                knockOutMatchDataView1_8, knockOutMatchDataView1_4, knockOutMatchDataView1_2,
                championsDataView, btnNextTeams, btnPrevTeams, dropDownMatchView, imgChampships);
}

MainViewMatchDataBase& MainViewChampionsLeague::Season() const {
  return MainViewChampionsLeagueData::Instance();
}

void MainViewChampionsLeague::InitWindow(const WindowArg& param) {
  SeasonPage::InitWindow(param);
  SetShown(dropDownMatchView, false);
}

void MainViewChampionsLeague::OnStart() {
  btnNextTeams->on_click.Add(this, [this] { StepGroup(1); });
  btnPrevTeams->on_click.Add(this, [this] { StepGroup(-1); });
  dropDownMatchView->on_change.Add(this, &MainViewChampionsLeague::ChooseStage);
  // The base loads the season and sets hasSeason, so the log has to come after it.
  SeasonPage::OnStart();
  if (hasSeason) {
    VormDebug::Log("ChampionsLeagueData.Instance.GetGlobalMatchData().isLottery:{}",
                   Season().GetGlobalMatchData()->islottery());
  }
}

void MainViewChampionsLeague::StepGroup(int step) {
  // Adding kGroups keeps the left side of % from going negative: a step back from group 0 gives (0
  // - 1 + 4) % 4 = 3.
  currShowGroupIndex = (currShowGroupIndex + step + kGroups) % kGroups;
  ShowMatchDataView();
}

void MainViewChampionsLeague::ChooseStage(int option) {
  const auto& season = *Season().GetGlobalMatchData();
  currShowMatchType = kStages.at(option);
  // A stage the season has left shows all its legs, the current one only as many as knockround
  // says. With the season at KNOCKOUT_1_4, choosing KNOCKOUT_1_8 gives 2 and choosing KNOCKOUT_1_4
  // gives knockround.
  currShowMatchRound =
      season.currtype() > currShowMatchType ? LegsIn(currShowMatchType) : season.knockround();
  ShowMatchDataView();
}

void MainViewChampionsLeague::ShowCurrentStage() {
  if (hasSeason) {
    const auto& season = *Season().GetGlobalMatchData();
    currShowGroupIndex = season.mygroupindex();
    currShowMatchType = season.currtype();
    currShowMatchRound = season.knockround();
    std::vector<std::string> reached;
    for (const ENUM_CHAMPIONS_EES_TYPE stage : kStages) {
      // Relies on the enum values rising in the order of kStages. As the list is cut off only at
      // its end, option n is kStages[n], which ChooseStage counts on.
      if (stage > season.currtype()) break;
      // The list is empty only at the group stage, whose own key is a format that wants a group
      // name, so it gets a plain label here.
      reached.push_back(Localization::GetText(reached.empty() ? "小组赛" : KeyOf(stage)));
    }
    dropDownMatchView->SetOptions(std::move(reached));
  }
  ShowMatchDataView();
}

void MainViewChampionsLeague::ShowMatchDataView() {
  // Without a season the champion's panel is used, to carry the prompt to start one.
  const ENUM_CHAMPIONS_EES_TYPE stage = hasSeason ? currShowMatchType : protobuf::CHAMPSHIPS;
  // Must stay in the order of kStages, since the loop pairs the two by index.
  const std::array panels = {groupMatches, KnockMatches1_8, KnockMatches1_4, KnockMatches1_2,
                             Champships};
  for (size_t i = 0; i < panels.size(); ++i) SetShown(panels[i], stage == kStages[i]);
  SetShown(groupTeamsSelect, stage == protobuf::GROUP_MATCH);
  SetShown(championsDataView, hasSeason);
  btnNextMatch->interactable =
      hasSeason && Season().GetGlobalMatchData()->currtype() != protobuf::CHAMPSHIPS;

  if (!hasSeason) {
    textTitle->SetKey("冠军联赛");
    textChampshipsName->SetKey("请开启联赛");
  } else if (stage == protobuf::GROUP_MATCH) {
    ShowGroup();
  } else {
    textTitle->SetKey(KeyOf(stage));
    stage == protobuf::CHAMPSHIPS ? ShowChampion() : ShowTies();
  }
}

void MainViewChampionsLeague::ShowGroup() {
  textTitle->SetText(
      Localization::Format(KeyOf(protobuf::GROUP_MATCH), groupName.at(currShowGroupIndex)));
  // A copy, so that sorting the table leaves the season record in its stored order.
  auto teams =
      Season().GetGlobalMatchData()->groupmatchalldata().at(currShowGroupIndex).groupteams();
  MainViewMatchDataBase::GroupTeamSort(teams);
  for (int i = 0; i < teams.size(); ++i) groupMatchDataView.at(i)->Show(teams[i]);
}

void MainViewChampionsLeague::ShowTies() {
  const auto& season = *Season().GetGlobalMatchData();
  // Generic because the parameters differ in type; at() throws if the page has fewer rows than the
  // round has ties.
  const auto show = [this](const auto& rows, const auto& ties) {
    for (int i = 0; i < ties.size(); ++i) {
      rows.at(i)->ShowTeams(ties[i]);
      rows.at(i)->ShowLegs(ties[i], currShowMatchRound, LegsIn(currShowMatchType));
    }
  };
  if (currShowMatchType == protobuf::KNOCKOUT_1_8) {
    show(knockOutMatchDataView1_8, season.knockoutmatch1_8_alldata());
  } else if (currShowMatchType == protobuf::KNOCKOUT_1_4) {
    show(knockOutMatchDataView1_4, season.knockoutmatch1_4_alldata());
  } else {
    show(knockOutMatchDataView1_2, season.knockoutmatch1_2_alldata());
  }
}

void MainViewChampionsLeague::ShowChampion() {
  const auto& season = *Season().GetGlobalMatchData();
  textChampshipsName->SetText("<color=yellow>" + Literal(season.champshipsname()) + "</color>");
  imgChampships->texture = CommonTool::GetChampshipsScreenShot();
  // Hides the picture's whole parent when there is no screenshot to show.
  SetShown(imgChampships->GetObject().Parent(), bool(imgChampships->texture));
  const Tie& final = season.knockoutmatch1_2_alldata().at(0);
  championsDataView->ShowTeams(final);
  // One leg played out of one makes the tie count as decided, so the winner is marked.
  championsDataView->ShowLegs(final, 1, 1);
}

}  // namespace soccer
