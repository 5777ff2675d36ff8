#pragma once

#include "foundation/vocabulary.h"

namespace soccer {

ENGINE_ENUM(EnumGamePad, steam, playstation, xbox, Nintendoswitch);

// The pad's numbered actions, as saved bindings hold them.
namespace PadAction {
inline constexpr int kSouth = 0;  // confirm
inline constexpr int kEast = 1;   // cancel
inline constexpr int kWest = 2;
inline constexpr int kNorth = 3;
inline constexpr int kStickX = 4;
inline constexpr int kStickY = 5;
inline constexpr int kLeftShoulder = 7;  // previous page
inline constexpr int kStart = 9;         // pause
inline constexpr int kUp = 14;
inline constexpr int kRight = 15;
inline constexpr int kDown = 16;
inline constexpr int kLeft = 17;
inline constexpr int kRightShoulder = 19;  // next page
inline constexpr int kCount = 20;
}  // namespace PadAction

// The game's one view of the gamepads. Its object tells the windows when a pad comes or goes, and
// hides an idle mouse pointer.
class CrossPlatformJoyStick : public Component {
 public:
  static CrossPlatformJoyStick& Instance();

  // False, or zero, for an action that has no control.
  static bool GetButtonDown(int actionId);
  static bool GetButtonStay(int actionId);
  static bool GetButtonUp(int actionId);
  static float GetStickAxis(int actionId);

  static bool GetButtonDownSure() { return GetButtonDown(PadAction::kSouth); }
  static bool GetButtonDownCancel() { return GetButtonDown(PadAction::kEast); }
  static bool GetButtonDownPause() { return GetButtonDown(PadAction::kStart); }
  static bool GetButtonDownPrePage() { return GetButtonDown(PadAction::kLeftShoulder); }
  static bool GetButtonStayPrePage() { return GetButtonStay(PadAction::kLeftShoulder); }
  static bool GetButtonDownNextPage() { return GetButtonDown(PadAction::kRightShoulder); }
  static bool GetButtonStayNextPage() { return GetButtonStay(PadAction::kRightShoulder); }

  static int GetJoystickCount();
  // The translated "no controller" when there is none at that index.
  static std::string GetControllerName(int index);
  // Of the first pad.
  static EnumGamePad GetGamePadType();
  // Despite its name, true shows the pointer.
  static void SetIsHideMouseCursor(bool visible);
  // Logs the control behind an action while it is in use.
  static void ActivateElements(int actionId);

  void OnCreate() override;
  void OnLateUpdate() override;

  Vec2 vec2currentMousePos{0};
  float f_lastShowMouseTime = 0;

 private:
  void OnConnected();
  void OnDisconnected();

  bool warning_ = false;
};

}  // namespace soccer
