/*
 * Slides a dialog in and out, running its opening hooks once the movement ends.
 */
#include "ui/lobby/sliding_dialog.h"

namespace soccer {

void SlidingDialog::ShowPopOutAnim(Vec3, Action<> callBack) {
  BeginOpening();
  ActiveAnimRoot();
  // The callback or `OnAnimComplete` may destroy or close the dialog, hence the checks before each
  // next step.
  Slide(in_, [this, callBack] {
    Call(callBack);
    if (Alive()) OnAnimComplete();
    if (Alive() && !IsClosing()) OnSelect();
  });
}

void SlidingDialog::ShowDestroyAnim() {
  if (BeginClosing()) Slide(out_, [this] { DestoryItSelfNow(); });
}

void SlidingDialog::Slide(MoveUIType way, Action<> then) {
  constexpr float kSeconds = 0.25f;
  way >= MoveUIType::TOP_TO_CNETER ? PlayAnimMoveVertical(way, kSeconds, std::move(then))
                                   : PlayAnimMoveHorizontal(way, kSeconds, std::move(then));
}

}  // namespace soccer
