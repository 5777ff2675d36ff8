#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/math/math.h"

namespace engine {

// Physical keys, named after a US keyboard. The numbers are stored in saved bindings.
// clang-format off
ENGINE_ENUM(Key, None = 0, Backspace = 8, Tab = 9, Return = 13, Pause = 19, Escape = 27, Space = 32,
    Quote = 39, Comma = 44, Minus, Period, Slash,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Semicolon = 59, Equals = 61, LeftBracket = 91, Backslash, RightBracket, BackQuote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    CapsLock = 301, RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt);
// clang-format on

// The triggers count as buttons past half their travel.
ENGINE_ENUM(PadButton, kSouth, kEast, kWest, kNorth, kBack, kStart, kLeftStick, kRightStick,
            kLeftShoulder, kRightShoulder, kUp, kDown, kLeft, kRight, kLeftTrigger, kRightTrigger);
// Sticks run from -1 to 1, right and up positive; triggers from 0 to 1.
ENGINE_ENUM(PadAxis, kLeftX, kLeftY, kRightX, kRightY, kLeftTrigger, kRightTrigger);
enum class MouseButton { kLeft, kRight, kMiddle };
enum class InputDevice { kKeyboard, kMouse, kPad, kTouch };

struct Touch {
  enum class Phase { kBegan, kMoved, kStationary, kEnded };
  int id = 0;
  Phase phase = Phase::kBegan;
  Vec2 position;
  Vec2 delta;
};

// The devices' state, which answers the same all through a frame. Positions are window pixels from
// the bottom left. All pads act as one.
class Input {
 public:
  Input();
  static Input& Instance();

  bool Held(Key key) const { return keys_[Index(key)].held; }
  // Only in the frame in which it went down, or up.
  bool Pressed(Key key) const { return keys_[Index(key)].Pressed(); }
  bool Released(Key key) const { return keys_[Index(key)].Released(); }
  // The keys that went down in this frame.
  const std::vector<Key>& PressedKeys() const { return pressed_keys_; }
  // Pressed, or repeating as the system repeats a held key; for text editing.
  bool Typed(Key key) const;
  // Any key, pad button or mouse button.
  bool AnyPressed() const { return any_pressed_; }
  // Text entered in this frame, and what an input method is still composing.
  const std::string& TypedText() const { return typed_text_; }
  const std::string& Composition() const { return composition_; }

  bool Held(PadButton button) const { return pad_[static_cast<int>(button)].held; }
  bool Pressed(PadButton button) const { return pad_[static_cast<int>(button)].Pressed(); }
  bool Released(PadButton button) const { return pad_[static_cast<int>(button)].Released(); }
  // Zero inside the dead zone.
  float Axis(PadAxis axis) const;
  const std::vector<std::string>& PadNames() const { return pad_names_; }
  bool PadConnected() const { return !pad_names_.empty(); }
  Event<> pad_connected;
  Event<> pad_disconnected;

  // Menu directions, from -1 to 1: the arrows, WASD, the direction pad and the left stick.
  float Horizontal() const;
  float Vertical() const;

  // The first finger also acts as the left button, and moves the pointer.
  bool Held(MouseButton button) const { return mouse_[static_cast<int>(button)].held; }
  bool Pressed(MouseButton button) const { return mouse_[static_cast<int>(button)].Pressed(); }
  bool Released(MouseButton button) const { return mouse_[static_cast<int>(button)].Released(); }
  Vec2 PointerPosition() const { return pointer_; }
  Vec2 PointerDelta() const { return pointer_delta_; }
  // Wheel notches in this frame, up positive.
  Vec2 Scroll() const { return scroll_; }
  // A lifted finger is listed for one more frame, as ended.
  const std::vector<Touch>& Touches() const { return touches_; }
  // Whether a finger, not a mouse, last drove the pointer.
  bool PointerIsTouch() const { return pointer_is_touch_; }
  // What the user touched last, for showing the right hints.
  InputDevice LastDevice() const { return last_device_; }

  // While a text field is being edited the host turns the system's text entry on.
  bool TextEntryActive() const { return text_entry_active_; }
  void SetTextEntryActive(bool active) { text_entry_active_ = active; }

  // The host and tests feed events in here. They show from the next frame on, in order; a press and
  // release of one control inside one frame is spread over two.
  void FeedKey(Key key, bool down);
  void FeedKeyRepeat(Key key);
  void FeedText(std::string text);
  void FeedComposition(std::string text);
  void FeedPadConnection(std::string name, bool connected);
  void FeedPadButton(PadButton button, bool down);
  void FeedPadAxis(PadAxis axis, float value);
  void FeedPointerMove(Vec2 position);
  void FeedMouseButton(MouseButton button, bool down);
  void FeedScroll(Vec2 notches);
  // Down again while the finger is down is a move.
  void FeedTouch(int id, Vec2 position, bool down);
  // Lets go of everything, as when the window loses the focus.
  void FeedReleaseAll();

 private:
  struct Switch {
    bool held = false;
    bool was_held = false;
    bool Pressed() const { return held && !was_held; }
    bool Released() const { return !held && was_held; }
  };
  static constexpr int kKeyCount = 320;

  static int Index(Key key) {
    const int code = static_cast<int>(key);
    return code >= 0 && code < kKeyCount ? code : 0;
  }
  void BeginFrame();
  bool Flip(Switch& control, bool down, InputDevice device);
  bool ApplyTouch(int id, Vec2 position, bool down);
  void ReleasePad();

  // Each returns false when it has to wait for the next frame.
  std::deque<std::function<bool()>> queue_;
  std::array<Switch, kKeyCount> keys_;
  std::array<Switch, 16> pad_;
  std::array<Switch, 3> mouse_;
  std::array<float, 6> axes_{};
  std::vector<Key> pressed_keys_;
  std::vector<Key> repeated_keys_;
  std::vector<std::string> pad_names_;
  std::vector<Touch> touches_;
  std::string typed_text_;
  std::string composition_;
  Vec2 pointer_{-1, -1};
  Vec2 pointer_delta_;
  Vec2 scroll_;
  int pointer_finger_ = -1;
  InputDevice last_device_ = InputDevice::kKeyboard;
  bool changed_ = false;
  bool any_pressed_ = false;
  bool pointer_is_touch_ = false;
  bool text_entry_active_ = false;
};

}  // namespace engine
