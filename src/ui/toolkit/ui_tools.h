#pragma once

#include <memory>
#include <span>

#include "foundation/audio_key.h"
#include "foundation/windows/window_args.h"
#include "foundation/windows/window_message.h"
#include "ui/toolkit/ui_words.h"

namespace soccer {

bool IsDesktopEdition();

// Heard to its end even when the control that asked for it goes away.
void PlayUiSound(ENUM_AUDIO_KEY key);

WindowArg SendToMainMenu(WndMessaeID id, const WindowArgs& args = {});

// Shows or hides a component's object. Harmless for an empty reference.
void SetShown(Ref<Component> part, bool shown);
void SetShown(Ref<Object> part, bool shown);

// A colour of the theme, such as "accent" or "bad". An unknown name is a counted failure.
Color ThemeColor(std::string_view name);

// A whole number as the current language writes it: "12,850" in English, "12.850" in German.
std::string GroupedNumber(int64_t value);
// A share (0.4 for forty percent) as the current language writes a percentage with that many
// decimals: "40.0%" in English, "40,0 %" in German.
std::string PercentText(double share, int decimals);

// Links controls, given row by row, to their neighbours. Past the edges the focus finds its own
// way, so the tabs above a grid and the buttons beside it stay within reach.
void LinkGrid(std::span<const Ref<Selectable>> controls, int columns);

// Blocks all buttons during an animation. Capture it in the animation's callbacks: should they be
// dropped with their window, the block is lifted all the same. Nothing else lifts it meanwhile.
class ButtonBlock {
 public:
  ButtonBlock();
  void Lift() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace soccer
