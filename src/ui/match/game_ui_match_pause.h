#pragma once

#include "ui/match/match_summary_page.h"

namespace soccer {

// The pause screen. Offline the match stands still behind it; online it runs on. Its parameter is
// a `WindowArgs` of the two scores, names and badges, each blue first.
class GameUIMatchPause : public MatchSummaryPage {
 public:
  void Continue();
  // Asks first when there is a score to lose.
  void AskToQuit();
  void PlayVideo();

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void InitWindow(const WindowArg& param) override;
  void OnEscape() override { Continue(); }
  void OnClickQE() override;
  void OnSelect() override;

  Ref<Button> buttonContinue, buttonQuit, buttonSetting;
  // "Paused" offline; online the match goes on behind the page.
  Ref<Text> textTitle;

 private:
  void Quit();
  void HighlightQuit();

  Ref<Image> scrim_;
  int openingFrame_ = 0;
  bool isLeaving_ = false;
};

}  // namespace soccer
