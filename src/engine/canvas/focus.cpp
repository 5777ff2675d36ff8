/*
 * Moves a single selection among the controls on screen by keys and pad. Each Update polls for a
 * direction and then recovers a selection that is missing or out of reach, moves it, goes on to
 * the next text field or submits. What is within reach is worked out anew from the shown graphics
 * whenever it is asked for. Move and Recover both end in Select, which tells the old and the new
 * control, notes the choice in its FocusScope and scrolls it into view.
 */
#include "engine/canvas/focus.h"

#include <algorithm>

#include "engine/canvas/scroll_view.h"
#include "engine/canvas/shown.h"
#include "engine/canvas/text_input.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/scene/fields.h"

namespace engine {

ENGINE_COMPONENT(FocusScope);

namespace {

constexpr float kFirstRepeat = 0.4f;  // seconds
constexpr float kNextRepeat = 0.11f;
constexpr float kDeflection = 0.5f;
// How much worse it is to be off to the side than to be further away.
constexpr float kSidewaysCost = 4;

// Gives 1 for vertical and 0 for horizontal, which serves as an index into a Vec2.
int AxisOf(Direction direction) {
  return direction == Direction::kUp || direction == Direction::kDown;
}

// Each call gathers the whole reachable list again, so it is better not called once per control.
bool WithinReach(const Selectable& control) {
  return std::ranges::count(Focus::Reachable(), Ref<const Selectable>(control)) > 0;
}

std::vector<Ref<Selectable>> Navigable() {
  std::vector<Ref<Selectable>> controls = Focus::Reachable();
  std::erase_if(controls,
                [](const auto& control) { return control->navigation == Navigation::kNone; });
  return controls;
}

// Empty when `to` does not lie in that direction.
std::optional<float> StepCost(const Rect& from, const Rect& to, Direction direction) {
  const int along = AxisOf(direction), across = 1 - along;
  const bool rising = direction == Direction::kUp || direction == Direction::kRight;
  // The gap is negative where the two overlap along the way. An overlap of up to half the smaller
  // one is accepted, so controls that touch or slightly overlap can still be reached.
  const float gap = rising ? to.min[along] - from.max[along] : from.min[along] - to.max[along];
  if (gap < -0.5f * std::min(from.Size()[along], to.Size()[along])) return std::nullopt;
  const float aside =
      std::max({0.f, to.min[across] - from.max[across], from.min[across] - to.max[across]});
  const float offset = std::abs(to.Center()[across] - from.Center()[across]);
  // Going right from x 0 to 100, y 0 to 40, to a control at x 120 to 220, y 60 to 100, the gap is
  // 20, the sideways distance 20 and the centers 60 apart: 20 + 80 + 1.2 = 101.2. One straight
  // ahead at a gap of 90 is cheaper. The small last term mostly decides between controls that are
  // otherwise level.
  return std::max(gap, 0.f) + aside * kSidewaysCost + offset * 0.02f;
}

Ref<Selectable> Nearest(const Selectable& from, Direction direction) {
  const Rect start = from.GetRect().WorldRect();
  const Ref<ScrollView> home = from.GetObject().GetComponentInParent<ScrollView>();
  Ref<Selectable> best;
  float best_cost = kInfinity;
  for (const Ref<Selectable>& control : Navigable()) {
    const Rect area = control->GetRect().WorldRect();
    const Ref<ScrollView> view = control->GetObject().GetComponentInParent<ScrollView>();
    // A list is entered at a row that shows, and left only when it has no more rows that way.
    if (view && view != home && !RectOf(view)->WorldRect().Overlaps(area)) continue;
    std::optional<float> cost = StepCost(start, area, direction);
    // The surcharge makes a control outside the list lose to the rows inside it, unless those are
    // very far off.
    if (cost && home && view != home) *cost += 1000;
    if (control != &from && cost && *cost < best_cost)
      std::tie(best, best_cost) = std::pair(control, *cost);
  }
  return best;
}

// A long text holds no control for the view to follow, so up and down scroll it when they have
// nowhere else to go.
void ScrollReadingMatter(const Selectable& from, Direction direction) {
  const Ref<FocusScope> scope = from.GetObject().GetComponentInParent<FocusScope>();
  if (!scope || AxisOf(direction) != 1) return;
  for (const Ref<ScrollView>& view : scope->GetObject().GetComponentsInChildren<ScrollView>()) {
    // A view with a control in it scrolls by Reveal when that control is selected.
    if (view->GetObject().GetComponentInChildren<Selectable>()) continue;
    view->OnWheel({.scroll = {0, direction == Direction::kUp ? 1 : -1}});
  }
}

bool MovesByItself(Navigation navigation, Direction direction) {
  return navigation == Navigation::kAutomatic ||
         navigation == (AxisOf(direction) == 1 ? Navigation::kVertical : Navigation::kHorizontal);
}

bool UsingKeysOrPad() {
  const InputDevice device = Input::Instance().LastDevice();
  return device == InputDevice::kKeyboard || device == InputDevice::kPad;
}

}  // namespace

void FocusScope::DescribeFields(FieldList& fields) {
  ENGINE_OPTIONAL_FIELDS(fields, autofocus, focus);
}

Focus& Focus::Instance() { return Single<Focus>(); }

void Focus::Select(Ref<Selectable> control) {
  if (control == selected_) return;
  // The new selection is stored before the callbacks run, so that they see it. OnDeselect may
  // itself select something else or destroy the control, and the test after it then stops this
  // call from announcing a stale choice.
  const Ref<Selectable> before = std::exchange(selected_, control);
  // TakesConfirm compares this frame, so a press that moves the focus in frame 100 cannot also
  // confirm the new control; from 101 on it can.
  selected_frame_ = Time().Frame();
  if (before) Guarded("deselect", [&] { before->OnDeselect(); });
  if (!control || control != selected_) return;
  const Object& object = control->GetObject();
  if (const auto scope = object.GetComponentInParent<FocusScope>()) scope->last = control;
  if (const auto view = object.GetComponentInParent<ScrollView>()) view->Reveal(control->GetRect());
  Guarded("select", [&] { control->OnSelect(); });
}

bool Focus::TakesConfirm(const Selectable& control) const {
  return selected_ == &control && selected_frame_ != Time().Frame() && WithinReach(control);
}

std::vector<Ref<Selectable>> Focus::Reachable() {
  const std::vector<Shown> all = ShownOnScreen();
  std::vector<Ref<Selectable>> controls;
  for (const Shown& item : Uncovered(all)) {
    if (item.control && item.takes_pointer && item.control->IsInteractable())
      controls.emplace_back(item.control);
  }
  return controls;
}

void Focus::Update() {
  const Input& input = Input::Instance();
  // Polled even without a selection, to keep the held direction and the repeat time current.
  const std::optional<Direction> direction = PollDirection();
  if (!selected_ || !WithinReach(*selected_)) {
    // A direction that brings the focus back is used up by that and does not move it as well.
    if (direction || UsingKeysOrPad()) Recover(direction.has_value());
  } else if (direction) {
    Move(*direction);
  } else if (input.Pressed(Key::Tab) && selected_.As<TextInput>()) {
    NextField();
  } else if (input.Pressed(Key::Return) || input.Pressed(Key::KeypadEnter)) {
    // The control is captured by value, since OnSubmit may change the selection while it runs.
    Guarded("submit", [control = selected_] { control->OnSubmit(); });
  }
}

std::optional<Direction> Focus::PollDirection() {
  const Input& input = Input::Instance();
  const Vec2 push(input.Horizontal(), input.Vertical());
  // While a text field is selected, these letters are being typed and must not move the focus.
  const bool typing = selected_.As<TextInput>() && selected_->IsRunning() &&
                      std::ranges::any_of(std::array{Key::W, Key::A, Key::S, Key::D},
                                          [&](Key key) { return input.Held(key); });
  std::optional<Direction> direction;
  // An exact diagonal counts as vertical.
  if (!typing && std::abs(push.y) > kDeflection && std::abs(push.y) >= std::abs(push.x)) {
    direction = push.y > 0 ? Direction::kUp : Direction::kDown;
  } else if (!typing && std::abs(push.x) > kDeflection) {
    direction = push.x > 0 ? Direction::kRight : Direction::kLeft;
  }
  // A direction pressed at 10.0 s acts at once, again at 10.4 s and then about every 0.11 s while
  // it is held. Letting go empties `held_`, so the next press is fresh. Unscaled time keeps this
  // going at any game speed.
  const bool fresh = std::exchange(held_, direction) != direction;
  if (!direction || (!fresh && Time().UnscaledNow() < next_repeat_)) return std::nullopt;
  next_repeat_ = Time().UnscaledNow() + (fresh ? kFirstRepeat : kNextRepeat);
  return direction;
}

void Focus::Move(Direction direction) {
  const Ref<Selectable> from = selected_;
  // It starts as true, so if OnMove ends without an answer the focus stays where it is.
  bool used = true;
  Guarded("move", [&] { used = from->OnMove(direction); });
  if (used || !from) return;
  // The array follows the order of the Direction values, which index it.
  const Ref<Selectable> link =
      std::array{from->up, from->down, from->left, from->right}[static_cast<int>(direction)];
  if (link && WithinReach(*link)) return Select(link);
  // A link to something that has gone must not leave the user stuck.
  if (!link && !MovesByItself(from->navigation, direction)) return;
  if (const Ref<Selectable> next = Nearest(*from, direction)) return Select(next);
  ScrollReadingMatter(*from, direction);
}

void Focus::Recover(bool asked) {
  const std::vector<Ref<Selectable>> controls = Navigable();
  if (controls.empty()) return;
  // The list is in drawing order, so its last control belongs to the topmost window.
  const Ref<FocusScope> scope = controls.back()->GetObject().GetComponentInParent<FocusScope>();
  if (!asked && !(scope && scope->autofocus)) return;
  if (!scope) return Select(controls.front());
  // When what had the focus has gone, as when a window turns to another panel, the window's own
  // choice comes before whatever happens to be drawn first.
  const auto within_reach = [&](const Ref<Selectable>& control) {
    return control && std::ranges::count(controls, control) > 0;
  };
  if (within_reach(scope->last)) return Select(scope->last);
  if (const auto start = std::ranges::find_if(scope->focus, within_reach);
      start != scope->focus.end()) {
    return Select(*start);
  }
  // The scope was found from the last control in this list, which is why the result is used
  // without a test for the end.
  Select(*std::ranges::find_if(controls, [&](const Ref<Selectable>& control) {
    return control->GetObject().IsUnder(scope->GetObject());
  }));
}

void Focus::NextField() {
  std::vector<Ref<Selectable>> fields = Reachable();
  std::erase_if(fields, [](const Ref<Selectable>& control) { return !control.As<TextInput>(); });
  // Update has checked that the selection is a text field within reach, so the list is not empty
  // and holds it. The last field wraps round to the first.
  const size_t index = std::ranges::find(fields, selected_) - fields.begin();
  fields.at((index + 1) % fields.size()).As<TextInput>()->BeginEditing();
}

}  // namespace engine
