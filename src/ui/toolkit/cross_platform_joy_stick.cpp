/*
 * Translates action ids into queries to the engine's input and looks after the pad and the
 * pointer. Button queries go through ButtonOf, and GetStickAxis treats buttons as an axis of 0 or
 * 1. OnCreate registers the single instance and subscribes to pad events, which refresh the icons
 * in all windows. Losing a pad also opens a warning that may freeze the game until it is closed.
 * OnLateUpdate hides an idle pointer if the preference asks for it.
 */
#include "ui/toolkit/cross_platform_joy_stick.h"

#include "engine/input/input.h"
#include "engine/platform/machine.h"
#include "engine/scene/scene.h"
#include "foundation/game_preferences.h"
#include "ui/toolkit/toolkit_hooks.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using engine::Input;
using engine::PadButton;

constexpr char kNoPadKey[] = "未检测到手柄连接";
constexpr float kPointerIdleSeconds = 3;

// Stick ids are not in the table and give nothing, so the button queries answer false for them, as
// for unknown ids.
std::optional<PadButton> ButtonOf(int action) {
  static constexpr std::pair<int, PadButton> kButtons[] = {
      {PadAction::kSouth, PadButton::kSouth},
      {PadAction::kEast, PadButton::kEast},
      {PadAction::kWest, PadButton::kWest},
      {PadAction::kNorth, PadButton::kNorth},
      {PadAction::kLeftShoulder, PadButton::kLeftShoulder},
      {PadAction::kRightShoulder, PadButton::kRightShoulder},
      {PadAction::kStart, PadButton::kStart},
      {PadAction::kUp, PadButton::kUp},
      {PadAction::kRight, PadButton::kRight},
      {PadAction::kDown, PadButton::kDown},
      {PadAction::kLeft, PadButton::kLeft}};
  for (const auto& [id, button] : kButtons) {
    if (id == action) return button;
  }
  return std::nullopt;
}

void RefreshIcons() {
  ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_刷新切换键盘或者手柄图标);
}

}  // namespace

ENGINE_COMPONENT(CrossPlatformJoyStick);

CrossPlatformJoyStick& CrossPlatformJoyStick::Instance() {
  return engine::SingleComponent<CrossPlatformJoyStick>("CrossPlatformJoyStick");
}

bool CrossPlatformJoyStick::GetButtonDown(int actionId) {
  const auto button = ButtonOf(actionId);
  return button && Input::Instance().Pressed(*button);
}

bool CrossPlatformJoyStick::GetButtonStay(int actionId) {
  const auto button = ButtonOf(actionId);
  return button && Input::Instance().Held(*button);
}

bool CrossPlatformJoyStick::GetButtonUp(int actionId) {
  const auto button = ButtonOf(actionId);
  return button && Input::Instance().Released(*button);
}

float CrossPlatformJoyStick::GetStickAxis(int actionId) {
  // The sticks are tested first, as ButtonOf does not know them. Any other id reads as 1 while
  // held and 0 otherwise.
  if (actionId == PadAction::kStickX) return Input::Instance().Axis(engine::PadAxis::kLeftX);
  if (actionId == PadAction::kStickY) return Input::Instance().Axis(engine::PadAxis::kLeftY);
  return GetButtonStay(actionId) ? 1 : 0;
}

int CrossPlatformJoyStick::GetJoystickCount() {
  return static_cast<int>(Input::Instance().PadNames().size());
}

std::string CrossPlatformJoyStick::GetControllerName(int index) {
  // An index out of range yields the localized "no pad" text instead of a name, so callers need
  // not check the count first.
  if (index < 0 || index >= GetJoystickCount()) return Localization::GetText(kNoPadKey);
  return Input::Instance().PadNames()[index];
}

