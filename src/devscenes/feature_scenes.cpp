// Scenes that try one feature of the engine each.
#include "devscenes/dev_tools.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/tween.h"
#include "ui/match/poly_line.h"
#include "ui/toolkit/effects/camera_effects.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

class InputTest : public Component {
 public:
  void OnUpdate() override {
    using enum engine::PadAxis;
    const engine::Input& input = engine::Input::Instance();
    for (const Key key : input.PressedKeys()) LogError("GetKeyDown:{}", EnumName(key));
    // The empty argument padded to 23 places only pushes the second axis into a column of its own.
    LogError("X1: {}{:23}Y1: {}", input.Axis(kLeftX), "", input.Axis(kLeftY));
    LogError("X2: {}{:25}Y2: {}", input.Axis(kRightX), "", input.Axis(kRightY));
  }
};
ENGINE_COMPONENT(InputTest);

engine::AnimatorGraph JogGraph() {
  // The clip's travel goes from nothing to two units right over one second and loops, which gives
  // a steady root motion of two units a second for AnimatorMoveTest's kind of component to follow.
  engine::Clip jog{.loops = true, .travel = {{0, kZero}, {1, kRight * 2.f}}};
  return {.name = "Jog", .states = {{.name = "Jog", .clips = {{0, std::move(jog)}}}}};
}
// The constant exists so that its initialiser registers the graph when the program's statics are
// set up; the value itself is not read.
[[maybe_unused]] const bool kHasJog =
    engine::RegisterAnimatorGraph("Scenes/Developer/Parts/Jog", JogGraph);

// Follows its animator's root motion.
class AnimatorMoveTest : public Component {
 public:
  void OnLateUpdate() override {
    // Needs an animator on the same object. Its step is a displacement for the frame already, so
    // it is not multiplied by the frame time.
    MoveBy(GetObject(), GetObject().GetComponent<engine::Animator>()->DeltaPosition());
  }
};
ENGINE_COMPONENT(AnimatorMoveTest);

class MoveEasTypeTest : public PanelComponent {
 public:
  void DescribeFields(FieldList& fields) override { ENGINE_FIELDS(fields, time, ease); }

  void OnPanel(Panel& panel) override {
    if (!panel.Button({400, 50, 200, 50}, "move")) return;
    // Relative makes the 50 units a distance from the present place, so a further click moves the
    // object on instead of back to the same spot.
    engine::TweenLocalPosition(&GetObject(), engine::Axis::kX, 50, time).Relative().SetEase(ease);
  }

 private:
  float time = 0.5f;
  engine::Ease ease{};
};
ENGINE_COMPONENT(MoveEasTypeTest);

// Scrolls its object's texture.
class cls_UVMove : public Component {
 public:
  void DescribeFields(FieldList& fields) override {
    ENGINE_FIELDS(fields, isMoveX, scrollSpeedx, isMoveY, scrollSpeedy);
  }

  void OnUpdate() override {
    const Vec2 speed(isMoveX ? scrollSpeedx : 0, isMoveY ? scrollSpeedy : 0);
    // The offset is speed times the total time, not a sum over frames, so it doesn't depend on the
    // frame rate: at 0.5 a second it is 2 after four seconds. Changing a speed while running makes
    // the texture jump.
    GetObject().GetComponent<engine::Renderer>()->OwnMaterial()->SetTextureOffset(speed *
                                                                                  Time().Now());
  }

 private:
  bool isMoveX = true, isMoveY = false;
  float scrollSpeedx = 0.5f, scrollSpeedy = 0.5f;
};
ENGINE_COMPONENT(cls_UVMove);

