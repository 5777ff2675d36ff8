#pragma once

#include "ui/toolkit/ui_words.h"

namespace soccer {

// One participant on the line-up page. In a room of the game server the user's own row counts down
// the time that he has to get ready.
class ElementPlayerReadyInfoItem : public Component {
 public:
  // The participant has left: the row is free, and not ready.
  void Exist();
  void SetTeamAbility(int ability);
  // Not ready; the countdown, if it ran, stops.
  void WaittingForReady(const std::string& name);
  void Ready();
  // On the user's own row while he is not ready: starts the countdown from the full time, unless it
  // runs already; or stops it.
  void SetCountingDown(bool counting);
  // Empty for a free row.
  const std::string& getNickName() const { return name_; }
  void setIsReady(bool ready);
  void setOnReadyTimeout(Action<const std::string&> action) {
    readyTimeoutAction = std::move(action);
  }

  void DescribeFields(FieldList& fields) override;
  void OnUpdate() override;

  Ref<Text> text_name, text_currentState, text_countTime, textTeamAbility;
  Ref<Object> goReadyMark, goVacant;
  float f_startWaittingTime = -1;  // real seconds; -1 while no countdown runs
  int timeLeft = 0;
  bool isReady = false;
  Action<const std::string&> readyTimeoutAction;

 private:
  void SetName(std::string name);
  void StopCountdown();

  std::string name_;
};

}  // namespace soccer
