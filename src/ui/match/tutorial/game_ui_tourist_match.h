#pragma once

#include "foundation/windows/wnd_base.h"
#include "ui/toolkit/ui_words.h"

namespace soccer {

class ZOR_ActorControllerEX;
enum class ENUM_TEAM_STATE : int;

// clang-format off
// A tip. Its name is the key of its text.
ENGINE_ENUM(DescriptionKey,
  开球引导,  // kick-off
  短传引导,  // short pass
  长传引导,  // long pass
  加速引导,  // sprint
  带球跳引导,  // jump with the ball
  射门引导,  // shot
  切换引导,  // switch player
  冲撞引导,  // shoulder charge
  铲球引导,  // tackle
  界外球引导,  // throw-in
  长角球引导,  // long corner
  短角球引导,  // short corner
  长球门球引导,  // long goal kick
  长守门员手抛球引导,  // keeper's long throw
  短守门员手抛球引导,  // keeper's short throw
  短直传引导,  // short through pass
  长直传引导  // long through pass
);
// clang-format on

// One row of the tip panel.
class GameTouristElement : public Component {
 public:
  void UpdateTourist(DescriptionKey tip, bool isFinish);
  // Pops the check mark in, if the row shows that tip and has none yet.
  void Tick(DescriptionKey tip);

  void DescribeFields(FieldList& fields) override;

  Ref<Object> go_check;
  Ref<Text> textDescription;

 private:
  std::optional<DescriptionKey> tip_;
};

// Two tips for the situation that the user's team is in, ticked off as he follows them.
class GameUITouristMatch : public WndBase {
 public:
  using Tips = std::vector<DescriptionKey>;

  void CloseWindow();

  void DescribeFields(FieldList& fields) override;
  void InitWindow(const WindowArg& param) override;
  WindowArg OnWindowMessage(WndMessaeID id, const WindowArgs& args) override;
  void OnEscape() override {}

  Tips arrayForKickOff, arrayForOffence, arrayForDefence, arrayForThrowIn, arrayForCornerKick;
  Tips arrayForGoalKick, arrayForGoalPassFromHands;
  std::vector<Ref<GameTouristElement>> elementstourist;
  Ref<Button> button_closeTourist;

 private:
  const Tips& TipsFor(ENUM_TEAM_STATE situation) const;
  Tips Choose(const Tips& tips) const;
  void OnPass(int passType, Ref<ZOR_ActorControllerEX> passer);
  // Whether that ticked the tip.
  bool Follow(DescriptionKey tip, Ref<ZOR_ActorControllerEX> player);
  Sequence Refresh(Tips tips);
  Sequence TickOff(DescriptionKey tip);
  Sequence WaitForReader();

  Tips shown_, finished_;
  float f_lastUpdateTime = 0;  // game time
};

}  // namespace soccer
