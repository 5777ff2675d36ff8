/*
 * Turns a stream of device events into a state that holds still for a frame. The Feed methods
 * queue closures, and BeginFrame, registered as an input step, ages the old state and runs them in
 * order until one returns false. That one and those behind it wait for the next frame, so order is
 * kept across all devices. Nothing here takes a lock, so feeding and reading belong on the
 * runtime's thread.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {
namespace {

constexpr float kDeadZone = 0.2f;
// Also how far an axis must move to make the pad the last used device, so a slightly drifting
// stick does not.
constexpr float kHalfTravel = 0.5f;

float Strongest(std::initializer_list<float> values) {
  // Compares by size but returns the signed value: -0.8 beats 0.5. On a tie the earlier one in the
  // list wins.
  return std::ranges::max(values, {}, [](float value) { return std::abs(value); });
}

}  // namespace

Input::Input() {
  // The runtime clears its steps before it destroys instances, so the pointer held here stays
  // valid for an Input made through Instance.
  Runtime::Current().AddStep(Phase::kInput, [this] { BeginFrame(); });
}

Input& Input::Instance() { return Single<Input>(); }

bool Input::Typed(Key key) const {
  return Pressed(key) || std::ranges::find(repeated_keys_, key) != repeated_keys_.end();
}

float Input::Axis(PadAxis axis) const {
  // The two axes of a stick are neighbours in the enum, so flipping the lowest bit finds the
  // partner: 0 with 1, 2 with 3. With x at 0.15 and y at 0.3 the length is about 0.34, so x is
  // reported as 0.15 and not as zero.
  const int index = static_cast<int>(axis);
  // A round dead zone, or a stick held just off an axis would snap onto it.
  const float partner = axis < PadAxis::kLeftTrigger ? axes_[index ^ 1] : 0;
  return std::hypot(axes_[index], partner) < kDeadZone ? 0 : axes_[index];
}

float Input::Horizontal() const {
  // Opposite keys cancel out. During text entry the letters give no direction, while the arrows
  // still do.
  return Strongest({static_cast<float>(Held(Key::RightArrow) - Held(Key::LeftArrow)),
                    static_cast<float>(text_entry_active_ ? 0 : Held(Key::D) - Held(Key::A)),
                    static_cast<float>(Held(PadButton::kRight) - Held(PadButton::kLeft)),
                    Axis(PadAxis::kLeftX)});
}

float Input::Vertical() const {
  return Strongest({static_cast<float>(Held(Key::UpArrow) - Held(Key::DownArrow)),
                    static_cast<float>(text_entry_active_ ? 0 : Held(Key::W) - Held(Key::S)),
                    static_cast<float>(Held(PadButton::kUp) - Held(PadButton::kDown)),
                    Axis(PadAxis::kLeftY)});
}

void Input::BeginFrame() {
  // One more pass is needed after the last event, to turn presses into plain holds and clear what
  // lasts a single frame. Later idle frames return here.
  if (!changed_ && queue_.empty()) return;
  changed_ = !queue_.empty();
  for (Switch& key : keys_) key.was_held = key.held;
  for (Switch& button : pad_) button.was_held = button.held;
  for (Switch& button : mouse_) button.was_held = button.held;
  std::erase_if(touches_, [](const Touch& touch) { return touch.phase == Touch::Phase::kEnded; });
  // Leaving out the delta resets it to zero.
  for (Touch& touch : touches_) touch = {touch.id, Touch::Phase::kStationary, touch.position};
  pressed_keys_.clear();
  repeated_keys_.clear();
  typed_text_.clear();
  any_pressed_ = false;
  scroll_ = Vec2(0);

  const Vec2 pointer_before = pointer_;
  // A copy, because a pad's event handlers may feed more.
  while (!queue_.empty() && std::function(queue_.front())()) queue_.pop_front();
  pointer_delta_ = pointer_ - pointer_before;
}

// Returns false, changing nothing, when the control has already flipped in this frame. The event
// then stays at the front of the queue and succeeds once BeginFrame has updated was_held. A down
// and up fed together thus show as a press now and a release in the next frame.
bool Input::Flip(Switch& control, bool down, InputDevice device) {
  if (control.held == down) return true;
  if (control.held != control.was_held) return false;
  control.held = down;
  if (down) {
    any_pressed_ = true;
    last_device_ = device;
  }
  return true;
}

void Input::FeedKey(Key key, bool down) {
  // Index maps codes out of range to 0, the slot of None, so these are dropped too.
  if (Index(key) == 0) return;
  queue_.push_back([=, this] {
    // Read before Flip, which also returns true for a key that is already down; that must not list
    // it again.
    const bool was_held = Held(key);
    if (!Flip(keys_[Index(key)], down, InputDevice::kKeyboard)) return false;
    if (down && !was_held) pressed_keys_.push_back(key);
    return true;
  });
}

void Input::FeedKeyRepeat(Key key) {
  queue_.push_back([=, this] {
    repeated_keys_.push_back(key);
    return true;
  });
}

void Input::FeedText(std::string text) {
  queue_.push_back([=, this] {
    typed_text_ += text;
    composition_.clear();
    return true;
  });
}

void Input::FeedComposition(std::string text) {
  queue_.push_back([=, this] {
    composition_ = text;
    return true;
  });
}

void Input::FeedPadConnection(std::string name, bool connected) {
  queue_.push_back([=, this] {
    if (connected) {
      pad_names_.push_back(name);
      pad_connected();
    } else if (const auto pad = std::ranges::find(pad_names_, name); pad != pad_names_.end()) {
      pad_names_.erase(pad);
      // All pads share one state, so unplugging one also lets go of what is held on another.
      ReleasePad();
      pad_disconnected();
    }
    return true;
  });
}

void Input::ReleasePad() {
  // Leaves was_held alone, so a button held since an earlier frame reads as released in this one.
  for (Switch& button : pad_) button.held = false;
  axes_ = {};
}

void Input::FeedPadButton(PadButton button, bool down) {
  queue_.push_back(
      [=, this] { return Flip(pad_[static_cast<int>(button)], down, InputDevice::kPad); });
}

void Input::FeedPadAxis(PadAxis axis, float value) {
  queue_.push_back([=, this] {
    axes_[static_cast<int>(axis)] = Clamp(value, -1, 1);
    if (std::abs(value) > kHalfTravel) last_device_ = InputDevice::kPad;
    return true;
  });
  // Queued on each trigger move, but Flip ignores an unchanged state: 0.6 followed by 0.7 is one
  // press.
  if (axis == PadAxis::kLeftTrigger) FeedPadButton(PadButton::kLeftTrigger, value > kHalfTravel);
  if (axis == PadAxis::kRightTrigger) FeedPadButton(PadButton::kRightTrigger, value > kHalfTravel);
}

void Input::FeedPointerMove(Vec2 position) {
  queue_.push_back([=, this] {
    // A press or release must be seen where it happened.
    if (mouse_[0].held != mouse_[0].was_held) return false;
    pointer_ = position;
    pointer_is_touch_ = false;
    return true;
  });
}

void Input::FeedMouseButton(MouseButton button, bool down) {
  queue_.push_back(
      [=, this] { return Flip(mouse_[static_cast<int>(button)], down, InputDevice::kMouse); });
}

void Input::FeedScroll(Vec2 notches) {
  queue_.push_back([=, this] {
    scroll_ += notches;
    return true;
  });
}

void Input::FeedTouch(int id, Vec2 position, bool down) {
  queue_.push_back([=, this] { return ApplyTouch(id, position, down); });
}

bool Input::ApplyTouch(int id, Vec2 position, bool down) {
  const auto touch = std::ranges::find(touches_, id, &Touch::id);
  if (touch == touches_.end()) {
    if (!down) return true;
    // A finger takes the pointer only when no touch is listed. If it lifts while others stay down,
    // none of them takes over.
    if (pointer_finger_ < 0 && touches_.empty()) pointer_finger_ = id;
    touches_.push_back({id, Touch::Phase::kBegan, position});
  } else {
    // The start and the end of a touch each get a frame of their own, so later events for that
    // finger wait. Moves within a frame add up: from 10 to 12 to 15 gives a delta of 5.
    if (touch->phase == Touch::Phase::kBegan || touch->phase == Touch::Phase::kEnded) return false;
    *touch = {id, down ? Touch::Phase::kMoved : Touch::Phase::kEnded, position,
              touch->delta + position - touch->position};
  }
  if (id == pointer_finger_) {
    Flip(mouse_[0], down, InputDevice::kTouch);
    pointer_ = position;
    pointer_is_touch_ = true;
    // Any negative value means that no finger drives the pointer.
    if (!down) pointer_finger_ = -1;
  }
  return true;
}

void Input::FeedReleaseAll() {
  queue_.push_back([this] {
    // Bypasses Flip, so even a control that changed in this frame is let go without waiting.
    for (Switch& key : keys_) key.held = false;
    for (Switch& button : mouse_) button.held = false;
    // Marked rather than erased, so readers can see the touch end before the next BeginFrame that
    // does its work removes it.
    for (Touch& touch : touches_) touch.phase = Touch::Phase::kEnded;
    pointer_finger_ = -1;
    ReleasePad();
    return true;
  });
}

}  // namespace engine
