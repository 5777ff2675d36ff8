/*
 * Helpers shared by the windows: messages to the main menu, theme colours, numbers in the current
 * language, focus links for grids, and the block on buttons. The number functions look up the
 * language at each call, so a text made earlier keeps its old style until it is made again.
 * ButtonBlock keeps its state in a shared object, so that any copy can lift the block for all.
 */
#include "ui/toolkit/ui_tools.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/canvas/selectable.h"
#include "engine/scene/template.h"
#include "foundation/game_preferences.h"
#include "foundation/localization.h"
#include "foundation/sounds_manager.h"
#include "foundation/windows/ui_manager.h"

namespace soccer {

bool IsDesktopEdition() { return GamePreferences::Instance().IsDesktop(); }

void PlayUiSound(ENUM_AUDIO_KEY key) { SoundsManager::Instance().PlayOneShot(key); }

WindowArg SendToMainMenu(WndMessaeID id, const WindowArgs& args) {
  return ZOR_UIManager::SendMessageToWindow(kMainMenuWindow, id, args);
}

void SetShown(Ref<Component> part, bool shown) {
  if (part) part->GetObject().SetActive(shown);
}

void SetShown(Ref<Object> part, bool shown) {
  if (part) part->SetActive(shown);
}

Color ThemeColor(std::string_view name) {
  const std::optional<Color> color = engine::ThemeColor(name);
  // The caller still gets a colour to draw with, white, after the miss is reported.
  if (!color) engine::ReportMissing("theme colour", name);
  return color.value_or(engine::colors::kWhite);
}

namespace {

// How a language writes numbers: the mark between thousands, the decimal mark, what stands before
// the percent sign, and how many digits a number needs before it is grouped at all.
struct NumberStyle {
  std::string_view thousands, decimal, beforePercent;
  int leastGrouped;
};

constexpr std::string_view kNoBreakSpace = "\u00a0";

NumberStyle StyleOf(LocalizationType language) {
  switch (language) {
    case LocalizationType::GER:
      return {".", ",", kNoBreakSpace, 4};
    case LocalizationType::ES:
      return {".", ",", kNoBreakSpace, 5};
    case LocalizationType::FR:
      return {kNoBreakSpace, ",", kNoBreakSpace, 4};
    case LocalizationType::IT:
      return {".", ",", "", 4};
    default:
      return {",", ".", "", 4};
  }
}

std::string Grouped(uint64_t magnitude, const NumberStyle& style) {
  std::string digits = std::to_string(magnitude);
  if (std::ssize(digits) < style.leastGrouped) return digits;
  // Works from the right, so an inserted mark never shifts the places still to come: 1234567
  // becomes 1234,567 and then 1,234,567. In Spanish 1234 stays whole, and 12345 becomes 12.345.
  for (ptrdiff_t at = std::ssize(digits) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<size_t>(at), style.thousands);
  }
  return digits;
}

}  // namespace

std::string GroupedNumber(int64_t value) {
  // Negated as an unsigned number, because the magnitude of the lowest int64_t does not fit in an
  // int64_t.
  const uint64_t magnitude =
      value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return (value < 0 ? "-" : "") +
         Grouped(magnitude, StyleOf(*Localization::currentLocalizationType));
}

std::string PercentText(double share, int decimals) {
  const NumberStyle style = StyleOf(*Localization::currentLocalizationType);
  const double scale = std::pow(10.0, decimals);
  // Rounds once, in units of the last decimal, so that a carry reaches the whole part: 0.9996 with
  // one decimal gives 1000 units and then 100.0%.
  const auto units = static_cast<int64_t>(std::llround(std::abs(share) * 100 * scale));
  const auto whole = static_cast<uint64_t>(units / static_cast<int64_t>(scale));
  // A negative share that rounds to nothing loses its sign: -0.0001 with one decimal is 0 units.
  std::string text = (share < 0 && units > 0 ? "-" : "") + Grouped(whole, style);
  if (decimals > 0) {
    text += style.decimal;
    // Padded with zeros to the full width: 0.1205 with two decimals is 1205 units, which split
    // into 12 and 05.
    text += fmt::format("{:0{}}", units % static_cast<int64_t>(scale), decimals);
  }
  return text + std::string(style.beforePercent) + "%";
}

// `columns` must be above zero. With seven controls in three columns, index 4 links up to 1 and
// down to 6: the last row has nothing right below it, so the link goes to the last control. Index
// 6 has no link to the left, down or right.
void LinkGrid(std::span<const Ref<Selectable>> controls, int columns) {
  const int count = static_cast<int>(controls.size());
  const auto at = [&](int index) {
    return index >= 0 && index < count ? controls[index] : nullptr;
  };
  for (int i = 0; i < count; ++i) {
    const bool has_row_below = i / columns < (count - 1) / columns;
    controls[i]->SetLinks(
        at(i - columns), has_row_below ? at(std::min(i + columns, count - 1)) : nullptr,
        i % columns > 0 ? at(i - 1) : nullptr, (i + 1) % columns > 0 ? at(i + 1) : nullptr);
    controls[i]->navigation = engine::Navigation::kAutomatic;
  }
}

// Shared by all copies of a ButtonBlock. The first Lift empties `manager` and later ones do
// nothing; if none is called, the destructor lifts the block when the last copy goes.
struct ButtonBlock::State {
  ~State() { Lift(); }
  void Lift() {
    const Ref<ZOR_UIManager> blocked = std::exchange(manager, nullptr);
    if (!blocked) return;
    // Lowered first, so that UnBlockAllButtons no longer finds this block in the count.
    --blocked->animationsHoldingBlock;
    blocked->UnBlockAllButtons();
  }

  Ref<ZOR_UIManager> manager = ZOR_UIManager::Instance();
};

ButtonBlock::ButtonBlock() : state_(std::make_shared<State>()) {
  ++state_->manager->animationsHoldingBlock;
  state_->manager->BlockAllButtons(0);
}

void ButtonBlock::Lift() const { state_->Lift(); }

}  // namespace soccer
