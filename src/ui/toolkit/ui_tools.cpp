#include "ui/toolkit/ui_tools.h"

#include "engine/canvas/selectable.h"
#include "engine/scene/template.h"
#include "foundation/game_preferences.h"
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
  if (!color) engine::ReportMissing("theme colour", name);
  return color.value_or(engine::colors::kWhite);
}

std::string GroupedNumber(int64_t value) {
  std::string digits = std::to_string(value);
  for (ptrdiff_t at = std::ssize(digits) - 3; at > (value < 0); at -= 3) digits.insert(at, ",");
  return digits;
}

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

struct ButtonBlock::State {
  ~State() { Lift(); }
  void Lift() {
    const Ref<ZOR_UIManager> blocked = std::exchange(manager, nullptr);
    if (!blocked) return;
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
