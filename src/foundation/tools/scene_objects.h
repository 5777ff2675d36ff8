#pragma once

#include <string>
#include <string_view>

#include "foundation/layers.h"
#include "foundation/vocabulary.h"

namespace soccer::CommonTool {

// Puts the child at its new parent's origin, unturned and at scale 1, and returns it.
Ref<Object> AddGameObjectAtParent(Ref<Object> parent, Ref<Object> child);
Ref<Object> AddGameObjectAtParentDontModifyScale(Ref<Object> parent, Ref<Object> child);
// At once, not at the end of the frame.
void DestroyAllChildGameObjects(Ref<Object> object);
// The object too.
void UnactiveAllChildGameObjects(Ref<Object> object);

// The object and everything below it.
void SetAllChildrenLayer(Ref<Object> object, int layer);
// The object and what is active below it.
void SetLayChildrens(Ref<Object> object, int layer);
// Names are those of `Layer`; any other throws.
int NameToLayer(std::string_view layerName);
void SetLayNameChildrens(Ref<Object> object, std::string_view layerName);
void SetLayName(Ref<Object> object, std::string_view layerName);
void SetTagName(Ref<Object> object, std::string tag);

// On the object itself or its nearest ancestor that has one.
template <class T>
Ref<T> FindInParents(const Ref<Object>& object) {
  return object ? object->GetComponentInParent<T>() : nullptr;
}

// With the game's generator.
template <class List>
void Shuffle(List& list) {
  GameRandom().Shuffle(list);
}

// Either landscape orientation, never portrait.
void SetScreenAutoRotation();
// Whether the screen has a tablet's shape.
bool isLargeScreen();

}  // namespace soccer::CommonTool
