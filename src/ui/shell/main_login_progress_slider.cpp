/*
 * Shows start-up progress in one shared pop-up window, which Create opens when none is recorded
 * and OnCreate records in the instance slot, while the setters write straight to the bar and the
 * texts.
 */
#include "ui/shell/main_login_progress_slider.h"

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "foundation/windows/ui_manager.h"

namespace soccer {

ENGINE_COMPONENT(MainLoginProgressSlider);

Ref<MainLoginProgressSlider> MainLoginProgressSlider::Create() {
  const Ref<MainLoginProgressSlider>& instance = engine::InstanceSlot<MainLoginProgressSlider>();
  // The reference names the slot itself, which OnCreate fills while the window is being shown, so
  // the return below yields the new window.
  if (!instance) ZOR_UIManager::ShowWindow(kProgressWindow, {}, Enum_WindowType::PopWindow);
  return instance;
}

void MainLoginProgressSlider::DescribeFields(FieldList& fields) {
  WndBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, slider, textPercent, textStatus);
}

void MainLoginProgressSlider::OnCreate() {
  WndBase::OnCreate();
  engine::InstanceSlot<MainLoginProgressSlider>() = this;
}

void MainLoginProgressSlider::SetStringByContent(std::string content) {
  textStatus->SetText(std::move(content));
}

void MainLoginProgressSlider::UpdateShowProgress(float progress) {
  slider->fill_amount = progress;
  // 0.456 shows as 46%.
  textPercent->SetText(fmt::format("{}%", RoundToInt(progress * 100)));
}

}  // namespace soccer
