/*
 * Shows tips for the current match situation and ticks them off as the user's team follows them. A
 * window message with the team's state makes Refresh choose and show tips, while the match's pass
 * and action events reach Follow, which records a shown tip as finished and starts TickOff. Both
 * sequences first go through WaitForReader, which spaces out quick changes. Two lists link these
 * paths: Follow accepts just the tips in shown_, and Choose prefers those not yet in finished_.
 */
#include "ui/match/tutorial/game_ui_tourist_match.h"

#include <algorithm>

#include "actors/actor_controller_ex.h"
#include "ai/team_state.h"
#include "match/match_manager.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr size_t kRows = 2;

bool Has(const GameUITouristMatch::Tips& tips, DescriptionKey tip) {
  return std::ranges::find(tips, tip) != tips.end();
}

}  // namespace

ENGINE_COMPONENT(GameTouristElement);
ENGINE_COMPONENT(GameUITouristMatch);

void GameTouristElement::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, go_check, textDescription);
}

void GameTouristElement::UpdateTourist(DescriptionKey tip, bool isFinish) {
  tip_ = tip;
  textDescription->SetKey(EnumName(tip));
  go_check->SetActive(isFinish);
}

void GameTouristElement::Tick(DescriptionKey tip) {
  // Before the first UpdateTourist tip_ is empty and matches nothing; a check that is already on
  // doesn't pop again.
  if (tip_ != tip || go_check->Active()) return;
  go_check->SetActive(true);
  // The two yoyo loops scale it up to 1.5 and back, 0.15 s each way, and the sound follows at the
  // end.
  engine::TweenScale(go_check, Vec3(1.5f), 0.15f).SetLoops(2, LoopMode::kYoyo).OnComplete([] {
    PlayUiSound(ENUM_AUDIO_KEY::tutorialSuccess);
  });
}

void GameUITouristMatch::DescribeFields(FieldList& fields) {
  WndBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, arrayForKickOff, arrayForOffence, arrayForDefence, arrayForThrowIn,
                arrayForCornerKick, arrayForGoalKick, arrayForGoalPassFromHands, elementstourist,
                button_closeTourist);
}

void GameUITouristMatch::InitWindow(const WindowArg&) {
  button_closeTourist->on_click.Set(this, [this] { CloseWindow(); });
  MatchManager& match = MatchManager::Instance();
  match.SetPassEvent(Bound(this, [this](protobuf::Enum_PassType type, MatchManager::PlayerRef by) {
    OnPass(type, by);
  }));

  using enum DescriptionKey;
  const std::pair<MatchManager::PlayerCallback*, DescriptionKey> kLessons[] = {
      {&match.OnShootEvent, 射门引导},          {&match.OnPunchEvent, 冲撞引导},
      {&match.OnTackleEvent, 铲球引导},         {&match.OnSpintEvent, 加速引导},
      {&match.OnJumpWithBallEvent, 带球跳引导}, {&match.OnSwitchEvent, 切换引导}};
  // Each handler copies its tip, because the table is gone once this method returns.
  for (const auto& lesson : kLessons) {
    *lesson.first = Bound(this, [this, tip = lesson.second](MatchManager::PlayerRef by) {
      if (!Has(finished_, tip)) Follow(tip, by);
    });
  }
}

WindowArg GameUITouristMatch::OnWindowMessage(WndMessaeID id, const WindowArgs& args) {
  if (id == WndMessaeID::UIMatch_隐藏) UnActiveAnimRoot();
  if (id == WndMessaeID::UIMatch_显示) ActiveAnimRoot();
  if (id == WndMessaeID::UITutorialMatch_关闭) CloseWindow();
  if (id == WndMessaeID::UITutorialMatch_更改比赛引导事件) {
    Start(Refresh(TipsFor(args.Get<ENUM_TEAM_STATE>(0))));
  }
  return {};
}

void GameUITouristMatch::CloseWindow() {
  // The match's events hold handlers bound to this window, so they are cleared before it goes; the
  // match itself may be gone already.
  if (const Ref<MatchManager> match = MatchManager::Existing()) match->CleanAllTutorialEvent();
  DestoryItSelfNow();
  VormDebug::Log("CloseWindow");
}

const GameUITouristMatch::Tips& GameUITouristMatch::TipsFor(ENUM_TEAM_STATE situation) const {
  switch (situation) {
    case ENUM_TEAM_STATE::KICK_OFF:
      return arrayForKickOff;
    case ENUM_TEAM_STATE::OFFENCE:
      return arrayForOffence;
    case ENUM_TEAM_STATE::OFFENCE_GOAL_KICK:
      return arrayForGoalKick;
    case ENUM_TEAM_STATE::OFFENCE_THROW_IN:
      return arrayForThrowIn;
    case ENUM_TEAM_STATE::OFFENCE_CORNER_KICK:
      return arrayForCornerKick;
    case ENUM_TEAM_STATE::本方守门员手抛球:
      return arrayForGoalPassFromHands;
    default:
      // A state without its own list gets the defence tips.
      return arrayForDefence;
  }
}

