#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/runtime.h"
#include "engine/core/shared.h"
#include "engine/scene/object.h"

namespace engine {

enum class SceneMode { kReplace, kAdd };

// A scene on its way in.
struct SceneLoad {
  std::string name;
  SceneMode mode = SceneMode::kReplace;
  // Stays at 0.9 while `allow_activation` is off.
  float progress = 0;
  bool allow_activation = true;
  bool done = false;
  Event<> completed;
};

// The runtime's objects, and the running of their hooks.
class Scene {
 public:
  Scene();
  ~Scene();
  static Scene& Instance() { return Single<Scene>(); }

  // A scene is the template "Scenes/NAME", whose root's children become root objects. It comes in
  // at the start of a later frame. Replacing destroys all roots not kept across scenes.
  Shared<SceneLoad> Load(std::string name, SceneMode mode = SceneMode::kReplace);
  void LoadNow(const std::string& name, SceneMode mode = SceneMode::kReplace);
  // The last scene that replaced another.
  const std::string& Name() const { return name_; }
  Event<const std::string&> loaded;

  std::vector<Ref<Object>> Roots() const;
  std::vector<Ref<Object>> AllObjects(Hidden hidden = Hidden::kSkip) const;

  template <class T>
  std::vector<Ref<T>> FindAll(Hidden hidden = Hidden::kSkip) const {
    std::vector<Ref<T>> found;
    for (const Ref<Object>& object : AllObjects(hidden)) {
      for (Ref<T>& match : object->GetComponents<T>()) found.push_back(std::move(match));
    }
    return found;
  }
  template <class T>
  Ref<T> Find(Hidden hidden = Hidden::kSkip) const {
    for (const Ref<Object>& object : AllObjects(hidden)) {
      if (Ref<T> found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // The host reports these; they reach every running component.
  void NotifyFocus(bool focused);
  void NotifyQuit();

  // An empty root outside the scene, to build a template under. No hook runs in it.
  Ref<Object> CreatePrototype(std::string name);

  // Frees the memory of what was destroyed, which otherwise lasts to the end of the frame: only
  // between frames. Says how many objects and components that was.
  size_t FreeBuried();

 private:
  friend class Object;
  friend class Component;
  friend class Cloner;
  friend void Destroy(Ref<Object>, float);
  friend void DestroyNow(Ref<Object>);
  friend void RemoveComponent(Ref<Component>, float);
  friend void RemoveComponentNow(Ref<Component>);

  // The components with one per-frame hook, by update order.
  struct HookList {
    struct Entry {
      Ref<Component> component;
      int order;
    };
    std::vector<Entry> entries;
    std::vector<Entry> joining;
  };
  struct Doomed {
    Ref<Object> object;
    Ref<Component> component;
    float time;
  };

  void Refresh(Component& component);
  void Retire(Component& component);
  void Bury(Component& component);
  void DestroyTree(Object& object);
  void Remove(Component& component);
  void RunStarts();
  void RunHooks(HookList& list, void (Component::*hook)(), const char* where);
  void AdvanceLoads();
  void DestroyDoomed();
  void CleanUp();
  void Shutdown();

  std::string name_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<std::unique_ptr<Object>> prototypes_;
  std::vector<Ref<Component>> starting_;
  HookList fixed_, update_, late_;
  std::vector<Doomed> doomed_;
  std::vector<std::unique_ptr<Tracked>> graveyard_;
  std::vector<Shared<SceneLoad>> loads_;
};

// Where a component class with a single instance keeps it: set it in `OnCreate`, and read it to ask
// whether one exists without making one.
template <class T>
Ref<T>& InstanceSlot() {
  return Single<Ref<T>>();
}

enum class Lifespan { kScene, kRuntime };

// The single `T`, made on a new root object called `name` when there is none.
template <class T>
T& SingleComponent(const char* name, Lifespan lifespan = Lifespan::kRuntime) {
  Ref<T>& slot = InstanceSlot<T>();
  if (!slot) {
    // Hidden until the slot is filled, so that the creation hook can already ask for the instance.
    const Ref<Object> object = Object::Create(name);
    if (lifespan == Lifespan::kRuntime) object->KeepAcrossScenes();
    object->SetActive(false);
    slot = object->AddComponent<T>();
    object->SetActive(true);
  }
  return *slot;
}

}  // namespace engine
