/*
 * Clicks and types into a panel by feeding input and running frames, then checks the component's
 * state and the drawn picture.
 */
#include "engine/panels/panel.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "support/pictures.h"
#include "support/test_runtime.h"

namespace engine {
namespace {

class Controls : public PanelComponent {
 public:
  void OnPanel(Panel& panel) override {
    clicks += panel.Button({20, 20, 100, 50}, "结算");
    panel.TextField({20, 90, 200, 24}, text);
    panel.Label({20, 130, 200, 24}, text);
  }

  int clicks = 0;
  std::string text;
};

TEST(Panel, IsDrawnFromTheTopLeftAndTakesClicksAndTyping) {
  soccer::test::TestRuntime runtime;
  soccer::test::AttachPictures(320, 180);
  const Ref<Controls> controls = Object::Create("Controls")->AddComponent<Controls>();
  Input& input = Input::Instance();
  const auto click = [&](Vec2 from_top_left) {
    // Panel rectangles measure y from the top but the pointer from the bottom, so 45 is fed as 180
    // - 45 = 135.
    input.FeedPointerMove({from_top_left.x, 180 - from_top_left.y});
    input.FeedMouseButton(MouseButton::kLeft, true);
    input.FeedMouseButton(MouseButton::kLeft, false);
    runtime.RunFrames(3);
  };
  runtime.RunFrames(2);
  click({70, 45});
  // The click lands in the text field, which spans 90 to 114, so that the typed text goes there.
  click({70, 100});
  input.FeedText("goal");
  runtime.RunFrames(2);

  EXPECT_EQ(controls->clicks, 1);
  EXPECT_EQ(controls->text, "goal");
  const auto picture = soccer::test::TakePicture("developer-panel");
  // The first pixel is inside the button, the second on the bare background.
  EXPECT_NE(picture->Pixel(25, 180 - 25), picture->Pixel(300, 180 - 25));
}

}  // namespace
}  // namespace engine
