/*
 * Places objects under parents, changes layers, tags and activity across their trees, and deals
 * with the screen's orientation and shape. The calls that take a layer's name look it up before
 * touching the object, so an unknown name throws with nothing changed.
 */
#include "foundation/tools/scene_objects.h"

#include <stdexcept>

#include "engine/platform/machine.h"
#include "engine/render/screen.h"

namespace soccer::CommonTool {

Ref<Object> AddGameObjectAtParent(Ref<Object> parent, Ref<Object> child) {
  AddGameObjectAtParentDontModifyScale(parent, child)->SetLocalScale(kOne);
  return child;
}

Ref<Object> AddGameObjectAtParentDontModifyScale(Ref<Object> parent, Ref<Object> child) {
  child->SetParent(parent, Keep::kLocal);
  // Set after the parent, because local values are measured from it.
  child->SetLocalPosition(kZero);
  child->SetLocalRotation(kNoRotation);
  return child;
}

void DestroyAllChildGameObjects(Ref<Object> object) { engine::DestroyChildrenNow(object); }

void UnactiveAllChildGameObjects(Ref<Object> object) {
  for (const Ref<Object>& each : object->Tree(Hidden::kInclude)) {
    // Switches off each object's own flag, so activating the root again does not bring its
    // children back.
    if (each) each->SetActive(false);
  }
}

void SetAllChildrenLayer(Ref<Object> object, int layer) { object->SetLayerOfTree(layer); }

void SetLayChildrens(Ref<Object> object, int layer) {
  object->SetLayer(layer);
  for (const Ref<Object>& child : object->Children()) {
    // An inactive child shields everything below it, even objects that are switched on themselves.
    // The starting object is changed whether active or not.
    if (child->Active()) SetLayChildrens(child, layer);
  }
}

int NameToLayer(std::string_view layerName) {
  if (const auto layer = engine::ParseEnum<Layer>(layerName)) return LayerNumber(*layer);
  throw std::invalid_argument("there is no layer called " + std::string(layerName));
}

void SetLayNameChildrens(Ref<Object> object, std::string_view layerName) {
  SetLayChildrens(object, NameToLayer(layerName));
}

void SetLayName(Ref<Object> object, std::string_view layerName) {
  object->SetLayer(NameToLayer(layerName));
}

void SetTagName(Ref<Object> object, std::string tag) { object->SetTag(std::move(tag)); }

void SetScreenAutoRotation() { engine::Machine::Current().landscape_only = true; }

bool isLargeScreen() {
  const Vec2 size = engine::Screen::Instance().Size();
  const float ratio = size.x / size.y;
  // Takes in 4:3 (1.33) and 3:2 (1.5), but not 16:10 (1.6) or any portrait shape.
  return ratio > 1.3f && ratio < 1.55f;
}

}  // namespace soccer::CommonTool
