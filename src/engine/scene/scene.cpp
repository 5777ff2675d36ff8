/*
 * Drives components through their lives, frame by frame. Refresh compares a component's flags with
 * the hooks it has had and calls those for creation, enabling and disabling; RunStarts then gives
 * newly enabled components their OnStart and passes them to the lists that RunHooks walks in the
 * update phases. Destruction has two stages: hooks run and references are emptied first, while the
 * memory waits in graveyard_ for FreeBuried. Since a hook may create, move or destroy objects,
 * loops that run hooks check their targets again before use.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/loaded_assets.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

// A hook that throws is reported and goes no further, so the caller's bookkeeping and the other
// components' hooks still follow.
void RunHook(Component& component, void (Component::*hook)(), const char* name) {
  try {
    (component.*hook)();
  } catch (...) {
    ReportCurrentException((component.TypeName() + "::" + name).c_str());
  }
}

// What was destroyed may have been all that held an asset.
[[maybe_unused]] const bool kBuriedForget = AddAssetCache([] {
  Scene* scene = Runtime::Current().GetIfCreated<Scene>();
  return scene ? scene->FreeBuried() : 0;
});

}  // namespace

Scene::Scene() {
  Runtime& runtime = Runtime::Current();
  runtime.AddStep(Phase::kStart, [this] {
    AdvanceLoads();
    RunStarts();
  });
  runtime.AddStep(Phase::kFixedUpdate,
                  [this] { RunHooks(fixed_, &Component::OnFixedUpdate, "OnFixedUpdate"); });
  runtime.AddStep(Phase::kUpdate, [this] { RunHooks(update_, &Component::OnUpdate, "OnUpdate"); });
  runtime.AddStep(Phase::kLateUpdate, [this] {
    RunHooks(late_, &Component::OnLateUpdate, "OnLateUpdate");
    // So that nothing is drawn once before it has started, or after it was doomed.
    RunStarts();
    DestroyDoomed();
  });
  runtime.AddStep(Phase::kCleanUp, [this] { CleanUp(); });
  runtime.AddShutdownStep([this] { Shutdown(); });
}

Scene::~Scene() = default;

Shared<SceneLoad> Scene::Load(std::string name, SceneMode mode) {
  return loads_.emplace_back(MakeShared<SceneLoad>(SceneLoad{std::move(name), mode}));
}

void Scene::AdvanceLoads() {
  constexpr float kReadyProgress = 0.9f;
  if (loads_.empty()) return;
  // Only the front load is looked at, so one with allow_activation off also holds back those
  // queued behind it.
  const Shared<SceneLoad> load = loads_.front();
  // One frame passes first, so that a loading screen can be seen.
  if (std::exchange(load->progress, kReadyProgress) == 0 || !load->allow_activation) return;
  // Off the queue before any hook runs, since a hook may call Load and grow loads_.
  loads_.erase(loads_.begin());
  Guarded("loading a scene", [&] { LoadNow(load->name, load->mode); });
  load->progress = 1;
  load->done = true;
  load->completed();
}

void Scene::LoadNow(const std::string& name, SceneMode mode) {
  const Ref<Object> prototype = LoadTemplate("Scenes/" + name);
  if (!prototype) return ReportMissing("scene", name);
  if (mode == SceneMode::kReplace) {
    // The template was looked up first, so a missing scene leaves the current one untouched. Hooks
    // run by this loop may destroy a later root or move it under another, hence the checks on
    // each.
    for (const Ref<Object>& root : Roots()) {
      if (root && !root->persistent_ && !root->parent_) DestroyNow(root);
    }
    name_ = name;
    // Whatever only the old scene used, once the new one has taken what it shares with it.
    UnloadUnusedAssetsSoon();
  }

  // All roots are in place before the first creation hook, which may look for the others.
  const Ref<Object> holder =
      Instantiate(prototype, nullptr, [](Object& clone) { clone.SetActive(false); });
  std::vector<Ref<Component>> created;
  for (const Ref<Object>& root : holder->Children()) {
    roots_.push_back(root->Unlink());
    root->InvalidateWorld();
    root->CollectShowingChanges(created);
  }
  // The roots have moved out by now, so they do not die with it.
  DestroyNow(holder);
  for (const Ref<Component>& component : created) {
    if (component) Refresh(*component);
  }
  loaded(name);
}

std::vector<Ref<Object>> Scene::Roots() const {
  std::vector<Ref<Object>> roots;
  for (const auto& root : roots_) roots.emplace_back(root.get());
  return roots;
}

std::vector<Ref<Object>> Scene::AllObjects(Hidden hidden) const {
  std::vector<Ref<Object>> objects;
  for (const auto& root : roots_) {
    // Tree begins with the object itself whether or not it is active, so an inactive root has to
    // be left out here.
    if (hidden == Hidden::kInclude || root->active_) {
      std::ranges::move(root->Tree(hidden), std::back_inserter(objects));
    }
  }
  return objects;
}

void Scene::NotifyFocus(bool focused) {
  for (const Ref<Component>& component : FindAll<Component>()) {
    if (component && component->running_) {
      Guarded("OnFocusChanged", [&] { component->OnFocusChanged(focused); });
    }
  }
}

void Scene::NotifyQuit() {
  for (const Ref<Component>& component : FindAll<Component>()) {
    if (component && component->running_) RunHook(*component, &Component::OnQuit, "OnQuit");
  }
}

Ref<Object> Scene::CreatePrototype(std::string name) {
  Object& root = *prototypes_.emplace_back(new Object(std::move(name)));
  root.prototype_root_ = true;
  return root;
}

// Brings a component's hooks in line with its flags. Any hook may change those again.
void Scene::Refresh(Component& component) {
  // Creation asks only for a showing object, so a disabled component gets OnCreate too.
  if (!component.created_ && !component.dying_ && component.object_->showing_) {
    component.created_ = true;
    component.creating_ = true;
    RunHook(component, &Component::OnCreate, "OnCreate");
    component.creating_ = false;
  }
  // A change of flags inside OnCreate gets no further than this; the outer call reads the flags
  // afterwards. A component that disables itself there therefore gets neither OnEnable nor
  // OnDisable.
  if (component.creating_) return;
  const bool run = !component.dying_ && component.enabled_ && component.object_->showing_;
  if (run == component.running_) return;
  component.running_ = run;
  if (!run) return RunHook(component, &Component::OnDisable, "OnDisable");
  // Disabling and enabling again before the next RunStarts queues it twice; started_ makes that
  // function skip the second entry.
  if (!component.started_) starting_.emplace_back(component);
  RunHook(component, &Component::OnEnable, "OnEnable");
}

void Scene::RunStarts() {
  while (!starting_.empty()) {
    // Hooks add to the fresh list, and the outer loop goes on until it stays empty, so what an
    // OnStart creates is started in this same call.
    std::vector<Ref<Component>> batch = std::exchange(starting_, {});
    std::erase(batch, nullptr);
    std::ranges::stable_sort(batch, {}, [](const auto& each) { return each->UpdateOrder(); });
    for (const Ref<Component>& component : batch) {
      if (!component || !component->running_ || component->started_) continue;
      component->started_ = true;
      const HookList::Entry entry{component, component->UpdateOrder()};
      if (component->type_->fixed_updates) fixed_.joining.push_back(entry);
      if (component->type_->updates) update_.joining.push_back(entry);
      if (component->type_->late_updates) late_.joining.push_back(entry);
      RunHook(*component, &Component::OnStart, "OnStart");
    }
  }
}

void Scene::RunHooks(HookList& list, void (Component::*hook)(), const char* where) {
  RunStarts();
  for (HookList::Entry& entry : list.joining) {
    // Goes after those of equal order, so that the first started runs first: a 0 joining orders 0,
    // 0, 5 goes in at index 2.
    const auto place =
        std::ranges::upper_bound(list.entries, entry.order, {}, &HookList::Entry::order);
    list.entries.insert(place, std::move(entry));
  }
  list.joining.clear();

  bool any_dead = false;
  for (const HookList::Entry& entry : list.entries) {
    Component* component = entry.component.Get();
    if (!component) {
      any_dead = true;
    } else if (component->running_) {
      RunHook(*component, hook, where);
    }
  }
  if (any_dead) std::erase_if(list.entries, [](const auto& entry) { return !entry.component; });
}

// With dying_ set first, Refresh can only disable. A component that was never created gets no hook
// at all.
void Scene::Retire(Component& component) {
  if (std::exchange(component.dying_, true)) return;
  Refresh(component);
  if (component.created_) RunHook(component, &Component::OnDestroy, "OnDestroy");
}

void Scene::Bury(Component& component) {
  component.dying_ = true;
  component.StopSequences();
  component.CancelCalls();
  component.MarkDead();
}

void Scene::DestroyTree(Object& object) {
  if (std::exchange(object.dying_, true)) return;
  // A hook may move, destroy or add objects, so the tree is walked until it holds no surprises.
  for (bool again = true; again && object.Alive();) {
    again = false;
    for (const Ref<Component>& component :
         object.GetComponentsInChildren<Component>(Hidden::kInclude)) {
      // Skips what an earlier hook destroyed or moved out of the tree, which then survives. If an
      // OnDestroy adds a component, the next pass retires it; the walk ends with a pass that finds
      // nothing to do.
      if (!component || component->dying_ || !component->object_->IsUnder(object)) continue;
      Retire(*component);
      again = true;
    }
  }
  if (!object.Alive()) return;  // A hook destroyed an ancestor.

  for (const Ref<Object>& member : object.Tree(Hidden::kInclude)) {
    for (const auto& component : member->components_) Bury(*component);
    member->showing_ = false;
    member->MarkDead();
  }
  graveyard_.push_back(object.Unlink());
  Object::ChangeStructure();
}

void Scene::Remove(Component& component) {
  if (component.dying_) return;
  Retire(component);
  // Its own hooks may have destroyed the whole object, which has then buried this component too.
  if (!component.Alive()) return;
  Bury(component);
  auto& components = component.object_->components_;
  const auto place = std::ranges::find(components, &component, &std::unique_ptr<Component>::get);
  graveyard_.push_back(std::move(*place));
  components.erase(place);
  Object::ChangeStructure();
}

void Scene::DestroyDoomed() {
  const float now = Time().Now();
  for (size_t i = 0; i < doomed_.size(); ++i) {
    // A copy and an index, because the hooks may call Destroy and so reallocate doomed_. New
    // entries already due are handled in this same pass.
    const Doomed doomed = doomed_[i];
    if (doomed.time > now) continue;
    DestroyNow(doomed.object);
    RemoveComponentNow(doomed.component);
  }
  // An entry also goes early when its target died by other means: doomed at 10 with a delay of 2
  // and destroyed at 11, it does not wait for 12.
  std::erase_if(doomed_, [](const Doomed& doomed) { return !doomed.object && !doomed.component; });
}

void Scene::CleanUp() {
  // Takes what was doomed since the late update. Assets come last, when the freed components have
  // let go of theirs.
  DestroyDoomed();
  FreeBuried();
  UnloadDueAssets();
}

size_t Scene::FreeBuried() {
  size_t freed = 0;
  // A destructor may bury more.
  while (!graveyard_.empty()) {
    freed += graveyard_.size();
    std::exchange(graveyard_, {}).clear();
  }
  return freed;
}

void Scene::Shutdown() {
  // Newest first, so that the services which were there from the start see everything else go.
  while (!roots_.empty()) DestroyTree(*roots_.back());
  while (!prototypes_.empty()) DestroyTree(*prototypes_.back());
  CleanUp();
}

void Destroy(Ref<Object> object, float delay) {
  if (object) Scene::Instance().doomed_.push_back({object, nullptr, Time().Now() + delay});
}

void DestroyNow(Ref<Object> object) {
  if (object) Scene::Instance().DestroyTree(*object);
}

void DestroyChildren(Ref<Object> parent) {
  for (const Ref<Object>& child : parent->Children()) Destroy(child);
}

void DestroyChildrenNow(Ref<Object> parent) {
  // Destroying one child may take a sibling along; its reference is then empty and DestroyNow
  // passes over it.
  for (const Ref<Object>& child : parent->Children()) DestroyNow(child);
}

void RemoveComponent(Ref<Component> component, float delay) {
  if (component) Scene::Instance().doomed_.push_back({nullptr, component, Time().Now() + delay});
}

void RemoveComponentNow(Ref<Component> component) {
  if (component) Scene::Instance().Remove(*component);
}

}  // namespace engine
