/*
 * Moves one seat of the line-up page between free, waiting and ready, and runs the clock of a
 * waiting one. The page seats a name first and asks for the countdown afterwards, because seating
 * stops the clock. `OnUpdate` idles while the start time is -1, and reports expiry through
 * `readyTimeoutAction`.
 */
#include "ui/lobby/lineup/ready_row.h"

#include "gamedata/const_value.h"
#include "gamedata/user_global_info.h"
#include "match/match_manager.h"
#include "net/global_game_manager.h"
#include "ui/team/cards/player_card.h"
#include "ui/toolkit/ui.h"

namespace soccer {

ENGINE_COMPONENT(ElementPlayerReadyInfoItem);

void ElementPlayerReadyInfoItem::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, text_name, text_currentState, text_countTime, textTeamAbility, goReadyMark,
                goVacant);
}

void ElementPlayerReadyInfoItem::SetName(std::string name) {
  name_ = std::move(name);
  text_name->SetLiteral(name_);
  goVacant->SetActive(name_.empty());
}

void ElementPlayerReadyInfoItem::setIsReady(bool ready) {
  isReady = ready;
  goReadyMark->SetActive(ready);
}

void ElementPlayerReadyInfoItem::StopCountdown() {
  f_startWaittingTime = -1;
  text_countTime->SetText("");
  SetShown(text_countTime, false);
}

void ElementPlayerReadyInfoItem::Exist() {
  // The page finds a place for a newcomer by looking for a row with an empty name.
  SetName("");
  setIsReady(false);
  StopCountdown();
  textTeamAbility->SetText("");
  SetShown(text_currentState, false);
}

void ElementPlayerReadyInfoItem::SetTeamAbility(int ability) {
  ShowRating(*textTeamAbility, ability);
}

void ElementPlayerReadyInfoItem::WaittingForReady(const std::string& name) {
  SetName(name);
  setIsReady(false);
  StopCountdown();
  SetShown(text_currentState, MatchManager::IsOnlineGame());
}

void ElementPlayerReadyInfoItem::SetCountingDown(bool counting) {
  if (!counting) return StopCountdown();
  // The page asks again as people come and go, so a running clock must keep its start.
  if (isReady || f_startWaittingTime != -1 || name_ != UserGlobalInfo::Instance().str_myNick)
    return;
  f_startWaittingTime = Time().SinceStartup();
}

void ElementPlayerReadyInfoItem::Ready() {
  setIsReady(true);
  StopCountdown();
  SetShown(text_currentState, false);
}

void ElementPlayerReadyInfoItem::OnUpdate() {
  constexpr int kFramesBetweenTicks = 20;
  if (f_startWaittingTime == -1 || Time().Frame() % kFramesBetweenTicks != 0) return;
  const Ref<NetWorkBase> network = GlobalGameManager::Instance().NetForGame;
  // The clock may have been started in other kinds of match too; there it stays hidden and cannot
  // run out.
  if (!MatchManager::IsOnlineGame() || !network ||
      network->NetWorkType != Enum_NetWorkType::Realtime)
    return;

  const float waited = std::max(0.f, Time().SinceStartup() - f_startWaittingTime);
  // With 30 seconds allowed and 12 waited, 18 are left.
  timeLeft = ToInt(static_cast<float>(ConstValue::Instance().i_allowReadyTime) - waited);
  SetShown(text_countTime, true);
  text_countTime->SetText(std::to_string(timeLeft));
  if (timeLeft > 0) return;
  // Cleared before the call, or the next tick would report the same expiry again.
  f_startWaittingTime = -1;
  Call(readyTimeoutAction, name_);
}

}  // namespace soccer
