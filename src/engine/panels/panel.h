#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace engine {

// Window pixels, from the top left.
struct PanelRect {
  float x = 0;
  float y = 0;
  float width = 100;
  float height = 50;
};

// Immediate-mode controls for developers, drawn over everything. A control is known by its place,
// and also works in a game without pictures.
class Panel {
 public:
  // True in the frame in which it is clicked.
  bool Button(PanelRect place, std::string_view label);
  void Label(PanelRect place, std::string_view text);
  // These return whether they changed the value.
  bool Toggle(PanelRect place, std::string_view label, bool& value);
  bool Slider(PanelRect place, float& value, float min, float max);
  bool TextField(PanelRect place, std::string& text);

 private:
  friend class PanelSystem;
  Panel() = default;

  // Moves to the place, and returns the label with an identity added.
  std::string Begin(PanelRect place, std::string_view label);

  // Every character shown so far, for the font to cover.
  std::u32string characters_;
};

// A component with such controls.
class PanelComponent : public Component {
 public:
  // Once a frame while it is running.
  virtual void OnPanel(Panel& panel) = 0;

  void OnEnable() override;
};

}  // namespace engine
