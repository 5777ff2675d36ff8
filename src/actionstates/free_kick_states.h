#pragma once

#include <vector>

#include "actionstates/action_base.h"
#include "match/tools/geometry.h"
#include "proto/enums.pb.h"

namespace engine {
class LineRenderer;
}

namespace soccer {

// Shuffles sideways into his place. "Direction" is -1 to his left, 1 to his right and 0 once there.
class Anim_MoveFreeKickWall : public ZOR_ActionBase {
 protected:
  void OnMove(const StateInfo& state) override;
};

// The taker. The user shoots by drawing a stroke: its end aims, its pace gives the speed and its
// bulge the curve.
class Anim_FreeKickIdle : public Anim_MoveFreeKickWall {
 public:
  Color painterColor{0, 0, 0, 1};

 protected:
  void Enter(const StateInfo& state) override;
  void OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) override;

 private:
  void ExtendStroke();
  // Ends the stroke, and shoots unless it says nothing. The user may then draw another.
  void CheckSendMessage();
  // Time is up: a weak shot at the middle of the goal.
  void CountDownShoot();
  void Shoot(Vec3 target, float curveRadius, protobuf::Enum_CurveBallType curve, float speed);

  std::vector<SwapPointInfo> listPoints;
  Ref<engine::LineRenderer> currentLineRenderer;
  float strokeDeadline = 0;  // game time
  float countDownTime = 0;   // match time
  bool isFinishDrawLine = false;
};

}  // namespace soccer
