#pragma once

#include <gtest/gtest.h>

#include <set>

#include "engine/canvas/focus.h"
#include "support/game.h"

namespace soccer::test {

ENGINE_ENUM(Device, Keyboard, Pad, Mouse);

// Works the menus with one device and no other.
class Hands {
 public:
  Hands(Game& game, Device device) : game_(game), device_(device) {}

  // Clicks the control, or walks the focus to it and confirms.
  Hands& Choose(std::string_view target) { return ChooseAt(game_.PlaceOf(target)); }
  Hands& ChooseAt(Vec2 pixel) {
    game_.Settle();
    if (device_ == Device::Mouse) {
      game_.ClickAt(pixel);
    } else {
      WalkTo(pixel);
      Press(Key::Return, PadButton::kSouth);
    }
    return *this;
  }

  // A mouse user plays the match itself on the keyboard.
  Hands& Press(Key key, PadButton button) {
    device_ == Device::Pad ? game_.Press(button) : game_.Press(key);
    return *this;
  }

 private:
  void WalkTo(Vec2 pixel) {
    constexpr int kMostSteps = 40;
    std::set<std::pair<const engine::Selectable*, int>> tried;
    for (int step = 0; step < kMostSteps; ++step) {
      const Ref<engine::Selectable> focus = engine::Focus::Instance().Selected();
      if (focus && focus->GetRect().ScreenRect().Contains(pixel)) return;
      const Vec2 way = focus ? pixel - focus->GetRect().ScreenRect().Center() : Vec2(0, -1);
      // Left and right would turn a picker.
      const bool picker = focus && focus->navigation == engine::Navigation::kVertical;
      int axis = !picker && std::abs(way.x) > std::abs(way.y) ? 0 : 1;
      if (!tried.emplace(focus.Get(), axis).second && !picker) axis = 1 - axis;
      if (axis == 0) {
        way.x > 0 ? Press(Key::RightArrow, PadButton::kRight)
                  : Press(Key::LeftArrow, PadButton::kLeft);
      } else {
        way.y > 0 ? Press(Key::UpArrow, PadButton::kUp) : Press(Key::DownArrow, PadButton::kDown);
      }
      game_.Run(0.1s);
    }
    throw std::runtime_error("The focus does not get there from " + game_.Focused());
  }

  Game& game_;
  Device device_;
};

inline auto EachDevice() { return testing::Values(Device::Keyboard, Device::Pad, Device::Mouse); }
inline std::string DeviceName(const testing::TestParamInfo<Device>& test) {
  return std::string(EnumName(test.param));
}

}  // namespace soccer::test
