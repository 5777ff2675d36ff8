/*
 * Loads colour tables and paints interface elements from them by key. `UIColorManager::OnCreate`
 * reads its table into `arrayColorValue`, and `BuildMap` turns that into `dic_ColorValue`, the
 * shared map behind the static `GetColor`. `UIColor::Instance` keeps a separate default table,
 * which `GetColor` does not consult. Elements colour themselves in their own `OnCreate`, so the
 * map has to be built by then, or their keys come out white until the next update.
 */
#include "ui/toolkit/widgets/ui_color.h"

#include "engine/core/diagnostics.h"
#include "engine/scene/scene.h"
#include "ui/toolkit/ui.h"

namespace soccer {

ENGINE_COMPONENT(UIColorManager);
ENGINE_COMPONENT(UIColorElement);

void ColorValue::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, key, color); }

void UIColor::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, arrayColorValue); }

const UIColor& UIColor::Instance() {
  auto& table = engine::Single<std::optional<UIColor>>();
  if (table) return *table;
  // Read aside, so that a damaged table leaves no half of itself behind.
  UIColor loaded;
  // Something is stored whatever happens here, an empty table if need be, so loading is tried only
  // once.
  const bool read = engine::Guarded("the default colour table", [&] {
    if (!engine::LoadSettings("NotToBundle/UIColorDefault", loaded))
      engine::ReportMissing("colour table", "NotToBundle/UIColorDefault");
  });
  if (!read) loaded = {};
  return table.emplace(std::move(loaded));
}

Color UIColorManager::GetColor(ENUM_COLOR_KEY key) {
  const auto found = dic_ColorValue->find(key);
  return found == dic_ColorValue->end() ? engine::colors::kWhite : found->second;
}

void UIColorManager::OnCreate() {
  UIColor table;
  if (!engine::LoadSettings("AssetToBundle/Documents/Assets/UIColor1", table)) return;
  arrayColorValue = std::move(table.arrayColorValue);
  BuildMap();
}

void UIColorManager::BuildMap() const {
  dic_ColorValue->clear();
  // `emplace` keeps the first of two entries with the same key.
  for (const ColorValue& entry : arrayColorValue) dic_ColorValue->emplace(entry.key, entry.color);
}

void UIColorManager::UpdateUIColor() {
  // Elements read the map and not the array, so entries changed through `GetColorArray` show only
  // after this.
  BuildMap();
  const Ref<Object> parent = GetObject().Parent();
  for (const Ref<UIColorElement>& element :
       parent ? parent->GetComponentsInChildren<UIColorElement>()
              : engine::Scene::Instance().FindAll<UIColorElement>()) {
    element->UpdateColor();
  }
}

void UIColorElement::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, colorKey, isActiveButton, colorButtonNormalKey, colorButtonHighlightKey,
                colorButtonPressKey);
}

void UIColorElement::UpdateColor(ENUM_COLOR_KEY key) {
  colorKey = key;
  UpdateColor();
}

void UIColorElement::UpdateColor() {
  const Ref<Selectable> control = GetObject().GetComponent<Selectable>();
  if (isActiveButton && (control.As<Button>() || control.As<TextInput>())) {
    control->tints = {UIColorManager::GetColor(colorButtonNormalKey),
                      UIColorManager::GetColor(colorButtonHighlightKey),
                      UIColorManager::GetColor(colorButtonPressKey), engine::colors::kClear,
                      engine::colors::kClear};
  }
  if (const auto graphic = GetObject().GetComponent<Graphic>())
    graphic->color = UIColorManager::GetColor(colorKey);
}

}  // namespace soccer