// The arrows set the steps of the camera's grid, I and K its strength.
class controlsc : public Component {
 public:
  void OnUpdate() override {
    GridEffect& grid = *GetObject().GetComponent<GridEffect>();
    const float across = engine::Input::Instance().Horizontal();
    const float up = engine::Input::Instance().Vertical();
    const auto stepped = [](int step, float axis) {
      // The two comparisons turn the axis into -1, 0 or 1, so a step of 3 with the axis at 0.7
      // becomes 4. Steps stay within 1 to 10.
      return Clamp(step + (axis > 0) - (axis < 0), 1, 10);
    };
    // A held arrow counts once, because maekey still tells of the last frame here and is renewed
    // only at the end. Both axes share it, so all arrows must be let go before the next step.
    if (!maekey) {
      grid.xstep = stepped(grid.xstep, across);
      grid.ystep = stepped(grid.ystep, up);
    }
    if (Pressed(Key::I)) grid.amount = Clamp01(grid.amount + 0.05f);
    if (Pressed(Key::K)) grid.amount = Clamp01(grid.amount - 0.05f);
    maekey = across != 0 || up != 0;
  }

 private:
  bool maekey = false;  // an arrow was held in the last frame
};
ENGINE_COMPONENT(controlsc);

class GameSettingsTest : public PanelComponent {
 public:
  void OnPanel(Panel& panel) override {
    // Drawn before the early return, so the button that brings the others back stays on the panel.
    if (panel.Button({600, 0, 200, 50}, isHideGUI ? "ShowUI" : "hideUI")) isHideGUI = !isHideGUI;
    if (isHideGUI) return;
    if (panel.Button({400, 50, 200, 50}, "60")) engine::Screen::Instance().target_frame_rate = 60;
    if (panel.Button({600, 50, 200, 50}, "30")) engine::Screen::Instance().target_frame_rate = 30;
  }

 private:
  bool isHideGUI = false;
};
ENGINE_COMPONENT(GameSettingsTest);

class ButtonTest : public Component {
 public:
  void DescribeFields(FieldList& fields) override { ENGINE_FIELDS(fields, button); }
  void OnStart() override {
    // The button comes from the scene's fields and must be set there before the start.
    button->on_click.Add(this, [] { Log("OnCallBackButton"); });
  }

 private:
  Ref<Button> button;
};
ENGINE_COMPONENT(ButtonTest);

class Soundstest : public Component {
 public:
  void OnUpdate() override {
    if (Pressed(Key::K)) LogError("aaaa");
  }
};
ENGINE_COMPONENT(Soundstest);

// A mesh made in code: a red diamond.
class DrawRectTest : public Component {
 public:
  void OnStart() override {
    const auto renderer = GetObject().AddComponent<engine::MeshRenderer>();
    renderer->mesh = MakeShared<engine::Mesh>();
    // Two triangles that meet along the line from left to right. Their shared corners are listed
    // twice, so the indices simply count up, and both run round in the same direction to face the
    // same way.
    for (const Vec3& corner : {-kRight, kUp, kRight, kRight, -kUp, -kRight}) {
      renderer->mesh->vertices.push_back({.position = corner});
    }
    renderer->mesh->indices = {0, 1, 2, 3, 4, 5};
    // Called once the vertices and indices are both in place, so that the mesh is announced as
    // changed in its finished form.
    renderer->mesh->Changed();
    renderer->SetMaterial(MakeShared<engine::Material>("Unlit"));
    renderer->SharedMaterial()->SetColor("_Color", engine::colors::kRed);
  }
};
ENGINE_COMPONENT(DrawRectTest);

// Two rows of polygons, of three to twelve corners.
class TestPolygon : public Component {
 public:
  void OnStart() override {
    // Each colour channel falls between 0.5 and 1, which keeps the polygons bright.
    const auto light = [] { return 1 - 0.5f * DecorRandom().Value(); };
    for (int i = 0; i < 10; ++i) {
      const Ref<Object> object = Object::Create("polygon", &GetObject());
      object->SetLayer(GetObject().Layer());
      // The remainder gives the column and the whole-number division the row. For i = 7 that is x
      // = (2 - 2) * 200 = 0 and y = (0.5 - 1) * 250 = -125, with ten corners.
      object->SetLocalPosition({(i % 5 - 2) * 200.f, (0.5f - i / 5) * 250, 0});
      const auto polygon = object->AddComponent<NewPolyLine::Polygon>();
      polygon->total = 3 + i;
      polygon->radius = 80;
      polygon->color = {light(), light(), light(), 1};
    }
  }
};
ENGINE_COMPONENT(TestPolygon);

}  // namespace
}  // namespace soccer
