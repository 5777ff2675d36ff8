/*
 * Shows the league as two lists, the user's schedule by round and the table of teams, or a
 * champion's panel when there is nothing to play. Both lists are built from one row widget, of
 * which AddRow shows one half and fills in the team. A redraw clears and rebuilds the lists from
 * the saved match data, then scrolls each to the part that matters to the user. Season loading and
 * the way to the next match come from SeasonPage, which this page supplies with its fixture and
 * its own message for a finished league.
 */
#include "gamedata/const_value.h"
#include "gamedata/seasons/league_data.h"
#include "gamedata/user_global_info.h"
#include "ui/competitions/seasons/season_page.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {

// A row of the league's schedule (its left half) or of its table (its right half).
class ElementMatchRankItemItem : public Component {
 public:
  void DescribeFields(FieldList& fields) override {
    ENGINE_FIELDS(fields, imageBG, goLeft, goRight, textNum, textRightFieldRanking,
                  imageRightFieldIcon, textRightFieldTeamName, textRightFieldOutCome,
                  imageLeftFieldIcon, textLeftFieldTeamName, textLeftFieldWinOrLose,
                  textLeftFieldScore, textHomeAway);
  }

  // Writes a one-based number, so index 0 shows 1.
  void SetBGByIndex(int index) { textNum->SetText(std::to_string(index + 1)); }
  // Has to be called before setTeamIcon and setTeamName, which look at the active half to choose
  // their target.
  void setShowLeftArea(bool isLeft) {
    goLeft->SetActive(isLeft);
    goRight->SetActive(!isLeft);
  }
  // Gilds the win-or-lose text too, so a setWinOrLose that follows puts its own colour back on it.
  void SetHightlight() {
    imageBG->color = {0, 0.46f, 0.89f, 0.89f};
    for (const Ref<Text>& text :
         {textRightFieldRanking, textRightFieldTeamName, textRightFieldOutCome,
          textLeftFieldTeamName, textLeftFieldWinOrLose}) {
      text->color = ConstValue::Instance().colorGold;
    }
  }

  // These two fill the half that is shown.
  void setTeamIcon(const std::string& index, const std::string& iconFrame) {
    iconIndex = index;
    (goLeft->Active() ? imageLeftFieldIcon : imageRightFieldIcon)->setImages(index, iconFrame);
  }
  void setTeamName(const std::string& name) {
    teamName = name;
    (goLeft->Active() ? textLeftFieldTeamName : textRightFieldTeamName)->SetLiteral(name);
  }
  void setUserId(int id) { userId = id; }

  // A result is a win or a loss; a schedule row has no third state for a draw.
  void setWinOrLose(bool win) {
    textLeftFieldWinOrLose->SetKey(win ? "胜" : "负");
    textLeftFieldWinOrLose->color = ThemeColor(win ? "good" : "bad");
  }
  void setScore(const std::string& score) { textLeftFieldScore->SetLiteral(score); }
  void setHomeAway(bool isHome) { textHomeAway->SetKey(isHome ? "主场" : "客场"); }

  void setRanking(int rank) {
    textRightFieldRanking->SetText(Localization::Format("第几名", rank));
  }
  void setOutCome(int win, int lose) {
    winCount = win;
    lossCount = lose;
    textRightFieldOutCome->SetText(Localization::Format("几胜几负", win, lose));
  }
  void addOutCome(int win, int lose) { setOutCome(winCount + win, lossCount + lose); }
  void coverData(const ElementMatchRankItemItem& rankItem) {
    setTeamIcon(rankItem.iconIndex, "0");
    setTeamName(rankItem.teamName);
    setOutCome(rankItem.winCount, rankItem.lossCount);
  }

  int winCount = 0, lossCount = 0, userId = 0;
  std::string iconIndex, teamName;

 private:
  Ref<Image> imageBG;
  Ref<Object> goLeft, goRight;
  Ref<ElementTeamIconTripleItem> imageLeftFieldIcon, imageRightFieldIcon;
  Ref<Text> textNum, textLeftFieldTeamName, textLeftFieldWinOrLose, textLeftFieldScore,
      textHomeAway;
  Ref<Text> textRightFieldRanking, textRightFieldTeamName, textRightFieldOutCome;
};
ENGINE_COMPONENT(ElementMatchRankItemItem);

// The league: the user's schedule beside the table.
class MainViewMatchLeague : public SeasonPage {
 public:
  void DescribeFields(FieldList& fields) override {
    SeasonPage::DescribeFields(fields);
    ENGINE_FIELDS(fields, transformLeftArea, transformRightArea, goLists, Champships,
                  textChampshipsName);
  }

  void OnStart() override {
    SeasonPage::OnStart();
    if (hasSeason)
      VormDebug::Log("LEAGUEData.Instance.GetSavedMatchData().isLottery:{}", Saved().isLottery);
  }

