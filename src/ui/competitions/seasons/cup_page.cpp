/*
 * Draws the cup as one bracket that fills up as the season advances. A redraw first wipes the
 * lines, scores and champion, then puts in the teams of the first round and the results of the
 * rounds already left behind. The stage in the season record decides how far this goes, so the
 * page keeps no view position of its own. SeasonPage loads the season and triggers the redraw, and
 * the fork and tie widgets do the painting.
 */
#include "gamedata/seasons/main_view_cup_data.h"
#include "gamedata/user_global_info.h"
#include "ui/competitions/seasons/season_page.h"
#include "ui/competitions/seasons/tie_rows.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {

// The cup's bracket of sixteen.
class MainViewCupMatch : public SeasonPage {
 public:
  void DescribeFields(FieldList& fields) override {
    SeasonPage::DescribeFields(fields);
    ENGINE_FIELDS(fields, knockOutMatchDataView1_16, knockOutMatchDataView1_2, imgLine16to8,
                  imgLine8to4, imgLine4to2, finalLine, textChampshipsName, winLineColor,
                  myWinLineColor, normalLineColor);
  }

  void OnStart() override {
    SeasonPage::OnStart();
    if (hasSeason)
      VormDebug::Log("CUPData.Instance.GetGlobalMatchData().isLottery:{}", Record().islottery());
  }

  void ShowMatchDataView() override {
    // Comes before the season check, so a page without a season shows an empty bracket.
    ResetShow();
    btnNextMatch->interactable = hasSeason && Record().currtype() != protobuf::CHAMPSHIPS;
    if (!hasSeason) return;
    ShowMatchTeams();
    // A round's results appear only once the season is past it, and the tests add up. At
    // KNOCKOUT_1_4 the first two rounds have their lines and the finalists are still blank.
    const auto stage = Record().currtype();
    if (stage > protobuf::KNOCKOUT_1_16)
      ShowRoundScore(imgLine16to8, Record().knockoutmatch1_16_alldata());
    if (stage > protobuf::KNOCKOUT_1_8)
      ShowRoundScore(imgLine8to4, Record().knockoutmatch1_8_alldata());
    if (stage > protobuf::KNOCKOUT_1_4) {
      ShowRoundScore(imgLine4to2, Record().knockoutmatch1_4_alldata());
      knockOutMatchDataView1_2->ShowTeams(Record().knockoutmatch1_2_alldata().at(0));
    }
    if (stage > protobuf::KNOCKOUT_1_2) {
      // A list of one lets the final go through the same code as the other rounds.
      ShowRoundScore({finalLine}, Record().knockoutmatch1_2_alldata());
      ShowTeamName(textChampshipsName, Record().champshipsname());
    }
  }

 private:
  using Forks = std::vector<Ref<ElementCupTeamElementItem>>;

  MainViewMatchDataBase& Season() const override { return MainViewCUPData::Instance(); }
  protobuf::ENUM_MATCH_TYPE MatchType() const override { return protobuf::CUP; }
  // Dereferences the season's data, so callers check hasSeason first.
  const MainViewMatchDataBase::Record& Record() const { return *Season().GetGlobalMatchData(); }
  static int MyId() { return UserGlobalInfo::Instance().myUserId; }

  void ResetShow() {
    // The lists are copied here but hold Refs, so the forks reset are the page's own.
    for (const Forks& round : {imgLine16to8, imgLine8to4, imgLine4to2, Forks{finalLine}}) {
      for (const auto& fork : round) fork->RestLine(normalLineColor);
    }
    knockOutMatchDataView1_2->lIcon->setImages("-1", "10");
    knockOutMatchDataView1_2->rIcon->setImages("-1", "0");
    textChampshipsName->SetText("");
    // Done before ShowMatchTeams puts a new tween in this member, while the old one can still be
    // reached.
    myBadgePulse_.Rewind();
  }

  void ShowMatchTeams() {
    constexpr float kPulseScale = 1.2f, kPulseSeconds = 0.5f;
    const auto& ties = Record().knockoutmatch1_16_alldata();
    for (int i = 0; i < ties.size(); ++i) {
      const ElementKnockOutMatchItem& row = *knockOutMatchDataView1_16.at(i);
      knockOutMatchDataView1_16[i]->ShowTeams(ties[i]);
      // Only the user's own tie gets past this point, to have the badge on the user's side pulse.
      if (ties[i].luserid() != MyId() && ties[i].ruserid() != MyId()) continue;
      Object& badge = (ties[i].luserid() == MyId() ? row.lIcon : row.rIcon)->GetObject();
      myBadgePulse_ = engine::TweenScale(badge, Vec3(kPulseScale), kPulseSeconds)
                          .SetEase(Ease::kInOutSine)
                          .SetLoops(-1, LoopMode::kYoyo);
    }
  }

  // Tie i belongs to fork i, and at() throws if there are more ties than forks. The line takes the
  // user's colour only when the user won; in a tie the user lost, the opponent's line gets the
  // ordinary winning colour.
  void ShowRoundScore(const Forks& forks,
                      const google::protobuf::RepeatedPtrField<Tie>& ties) const {
    for (int i = 0; i < ties.size(); ++i) {
      const Tie& tie = ties[i];
      const int winner = MainViewMatchDataBase::IsLeftWin(tie) ? tie.luserid() : tie.ruserid();
      forks.at(i)->ShowResult(tie, winner == MyId() ? myWinLineColor : winLineColor);
    }
  }

  std::vector<Ref<ElementKnockOutMatchItem>> knockOutMatchDataView1_16;
  Ref<ElementKnockOutMatchItem> knockOutMatchDataView1_2;
  // One for each tie of a round, in the order of the draw.
  Forks imgLine16to8, imgLine8to4, imgLine4to2;
  Ref<ElementCupTeamElementItem> finalLine;
  Ref<Text> textChampshipsName;
  Color winLineColor, myWinLineColor, normalLineColor;
  Tween myBadgePulse_;
};
ENGINE_COMPONENT(MainViewCupMatch);

}  // namespace soccer
