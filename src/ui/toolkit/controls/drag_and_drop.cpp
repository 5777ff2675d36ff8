/*
 * Runs a drag from one element to another by way of a copy under the canvas. OnBeginDrag claims
 * the shared slot dragAndDrop and makes the copy, OnDrag keeps it under the pointer, and OnDrop,
 * called on the target, asks the listeners before the two swap places. The original does not move
 * until then. OnEndDrag frees the slot and destroys the copy.
 */
#include "ui/toolkit/controls/drag_and_drop.h"

#include "ui/toolkit/ui.h"

namespace soccer {

ENGINE_COMPONENT(ZOR_DragAndDropBase);

void ZOR_DragAndDropBase::AddDropEndListener(Owner owner, Veto function) {
  dropEndEvent->Set(owner, [function](Ref<Object> dragged, Ref<Object> target, bool& allowed) {
    allowed = false;  // A listener that fails refuses.
    allowed = function(dragged, target);
  });
}

void ZOR_DragAndDropBase::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, switchObj, disableDrag);
}

void ZOR_DragAndDropBase::OnCreate() {
  GetObject().SetTag(kTag);
  vec3_origLocalScale = GetObject().LocalScale();
}

void ZOR_DragAndDropBase::OnDisable() {
  // Another element may be the one being dragged, so only the holder of the slot clears it.
  if (*dragAndDrop == this) *dragAndDrop = nullptr;
  Destroy(m_DraggingGO);
}

void ZOR_DragAndDropBase::OnBeginDrag(const PointerEvent& event) {
  if (*dragAndDrop) return;
  *dragAndDrop = this;
  const auto canvas = GetObject().GetComponentInParent<engine::Canvas>();
  if (!canvas) return;
  *goLastDrag = GetObject();
  m_DraggingGO = Instantiate(GetObject(), canvas->GetObject());
  // The copy is only a picture and must not act as a drag element itself.
  engine::RemoveComponentNow(m_DraggingGO->GetComponent<ZOR_DragAndDropBase>());
  RectOf(m_DraggingGO)->SetSize(RectOf(GetObject())->Size());
  // The copy lies right under the pointer. If it caught events, the elements below would hear
  // neither the hover nor the drop.
  m_DraggingGO->GetOrAddComponent<CanvasGroup>()->blocks_pointer = false;
  (*endDragEvent)(event.position);
  OnDrag(event);
}

void ZOR_DragAndDropBase::OnDrag(const PointerEvent& event) {
  if (!m_DraggingGO) return;
  if (disableDrag) return m_DraggingGO->SetActive(false);
  m_DraggingGO->SetRotation(GetObject().Rotation());
  // The centre of the copy, not its pivot, goes under the pointer. With the pivot at x 100 and the
  // centre at 130 this is -30, so a pointer at 500 puts the pivot at 470 and the centre at 500.
  const Vec3 center_to_pivot = m_DraggingGO->Position() - RectOf(m_DraggingGO)->WorldCenter();
  m_DraggingGO->SetPosition(engine::Canvas::ScreenToWorld(event.position) + center_to_pivot);
  (*dragEvent)(event.position);
}

void ZOR_DragAndDropBase::OnEndDrag(const PointerEvent&) {
  if (*dragAndDrop == this) *dragAndDrop = nullptr;
  DestroyNow(m_DraggingGO);
  GetObject().SetLocalScale(vec3_origLocalScale);
}

void ZOR_DragAndDropBase::OnPointerEnter(const PointerEvent& event) {
  constexpr float kWelcome = 1.2f;
  const Ref<Object> dragged = GetDropElement(event);
  if (dragged && dragged != &GetObject() && dragged->Tag() == kTag)
    GetObject().SetLocalScale(vec3_origLocalScale * kWelcome);
}

void ZOR_DragAndDropBase::OnPointerExit(const PointerEvent&) {
  GetObject().SetLocalScale(vec3_origLocalScale);
}

void ZOR_DragAndDropBase::OnDrop(const PointerEvent& event) {
  const Ref<Object> dragged = GetDropElement(event);
  // A second finger's drag was ignored, and so is its drop.
  if (!dragged || dragged == &GetObject() || dragged->Tag() != kTag || dragged != *goLastDrag)
    return;
  *dragAndDrop = nullptr;
  GetObject().SetLocalScale(vec3_origLocalScale);
  bool allowed = true;
  (*dropEndEvent)(dragged, GetObject(), allowed);
  // A listener may have destroyed either object, so both are tested again. The switchObj that
  // counts is the dragged element's, not the target's.
  if (!allowed || !dragged || !Alive() || !dragged->GetComponent<ZOR_DragAndDropBase>()->switchObj)
    return;
  VormDebug::Log("switchObj {} {}", true, switchObj);
  SwapWith(*dragged);
}

void ZOR_DragAndDropBase::SwapWith(Object& dragged) {
  Object& target = GetObject();
  // All of this is read before the first SetParent, which changes it.
  const Ref<Object> origin = dragged.Parent();
  const Vec3 origin_position = dragged.LocalPosition();
  const int origin_index = dragged.SiblingIndex(), target_index = target.SiblingIndex();
  dragged.SetParent(target.Parent());
  dragged.SetLocalPosition(target.LocalPosition());
  target.SetParent(origin);
  target.SetLocalPosition(origin_position);
  // In a row or grid the order is the place.
  dragged.SetSiblingIndex(target_index);
  // The dragged one must go first for this order of reads. In A D B T, D moves to 3 and gives A B
  // T D, then T moves to 1 and gives A T B D.
  target.SetSiblingIndex(origin_index);
  dragged.SetLocalScale(vec3_origLocalScale);
  target.SetLocalScale(vec3_origLocalScale);
}

}  // namespace soccer