  void ShowMatchDataView() override {
    // The league is asked whether it is final only when there is a season. False covers both a
    // finished league and none at all, which the branches below tell apart.
    const bool running = hasSeason && !League().IsFinal();
    btnNextMatch->interactable = running;
    goLists->SetActive(running);
    Champships->SetActive(!running);
    if (running) {
      ShowLeftMatchData();
      ShowRightMatchData();
    } else if (hasSeason) {
      // The first entry of the standings is taken as the champion, in line with the table, which
      // numbers the entries in list order.
      ShowTeamName(textChampshipsName, TeamOf(Saved().outComeList.at(0).userId).name);
    } else {
      textChampshipsName->SetKey("请开启联赛");
    }
  }

 private:
  static LEAGUEData& League() { return LEAGUEData::Instance(); }
  static const MainViewSavedMatchData& Saved() { return League().GetSavedMatchData(); }
  MainViewMatchDataBase& Season() const override { return League(); }
  protobuf::ENUM_MATCH_TYPE MatchType() const override { return protobuf::LEAGUE; }
  const char* NoMatchKey() const override { return "联赛已结束"; }
  // Reads the saved match data, where the base version reads the global record.
  Fixture NextFixture() const override {
    return {Saved().nextOppoId, Saved().isHome, Saved().isLottery, Saved().isMatchStart};
  }

  // The user is not looked up among the bots but assembled from the user's own profile. For
  // another id at() throws if no bot has it.
  static UserTeamInfo TeamOf(int id) {
    const UserGlobalInfo& user = UserGlobalInfo::Instance();
    if (id != user.myUserId) return *League().GetBotsDict().at(id);
    return {.name = user.str_myNick, .icon = user.myTeamIcon, .iconFrame = user.myTeamIconFrame};
  }

  // Adds a row at the end of the list and fills what both halves have in common; the caller adds
  // the schedule or table values.
  static ElementMatchRankItemItem& AddRow(ItemList& list, bool isSchedule, int teamId) {
    auto& row = *list.Add<ElementMatchRankItemItem>("NotToBundle/UI/Elements/UIMatchRankItem");
    const UserTeamInfo team = TeamOf(teamId);
    // The new row is already counted, so the first one gets index 0 and shows 1.
    row.SetBGByIndex(list.Count() - 1);
    // Chooses the half first, as the icon and name below go to whichever half is active.
    row.setShowLeftArea(isSchedule);
    row.setTeamIcon(team.icon, team.iconFrame);
    row.setTeamName(team.name);
    row.setUserId(teamId);
    return row;
  }

  void ShowLeftMatchData() {
    transformLeftArea->Clear();
    // Entry n of allBotId is the opponent of round n, and the other saved lists are read with the
    // same index.
    const int rounds = static_cast<int>(Saved().allBotId.size()), current = League().currRound();
    for (int round = 0; round < rounds; ++round) {
      ElementMatchRankItemItem& row = AddRow(*transformLeftArea, true, Saved().allBotId[round]);
      row.setHomeAway(Saved().homeAwaryList.at(round));
      if (round == current) row.SetHightlight();
      // winStatus covers only the rounds with a result, so later rows keep just the opponent and
      // the venue. With 3 results, rounds 0 to 2 go on to get a score.
      if (round >= std::ssize(Saved().winStatus)) continue;
      row.setWinOrLose(Saved().winStatus[round]);
      row.setScore(Saved().scoreList.at(round));
    }
    // With the two rounds after it in view as well.
    const Ref<Object> ahead =
        transformLeftArea->Content()->Child(std::min(current + 2, rounds - 1));
    // The row to reveal is capped at the last one: with 10 rounds, current round 3 reveals row 5
    // and current round 9 reveals row 9.
    transformLeftArea->GetObject().GetComponent<ScrollView>()->Reveal(RectOf(ahead));
  }

  // From the top, and far enough down for the user's own row to show whole.
  void ShowRightMatchData() {
    transformRightArea->Clear();
    Ref<Object> own;
    for (const TeamRanking& entry : Saved().outComeList) {
      ElementMatchRankItemItem& row = AddRow(*transformRightArea, false, entry.userId);
      // Count already includes this row, so ranks start at 1 and follow the order of outComeList,
      // which has to be sorted beforehand.
      row.setRanking(transformRightArea->Count());
      row.setOutCome(entry.winCount, entry.lostCount);
      if (entry.userId != UserGlobalInfo::Instance().myUserId) continue;
      row.SetHightlight();
      own = row.GetObject();
    }
    // Going to the start first makes the result independent of where the list was scrolled before.
    // If the user is not in the standings, own stays empty and the list rests at the top.
    transformRightArea->ScrollToStart();
    if (own) transformRightArea->GetObject().GetComponent<ScrollView>()->Reveal(RectOf(own));
  }

  Ref<ItemList> transformLeftArea, transformRightArea;
  Ref<Object> goLists, Champships;
  Ref<Text> textChampshipsName;
};
ENGINE_COMPONENT(MainViewMatchLeague);

}  // namespace soccer
