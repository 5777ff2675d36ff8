/*
 * Turns a ring of choices with three recycled items, moving only the middle one directly and
 * deriving the rest from its x. A drag, a fling or a tween shifts that item; OnUpdate then runs
 * Coast, lets UpdateMove place and scale the neighbours, and past the turning point Turn swaps the
 * items' roles and announces the new choice. InitAllItems must come first, because it clones the
 * side items and wires the arrows. Listeners run in the midst of these steps and may destroy the
 * control, so Alive() is tested before going on.
 */
#include "ui/toolkit/controls/select_pick_base.h"

#include "engine/input/input.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

// Must stay above one half. After a turn the new middle item stands at the remaining share, here
// about 0.25, and if that exceeded the turning point the ring would turn straight back.
constexpr float kTurningPoint = 0.75f;   // share of the way to a side
constexpr float kVanishingScale = 0.3f;  // of a side item's scale
constexpr float kFastestFling = 10;      // units a frame
constexpr float kFlingDrag = 0.2f;
constexpr float kStepSeconds = 0.1f;
constexpr float kSettleSeconds = 0.2f;
constexpr int kRepeatFrames = 10;

float XOf(const Ref<Object>& item) { return item->LocalPosition().x; }

void SetX(Object& item, float x) {
  item.SetLocalPosition({x, item.LocalPosition().y, item.LocalPosition().z});
}

}  // namespace

void SelectPickBase::DescribeFields(FieldList& fields) {
  HightLightBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, go_SampleItem, buttonLeft, buttonRight, f_alphaRate, f_deltaPosX,
                f_littleSize, isCanDrag, fminSpeedX, fminMoveDelta, fstopDelta);
}

// Adding the count keeps the left neighbour of the first choice from going negative: with 5
// choices and choice 0, side -1 gives (0 - 1 + 5) % 5 = 4. The list must not be empty. With one or
// two choices the same datum appears on several items.
int SelectPickBase::IndexAt(int side) const {
  const int count = static_cast<int>(datas.size());
  return (i_currentChoice + side + count) % count;
}

void SelectPickBase::InitAllItems(std::vector<WindowArg> choices, int currentChoice) {
  // Checked before the list is replaced, so a bad index leaves the old ring intact. An empty list
  // always throws, since no index fits it.
  if (currentChoice < 0 || currentChoice >= std::ssize(choices))
    throw std::out_of_range("the picker has no such choice");
  datas = std::move(choices);
  // The missing left item marks the first call. Later calls only swap the data, or the arrows
  // would gain second listeners and fire twice.
  if (!go_LeftItem) {
    buttonLeft->on_click.Add(this, [this] { Bring(-1); });
    buttonRight->on_click.Add(this, [this] { Bring(1); });
    // On phones the base class hides only an assigned imgSelectBG, not the target graphic, so that
    // is done here.
    if (!IsDesktopEdition() && target_graphic && !isUseOrigBG) target_graphic->SetEnabled(false);
    fcenterX = XOf(go_SampleItem);
    for (const int side : {-1, 1}) {
      const Ref<Object> item = ItemAt(side) = Instantiate(go_SampleItem, go_SampleItem->Parent());
      item->SetLocalScale(go_SampleItem->LocalScale() * 0.5f);
      // DisableDrag may have been called before these items existed.
      item->SetActive(isCanDrag);
      SetX(*item, fcenterX + static_cast<float>(side) * f_deltaPosX);
    }
    go_SampleItem->SetAsLastSibling();
  }
  SetCurrentChoice(currentChoice, true);
}

void SelectPickBase::SetCurrentChoice(int currentChoice, bool isCallBackChoiceChange) {
  if (currentChoice < 0 || currentChoice >= std::ssize(datas))
    throw std::out_of_range("the picker has no such choice");
  i_currentChoice = currentChoice;
  NameItems();
  // Redraws all three items where they stand; nothing slides.
  for (const int side : {0, 1, -1}) InitItem(*ItemAt(side), datas.at(IndexAt(side)));
  OnCallBackScale(go_SampleItem->LocalScale().x);
  if (isCallBackChoiceChange) Announce();
}

void SelectPickBase::SetCallBackChoiceChange(Action<const WindowArg&, int> evetnChoiceChange) {
  onCallEventChoiceChange.Add(this, std::move(evetnChoiceChange));
}

WindowArg SelectPickBase::GetCurrentItemDate() const {
  if (i_currentChoice < std::ssize(datas)) return datas[i_currentChoice];
  VormDebug::LogError("选择器数据为空或越界");
  return {};
}

void SelectPickBase::DisableDrag() {
  isCanDrag = false;
  SetShown(go_LeftItem, false);
  SetShown(go_RightItem, false);
}

void SelectPickBase::NameItems() {
  for (const int side : {-1, 0, 1}) ItemAt(side)->SetName(std::to_string(IndexAt(side)));
}

void SelectPickBase::Announce() { onCallEventChoiceChange(GetCurrentItemDate(), i_currentChoice); }

void SelectPickBase::OnUpdate() {
  if (datas.empty()) return;
  Coast();
  UpdateMove(XOf(go_SampleItem));
  if (Alive()) StepByAxis();
}

// Slows a fling to the minimum speed, then keeps that speed until an item is near the middle. With
// the defaults, 10 falls to 3 in 35 frames of 0.2 each. A step of 3 cannot jump the stopping
// window, which reaches 5 to either side, and the item then snaps to the exact centre.
void SelectPickBase::Coast() {
  if (std::abs(fdragSpeed) < fminSpeedX) return;
  fdragSpeed = MoveTowards(fdragSpeed, Sign(fdragSpeed) * fminSpeedX, kFlingDrag);
  const float x = XOf(go_SampleItem) + fdragSpeed;
  const bool arrived = std::abs(fdragSpeed) == fminSpeedX && std::abs(x - fcenterX) < fstopDelta;
  if (arrived) fdragSpeed = 0;
  SetX(*go_SampleItem, arrived ? fcenterX : x);
}

