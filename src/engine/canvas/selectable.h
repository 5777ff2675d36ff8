#pragma once

#include <array>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer.h"
#include "engine/canvas/sprite.h"

namespace engine {

enum class Direction { kUp, kDown, kLeft, kRight };

// Where the focus goes in a direction that has no link: to the nearest control (in all directions,
// or only up and down, or only sideways) or nowhere. `kNone` is also never reached.
ENGINE_ENUM(Navigation, kAutomatic, kVertical, kHorizontal, kExplicit, kNone);
ENGINE_ENUM(Transition, kNone, kTint, kSpriteSwap);
enum class ControlState { kNormal, kHovered, kPressed, kSelected, kDisabled };

// One value for each state of a control.
template <class T>
struct PerState {
  T normal, hovered, pressed, selected, disabled;

  const T& For(ControlState state) const {
    return *std::array{&normal, &hovered, &pressed, &selected, &disabled}[static_cast<int>(state)];
  }
};

// A control: it shows hover, press and disabled, and can hold the one focus.
class Selectable : public Component, public PressHandler, public HoverHandler {
 public:
  // Off: dimmed, and deaf to the user.
  bool interactable = true;
  // What shows the state; by default the graphic on the same object.
  Ref<Graphic> target_graphic;
  Transition transition = Transition::kTint;
  // Multiplied with the target's colour; above 1 brightens it.
  PerState<Color> tints{{}, {1.18f, 1.18f, 1.18f}, {0.8f, 0.8f, 0.8f}, {1.12f, 1.12f, 1.12f}, {}};
  // An empty one leaves the target's own sprite.
  PerState<Sprite> sprites;
  // The canvas draws a ring around it while it has the focus, or while forced to.
  bool focus_ring = true;
  bool force_ring = false;

  Navigation navigation = Navigation::kAutomatic;
  Ref<Selectable> up, down, left, right;
  // Sets all four links and makes them the only ways out.
  void SetLinks(Ref<Selectable> to_up, Ref<Selectable> to_down, Ref<Selectable> to_left,
                Ref<Selectable> to_right);

  void Select();
  bool IsSelected() const;
  // Running and interactable, and not inside a group that is not.
  bool IsInteractable() const;
  ControlState State() const;
  LayoutRect& GetRect() const { return *RectOf(GetObject()); }

  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  // Return was pressed while it had the focus.
  virtual void OnSubmit() {}
  // A direction was pressed while it had the focus. Returns whether it used that itself.
  virtual bool OnMove(Direction) { return false; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnDisable() override;

 protected:
  // Calls the methods that a template names, each on the nearest component above that lists it.
  void CallWired(const std::string& methods);

 private:
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine
