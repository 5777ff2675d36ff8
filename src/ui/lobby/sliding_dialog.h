#pragma once

#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

// A dialog that slides in from an edge of the screen, and out the same way.
class SlidingDialog : public PopPanelBase {
 public:
  void ShowPopOutAnim(Vec3 worldFrom = kZero, Action<> callBack = {}) override;
  void ShowDestroyAnim() override;

 protected:
  SlidingDialog(MoveUIType in, MoveUIType out) : in_(in), out_(out) {}

 private:
  void Slide(MoveUIType way, Action<> then);

  MoveUIType in_, out_;
};

}  // namespace soccer