void SelectPickBase::StepByAxis() {
  const float push = engine::Input::Instance().Horizontal();
  if (std::abs(push) <= 0.5f || !engine::Focus::Instance().TakesConfirm(*this)) {
    // Letting go or losing the focus restarts the count, so the next push acts on its first frame
    // and then on every tenth.
    held_frames_ = 0;
    return;
  }
  // Counted from the push, so that a quick tap is one step, neither none nor two.
  if (held_frames_++ % kRepeatFrames == 0) (push < 0 ? buttonRight : buttonLeft)->Press();
}

bool SelectPickBase::OnMove(engine::Direction direction) {
  return direction == engine::Direction::kLeft || direction == engine::Direction::kRight;
}

void SelectPickBase::UpdateMove(float currentCenterPos) {
  const float offset = currentCenterPos - fcenterX;
  // A middle item moved left lets the right neighbour come in, and the other way round.
  const int coming = offset < 0 ? 1 : -1;
  const float toward = static_cast<float>(coming) * f_deltaPosX;
  // Share of the way to a side: an offset of 20 with a spacing of 50 gives 0.4. The spacing must
  // not be zero.
  const float t = std::abs(offset) / f_deltaPosX;
  Object& arriving = *ItemAt(coming);
  Object& leaving = *ItemAt(-coming);
  go_SampleItem->SetLocalScale(Vec3(Lerp(1, f_littleSize, t)));
  arriving.SetLocalScale(Vec3(Lerp(f_littleSize, 1, t)));
  leaving.SetLocalScale(Vec3(Lerp(f_littleSize, kVanishingScale * f_littleSize, t)));
  SetX(arriving, fcenterX + Lerp(toward, 0, t));
  SetX(leaving, fcenterX - Lerp(toward, kTurningPoint * toward, t));
  leaving.SetAsLastSibling();
  arriving.SetAsLastSibling();
  // Keeps the middle item in front until it is further out than the leaving one. With a turning
  // point of 0.75 that happens at t = 0.8.
  if (std::abs(offset) <= std::abs(leaving.LocalPosition().x - fcenterX))
    go_SampleItem->SetAsLastSibling();
  if (t > kTurningPoint) Turn(coming);
  if (Alive()) OnCallBackScale(go_SampleItem->LocalScale().x);
}

// With side = -1, the left item becomes the middle, the old middle becomes the right one, and the
// old right one goes to the left. Only that last item gets a new datum; the other two keep what
// they show. Positions stay continuous: an offset of 38 out of 50 leaves the new middle at -12.
void SelectPickBase::Turn(int side) {
  // The item that was leaving comes round again behind the new middle one.
  std::swap(go_SampleItem, ItemAt(side));
  std::swap(ItemAt(side), ItemAt(-side));
  i_currentChoice = IndexAt(side);
  NameItems();
  go_SampleItem->SetAsLastSibling();
  InitItem(*ItemAt(side), datas.at(IndexAt(side)));
  Announce();
}

void SelectPickBase::Bring(int side) {
  if (!isCanDrag) return SetCurrentChoice(IndexAt(side), true);
  // A step in progress is finished first, so that every press counts once.
  fdragSpeed = 0;
  // The first call ends a slide outwards, whose completion starts the slide home; the second ends
  // that one.
  slide_.Complete();
  slide_.Complete();
  if (Alive()) SlideOut(-side, kStepSeconds);
}

void SelectPickBase::SlideOut(int side, float seconds) {
  slide_ = engine::TweenLocalPosition(go_SampleItem, Axis::kX,
                                      fcenterX + static_cast<float>(side) * f_deltaPosX, seconds)
               .OnComplete([this] {
                 // One long frame may have skipped the turning point.
                 UpdateMove(XOf(go_SampleItem));
                 if (Alive()) SlideHome(kStepSeconds);
               });
}

void SelectPickBase::SlideHome(float seconds) {
  slide_ = engine::TweenLocalPosition(go_SampleItem, Axis::kX, fcenterX, seconds);
}

void SelectPickBase::OnDrag(const PointerEvent& event) {
  if (!isCanDrag || datas.empty() || !IsInteractable()) return;
  fdragSpeed = 0;
  // Otherwise the tween and the finger would both move the item.
  slide_.Kill();
  const float x = XOf(go_SampleItem) + event.delta.x / engine::Canvas::PixelsPerUnit();
  // One spacing at most, so that t in UpdateMove stays within one. The neighbours follow at the
  // next OnUpdate.
  SetX(*go_SampleItem, Clamp(x, fcenterX - f_deltaPosX, fcenterX + f_deltaPosX));
}

void SelectPickBase::OnEndDrag(const PointerEvent& event) {
  if (!isCanDrag || datas.empty() || !IsInteractable()) return;
  // Still in pixels. With the defaults a last movement of 80 exceeds 60 and is clamped to a speed
  // of 10, while 30 drifts at 3. Only a release without movement settles by position, going out
  // from half the spacing onwards.
  const float speed = event.delta.x;
  const float offset = XOf(go_SampleItem) - fcenterX;
  if (speed != 0) {
    fdragSpeed = std::abs(speed) > fminMoveDelta ? Clamp(speed, -kFastestFling, kFastestFling)
                                                 : Sign(speed) * fminSpeedX;
  } else if (std::abs(offset) >= f_deltaPosX / 2) {
    SlideOut(offset < 0 ? -1 : 1, kSettleSeconds);
  } else {
    SlideHome(kSettleSeconds);
  }
}

}  // namespace soccer
