#pragma once

#include "foundation/vocabulary.h"

#include "ui/toolkit/controls/input_button_state.h"

namespace soccer {

enum class InputButtonMultiClickState {
  None = 0,
  singleClick = 1,
  doubleClick = 2,
  tripleClick = 3
};

// Button ids, the same on every panel. Each is named for what it does in attack.
inline constexpr int kButtonSprint = 0;
inline constexpr int kButtonPass = 1;       // defending: charge
inline constexpr int kButtonShoot = 2;      // defending: tackle, or save a free kick
inline constexpr int kButtonJump = 3;       // defending: switch player
inline constexpr int kButtonPowerShot = 4;  // only while it is charged
inline constexpr int kFirstPropButton = 5;  // the others follow in the order of the prop list

// One horizontal bit and one vertical bit. Mixes of a full and a slight push have no name.
enum class InputLeftStickState {
  NONE = 3,
  LEFT = 6,
  RIGHT = 10,
  UP = 17,
  DOWN = 33,
  LEFTUP = 20,
  LEFTDOWN = 36,
  RIGHTUP = 24,
  RIGHTDOWN = 40,
  LESSLEFT = 66,
  LESSRIGHT = 130,
  LESSUP = 257,
  LESSDOWN = 513,
  LESSLEFTUP = 320,
  LESSLEFTDOWN = 576,
  LESSRIGHTUP = 384,
  LESSRIGHTDOWN = 640,
};

struct InfoForMultyClick {
  int preClickAmount = 0;
  float f_lastKeyDownTime = 0;
  float f_lastKeyUpTime = 0;
  InputButtonMultiClickState multiClickState = InputButtonMultiClickState::None;
};

// The dribble's memory for damping quick changes of direction.
struct JoystickDirection {
  float f_lastTime = 0;
  Vec3 vec3_newDirection{};
  Vec3 vec3_oldDirection{};
};

}  // namespace soccer
