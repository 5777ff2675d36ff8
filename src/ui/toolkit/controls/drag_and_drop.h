#pragma once

#include <functional>

#include "engine/canvas/pointer.h"
#include "ui/toolkit/ui_words.h"

namespace soccer {

// Lets an element be dragged onto another, with which it swaps places. A copy follows the pointer
// meanwhile. It needs a graphic or a control on its object.
class ZOR_DragAndDropBase : public Component,
                            public engine::DragHandler,
                            public engine::DropHandler,
                            public engine::HoverHandler {
 public:
  static constexpr char kTag[] = "DragElement";
  // Given the dragged object and the target; false refuses the drop.
  using Veto = std::function<bool(Ref<Object>, Ref<Object>)>;

  // Each of these replaces the listeners there were, and ends with its owner.
  static void AddDropEndListener(Owner owner, Veto function);
  static void AddDragListener(Owner owner, Action<Vec2> action) {
    dragEvent->Set(owner, std::move(action));
  }
  static void AddEndDragListener(Owner owner, Action<Vec2> action) {
    endDragEvent->Set(owner, std::move(action));
  }
  static void RemoveDropEndEvent() { dropEndEvent->Clear(); }
  static void RemoveDragEvent() { dragEvent->Clear(); }
  static void RemoveEndDragEvent() { endDragEvent->Clear(); }
  static Ref<Object> GetDropElement(const PointerEvent& event) { return event.dragged; }

  void DisableDrag() { disableDrag = true; }

  void OnDrop(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnDisable() override;
  void OnFocusChanged(bool) override { Destroy(m_DraggingGO); }

  // The element whose drag is running.
  static inline PerRuntime<Ref<ZOR_DragAndDropBase>> dragAndDrop;
  static inline PerRuntime<Ref<Object>> goLastDrag;
  // The last argument is the answer, which starts as true.
  static inline PerRuntime<Event<Ref<Object>, Ref<Object>, bool&>> dropEndEvent;
  // With the pointer's pixel: on each move and, despite the second's name, when a drag begins.
  static inline PerRuntime<Event<Vec2>> dragEvent, endDragEvent;

  Ref<Object> m_DraggingGO;
  Vec3 vec3_origLocalScale = kOne;
  bool switchObj = true;
  // No copy is shown, but drops still work.
  bool disableDrag = false;

 private:
  void SwapWith(Object& dragged);
};

}  // namespace soccer
