#pragma once

#include "proto/enums.pb.h"
#include "ui/competitions/offline_match.h"
#include "ui/toolkit/page_panel_base.h"

namespace soccer {

class MainViewMatchDataBase;

// What the cup, league and champions league pages share: loading the season, starting a new one and
// going to its next match.
class SeasonPage : public PagePanelBase {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;
  void InitWindow(const WindowArg& param) override;
  void OnSelect() override;

  void GotoChoicePlayer();
  virtual void ShowMatchDataView() = 0;

  Ref<Button> btnChooseOpponents, btnNextMatch;
  // Hidden from players: with it on, the next match is a 2:0 win at once.
  Ref<Toggle> toggleAutoMatch;

 protected:
  struct Fixture {
    int opponentId;  // 0 for none
    bool isHome;
    bool isLottery;
    bool isMatchStart;
  };

  virtual MainViewMatchDataBase& Season() const = 0;
  virtual protobuf::ENUM_MATCH_TYPE MatchType() const = 0;
  virtual Fixture NextFixture() const;
  // The text key for a user who has no match left.
  virtual const char* NoMatchKey() const { return "你已被淘汰"; }
  // Turns the view to where the season stands, and draws it.
  virtual void ShowCurrentStage() { ShowMatchDataView(); }

  // False until a season of this user has been loaded or drawn.
  bool hasSeason = false;

 private:
  void OfferNewSeason();
  void NextMatch();
  // Once the season is over, the focus leaves the next-match button for a new season.
  void FocusWhatIsLeft();
};

// A team's name, in yellow when it is the user's.
void ShowTeamName(Ref<Text> text, const std::string& name);

}  // namespace soccer
