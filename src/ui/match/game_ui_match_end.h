#pragma once

#include "net/protobuf/team.h"
#include "proto/statistics.pb.h"
#include "ui/match/match_summary_page.h"

namespace soccer {

// The screen after the final whistle: the result and statistics, the rewards, and what the players
// have learnt. The in-match screen opens it and sends it the result.
class GameUIMatchEnd : public MatchSummaryPage {
 public:
  // The server's answer, once the profile has taken it in.
  struct Settlement {
    protobuf::MATCH_END_DATA reply;
    int64_t silverBefore = 0, goldBefore = 0;
    bool hasExperience = false;
    PlayerList showPlayer, oldPlayerData;  // after and before the match
  };

  static void CheckHugeWin(int myScore, int opponentScore);
  static void CheckAskRating();

  // Slide between the two panels.
  void ShowPlayerInfo();
  void ShowMatchInfo();

  // Count the rewards into the corner, or send a duel's pot to the winner.
  Sequence ShowCoinsTextAnim();
  Sequence ShowFreeKickCoinsTextAnim(bool isWin);
  Sequence ShowCoinsImageAnim();
  // Takes a share's reward a second later.
  Sequence processRewardShare(std::string replyBytes);
  void PlayVideo();

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void InitWindow(const WindowArg& param) override;
  WindowArg OnWindowMessage(WndMessaeID id, const WindowArgs& args) override;
  void OnSelect() override;
  void OnEscape() override;
  void OnReplaySaved() override;

  Ref<LayoutRect> rt_RootMatchInfo, rt_RootPlayerInfo;
  Ref<Object> playerList, matchDataList;
  std::vector<Ref<Object>> winOrloseObj;  // win, loss, draw
  // The statistics, by row. A bar shows blue's share.
  std::vector<Ref<Text>> textBlue, textRed;
  std::vector<Ref<Image>> imageShare;
  Ref<Button> buttonQuit, buttonQuit2, buttonShowPlayerInfo, buttonShowMatchInfo, buttonShowAD;

  Ref<Text> textSilverRewardForMatch, textSilverRewardForTicketSales;
  Ref<Text> textSilverRewardForJerseySales, text_goldReward;
  Ref<Text> textGoldRightTop, textSilverRightTop;
  Ref<Object> imgCoinsRoot;
  std::vector<Vec3> animDir;  // where the coins scatter to, in turn

 private:
  void OnMatchOver(const WindowArgs& args);
  void CountResult();
  void OnSettled(Settlement settlement);
  void FillStatistics();
  void SlideToCards();
  void StartCoinAnimation();
  void StopExperienceSound();
  void Leave();

  void InitRewardButton();
  void ShowTotals();
  Sequence CountUp(Ref<Text> reward, int amount, int64_t* total);
  void FlyCoins(Ref<LayoutRect> target, int coins, bool isForUser, Action<int> onStart);
  Ref<LayoutRect> WinnersBadge() const;
  void WatchAdvert();
  void Share();

  Settlement settlement_;
  int myScore_ = 0, theirScore_ = 0;
  bool isMeRed_ = false;
  int64_t shownSilver_ = 0, shownGold_ = 0;  // in the corner
  bool isSettled_ = false;
  bool isCoinsAnimAlreadyShow = false, isPlayerInfoAlreadyShow = false;
  int i_countFinishExperience = 0;
  SequenceHandle experienceSound_;
};

}  // namespace soccer
