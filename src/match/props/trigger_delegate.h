#pragma once

#include <map>
#include <string>

#include "engine/physics/physics.h"
#include "foundation/vocabulary.h"

namespace soccer {

// Sorts a trigger's contacts by the other collider's tag. A tag has one callback of each kind.
class TriggerDelegate : public Component, public engine::ContactListener {
 public:
  using Callback = Action<Ref<engine::Collider>>;
  using Callbacks = std::map<std::string, Callback, std::less<>>;

  void AddTriggerEnterDelegate(const std::string& tag, Callback callback) {
    dic_EnterEvent[tag] = std::move(callback);
  }
  void AddTriggerStayDelegate(const std::string& tag, Callback callback) {
    dic_StayEvent[tag] = std::move(callback);
  }
  void AddTriggerExitDelegate(const std::string& tag, Callback callback) {
    dic_ExitEvent[tag] = std::move(callback);
  }
  void RemoveTriggerEnterDelegate(const std::string& tag) { dic_EnterEvent.erase(tag); }
  void RemoveTriggerStayDelegate(const std::string& tag) { dic_StayEvent.erase(tag); }
  void RemoveTriggerExistDelegate(const std::string& tag) { dic_ExitEvent.erase(tag); }
  void RemoveAllDelegate();

  // Take over another trigger's callbacks, for the tags that have none here.
  void CopyEnterEvent(Callbacks other) { dic_EnterEvent.merge(other); }
  void CopyStayEvent(Callbacks other) { dic_StayEvent.merge(other); }
  void CopyExitEvent(Callbacks other) { dic_ExitEvent.merge(other); }

  void OnTriggerEnter(Ref<engine::Collider> other) override;
  void OnTriggerStay(Ref<engine::Collider> other) override;
  void OnTriggerExit(Ref<engine::Collider> other) override;

  Callbacks dic_EnterEvent, dic_StayEvent, dic_ExitEvent;
};

}  // namespace soccer
