/*
 * Passes a trigger's enter, stay and exit contacts to the callback registered for the other
 * collider's tag, with a separate map for each kind of contact. A contact whose tag has no entry
 * is ignored.
 */
#include "match/props/trigger_delegate.h"

namespace soccer {
namespace {

void Dispatch(const TriggerDelegate::Callbacks& callbacks, const Ref<engine::Collider>& other) {
  const auto found = callbacks.find(other->GetObject().Tag());
  if (found != callbacks.end()) Call(found->second, other);
}

}  // namespace

ENGINE_COMPONENT(TriggerDelegate);

void TriggerDelegate::RemoveAllDelegate() {
  dic_EnterEvent.clear();
  dic_StayEvent.clear();
  dic_ExitEvent.clear();
}

void TriggerDelegate::OnTriggerEnter(Ref<engine::Collider> other) {
  Dispatch(dic_EnterEvent, other);
}
void TriggerDelegate::OnTriggerStay(Ref<engine::Collider> other) { Dispatch(dic_StayEvent, other); }
void TriggerDelegate::OnTriggerExit(Ref<engine::Collider> other) { Dispatch(dic_ExitEvent, other); }

}  // namespace soccer