// Judges by the first pad only, ignoring case: "PS4 Controller" becomes "ps4 controller" and
// matches "ps4". No pad and an unrecognised name both give steam.
EnumGamePad CrossPlatformJoyStick::GetGamePadType() {
  if (GetJoystickCount() == 0) return EnumGamePad::steam;
  const std::string name = engine::ToLower(GetControllerName(0));
  if (engine::Contains(name, "xbox")) return EnumGamePad::xbox;
  // The system names Sony's pads after their console.
  for (const char* word : {"sony", "ps3", "ps4", "ps5"}) {
    if (engine::Contains(name, word)) return EnumGamePad::playstation;
  }
  return engine::Contains(name, "switch") ? EnumGamePad::Nintendoswitch : EnumGamePad::steam;
}

// Passing true shows the pointer and false hides it.
void CrossPlatformJoyStick::SetIsHideMouseCursor(bool visible) {
  engine::Machine::Current().pointer_visible = visible;
}

void CrossPlatformJoyStick::ActivateElements(int actionId) {
  const float value = GetStickAxis(actionId);
  // Logs only while the action is in use; an idle button or a centred stick leaves no line.
  if (value == 0) return;
  if (const auto button = ButtonOf(actionId)) {
    VormDebug::Log("{}  {}actionId{}", GetControllerName(0), EnumName(*button), actionId);
  } else {
    VormDebug::Log("{}  {}axisValue{}  actionId{}", GetControllerName(0),
                   actionId - PadAction::kStickX, value, actionId);
  }
}

void CrossPlatformJoyStick::OnCreate() {
  // Filling the slot makes Instance() find this component, and keeping the object across scenes
  // keeps its pad subscriptions alive.
  engine::InstanceSlot<CrossPlatformJoyStick>() = this;
  GetObject().KeepAcrossScenes();
  Input::Instance().pad_connected.Add(this, &CrossPlatformJoyStick::OnConnected);
  Input::Instance().pad_disconnected.Add(this, &CrossPlatformJoyStick::OnDisconnected);
}

void CrossPlatformJoyStick::OnConnected() {
  // Takes the last pad in the list as the new one.
  VormDebug::Log("手柄连接:{} {}", GetControllerName(GetJoystickCount() - 1), GetJoystickCount());
  RefreshIcons();
}

void CrossPlatformJoyStick::OnDisconnected() {
  VormDebug::Log("手柄断开连接:{}", GetJoystickCount());
  // One warning at a time: a further loss while the box is open only logs and refreshes the icons.
  // A second freeze would read the scale as zero.
  if (!std::exchange(warning_, true)) {
    // An opponent's clock does not stop for us, and a game that was paused stays so.
    const auto& is_online = ToolkitHooks::Instance().is_online_match;
    const float scale = Time().Scale();
    const bool freezes = scale > 0 && !(is_online && is_online());
    if (freezes) Time().SetScale(0);
    // The old scale is captured by value and comes back on closing, so a game running at 0.5 goes
    // to 0 and returns to 0.5. If nothing was frozen, closing leaves the time scale alone.
    MessageBox::ShowMessageBox(kNoPadKey, 1)->on_close.Add(this, [this, freezes, scale] {
      warning_ = false;
      if (freezes) Time().SetScale(scale);
    });
  }
  RefreshIcons();
}

void CrossPlatformJoyStick::OnLateUpdate() {
  if (!GamePreferences::Instance().isAutoHideMouse) return;
  const Vec2 position = Input::Instance().PointerPosition();
  // The exchange stores the new position and hands back the last one for the comparison.
  const bool moved = std::exchange(vec2currentMousePos, position) != position;
  // Unscaled, so the idle time also runs while the warning has frozen the game.
  f_lastShowMouseTime = moved ? 0 : f_lastShowMouseTime + Time().UnscaledDelta();
  // Movement shows the pointer at once, and three seconds of rest hide it. In between its state is
  // left as it is.
  if (moved || f_lastShowMouseTime >= kPointerIdleSeconds) SetIsHideMouseCursor(moved);
}

}  // namespace soccer