// What is left to learn comes first; with nothing left, reminders at random.
GameUITouristMatch::Tips GameUITouristMatch::Choose(const Tips& tips) const {
  Tips chosen;
  const auto take = [&chosen](DescriptionKey tip) {
    if (chosen.size() < kRows && !Has(chosen, tip)) chosen.push_back(tip);
  };
  for (const DescriptionKey tip : tips) {
    if (!Has(finished_, tip)) take(tip);
  }
  if (chosen.empty() && !tips.empty()) {
    // Two draws, the second nudged to the next tip when it repeats the first; the list's
    // order fills in whatever the draws left.
    const int count = static_cast<int>(tips.size());
    const int first = DecorRandom().Range(0, count);
    take(tips[first]);
    if (count > 1) {
      int second = DecorRandom().Range(0, count);
      // With 4 tips, draws of 1 and 1 give tips 1 and 2; draws of 3 and 3 give tip 3 alone, and
      // tip 0 joins it below.
      if (second == first && first < count - 1) second = first + 1;
      take(tips[second]);
    }
  }
  // Fills the rows still free, with finished tips if need be; take skips repeats and stops at
  // kRows.
  std::ranges::for_each(tips, take);
  return chosen;
}

Sequence GameUITouristMatch::WaitForReader() {
  // After a change at 10.0 s, one asked for at 10.2 s waits until about 11.2 s.
  if (Time().Now() - f_lastUpdateTime < 0.3f) co_await Seconds(1);
  f_lastUpdateTime = Time().Now();
}

Sequence GameUITouristMatch::Refresh(Tips tips) {
  auto read = WaitForReader();
  co_await read;
  // Chosen after the wait, so that tips finished meanwhile count; until then Follow still judges
  // by the old rows.
  shown_ = Choose(tips);
  for (size_t row = 0; row < elementstourist.size(); ++row) {
    SetShown(elementstourist[row], row < shown_.size());
    if (row >= shown_.size()) continue;
    elementstourist[row]->UpdateTourist(shown_[row], Has(finished_, shown_[row]));
    VormDebug::Log("{}", elementstourist[row]->textDescription->GetText());
  }
}

Sequence GameUITouristMatch::TickOff(DescriptionKey tip) {
  auto read = WaitForReader();
  co_await read;
  // The rows may have changed during the wait, so each checks the tip against its own.
  for (const Ref<GameTouristElement>& row : elementstourist) row->Tick(tip);
}

void GameUITouristMatch::OnPass(int passType, Ref<ZOR_ActorControllerEX> passer) {
  using enum DescriptionKey;
  // The first that is showing is ticked.
  static constexpr std::pair<protobuf::Enum_PassType, DescriptionKey> kTips[] = {
      {protobuf::PASS_TYPE_SHORT_PASS, 开球引导},
      {protobuf::PASS_TYPE_SHORT_PASS, 短传引导},
      {protobuf::PASS_TYPE_THROUGH_SHORT_PASS, 短直传引导},
      {protobuf::PASS_TYPE_LONG_PASS, 长传引导},
      {protobuf::PASS_TYPE_CORNERKICK_SHORT_PASS, 短角球引导},
      {protobuf::PASS_TYPE_CORNERKICK_LONG_PASS, 长角球引导},
      {protobuf::PASS_TYPE_THROUGH_LONG_PASS, 长直传引导},
      {protobuf::PASS_TYPE_GOALKEEPER_GOALKICK_LONG_PASS, 长球门球引导},
      {protobuf::PASS_TYPE_THROW_SHORT_PASS, 界外球引导}};
  // A short pass has two entries: it ticks the kick-off tip if that is showing, or else the
  // short-pass one.
  for (const auto& [type, tip] : kTips) {
    if (type == passType && Follow(tip, passer)) return;
  }
}

bool GameUITouristMatch::Follow(DescriptionKey tip, Ref<ZOR_ActorControllerEX> player) {
  if (player->isRedTeam != MatchManager::Instance().IsMeRedTeam || !Has(shown_, tip)) return false;
  // Recorded at once, not after TickOff's wait, so that a Refresh in between already counts it as
  // finished.
  if (!Has(finished_, tip)) finished_.push_back(tip);
  Start(TickOff(tip));
  return true;
}

}  // namespace soccer
