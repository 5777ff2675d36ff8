/*
 * Keeps the tree of scene objects: who owns each one, whether it shows, where it lies in the
 * world, and how it is found and cloned. An object is owned by its parent's child list or by one
 * of the scene's two root lists, and Siblings picks the list from parent_ and prototype_root_, so
 * parent_ must be right before it is called. World placements are cached, marked stale down the
 * tree and recomputed from the ancestors down. A change of activity or parent ends in
 * RefreshShowing, which settles all flags before the scene refreshes the affected components.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// A flattened axis has no inverse; everything on it is at zero.
Vec3 Divided(Vec3 v, Vec3 scale) {
  // Dividing (6, 4, 5) by (2, 0, 1) gives (3, 0, 5).
  for (int axis = 0; axis < 3; ++axis) v[axis] = scale[axis] != 0 ? v[axis] / scale[axis] : 0;
  return v;
}

void CollectTree(Object& object, Hidden hidden, std::vector<Ref<Object>>& tree) {
  tree.emplace_back(object);
  for (const auto& child : object.ChildList()) {
    // An inactive child takes its whole subtree out of the result, but the object the walk starts
    // from is listed even when inactive. Parents come before their children.
    if (hidden == Hidden::kInclude || child->Active()) CollectTree(*child, hidden, tree);
  }
}

}  // namespace

Object::~Object() = default;

Ref<Object> Object::Create(std::string name, Ref<Object> parent) {
  std::unique_ptr<Object> owned(new Object(std::move(name)));
  Object& object = *owned;
  // Set before Siblings reads it to choose the owning list. Moving the owner into that list does
  // not move the object, so the reference stays good.
  object.parent_ = parent.Get();
  object.showing_ = !parent || parent->showing_;
  object.Siblings().push_back(std::move(owned));
  return object;
}

Ref<Object> Object::FindInScene(std::string_view path) {
  if (path.starts_with('/')) path.remove_prefix(1);
  const size_t slash = path.find('/');
  for (const Ref<Object>& object : Scene::Instance().AllObjects()) {
    if (object->name_ != path.substr(0, slash)) continue;
    // For "/Canvas/Panel" the first name is matched against whatever AllObjects lists, and the
    // rest is searched below the match. A result that is not showing does not end the search, so a
    // later object of the same name can still be found.
    const Ref<Object> found = slash == path.npos ? object : object->Find(path.substr(slash + 1));
    if (found && found->showing_) return found;
  }
  return nullptr;
}

Ref<Object> Object::FindWithTag(std::string_view tag) {
  const std::vector<Ref<Object>> found = FindAllWithTag(tag);
  return found.empty() ? nullptr : found.front();
}

std::vector<Ref<Object>> Object::FindAllWithTag(std::string_view tag) {
  std::vector<Ref<Object>> objects = Scene::Instance().AllObjects();
  std::erase_if(objects, [tag](const Ref<Object>& object) { return object->tag_ != tag; });
  return objects;
}

void Object::SetLayerOfTree(int layer) {
  layer_ = layer;
  for (const auto& child : children_) child->SetLayerOfTree(layer);
}

std::string Object::Path() const { return parent_ ? parent_->Path() + '/' + name_ : name_; }

void Object::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  RefreshShowing();
}

bool Object::IsPrototype() const { return parent_ ? parent_->IsPrototype() : prototype_root_; }

void Object::KeepAcrossScenes() { Root()->persistent_ = true; }

// All flags change before any hook runs, so that a hook finds the whole tree in its new state.
void Object::RefreshShowing() {
  // Held as references rather than pointers, because a hook run for one component may destroy
  // another that is still waiting in the list.
  std::vector<Ref<Component>> changed;
  CollectShowingChanges(changed);
  Scene& scene = Scene::Instance();
  for (const Ref<Component>& component : changed) {
    if (component) scene.Refresh(*component);
  }
}

void Object::CollectShowingChanges(std::vector<Ref<Component>>& changed) {
  const bool showing = active_ && Alive() && (parent_ ? parent_->showing_ : !prototype_root_);
  // Children depend on their ancestors only through this flag, so when it stays the same the
  // subtree below needs no visit. A prototype root never shows, which hides everything under it.
  if (showing == showing_) return;
  showing_ = showing;
  for (const auto& component : components_) {
    if (!showing) component->StopSequences();
    changed.emplace_back(component.get());
  }
  for (const auto& child : children_) child->CollectShowingChanges(changed);
}

Ref<Object> Object::Root() { return parent_ ? parent_->Root() : this; }

std::vector<std::unique_ptr<Object>>& Object::Siblings() const {
  if (parent_) return parent_->children_;
  return prototype_root_ ? Scene::Instance().prototypes_ : Scene::Instance().roots_;
}

std::unique_ptr<Object> Object::Unlink() {
  auto& siblings = Siblings();
  // The place must be looked up while parent_ still names the old list. Afterwards parent_ is
  // null, and the caller has to set it before using Siblings again.
  const auto place = siblings.begin() + SiblingIndex();
  std::unique_ptr<Object> owned = std::move(*place);
  siblings.erase(place);
  parent_ = nullptr;
  return owned;
}

void Object::SetParent(Ref<Object> parent, Keep keep) {
  if (parent.Get() == parent_ || !Alive()) return;
  // IsUnder counts the object itself, so this also refuses an object as its own parent. Both
  // checks come before any change, so a throw leaves the tree as it was.
  if (parent && parent->IsUnder(*this)) throw std::logic_error(Path() + " cannot go under itself");
  if (prototype_root_) throw std::logic_error(Path() + " is a prototype: instantiate it");

  for (const auto& component : components_) component->OnParentChanging();
  // A copy, since the cached placement is recomputed once the parent changes.
  const Placement world = World();
  std::unique_ptr<Object> owned = Unlink();
  ChangeStructure();
  parent_ = parent.Get();
  Siblings().push_back(std::move(owned));
  InvalidateWorld();
  if (keep == Keep::kWorld) {
    // The setters work against the new parent: a world scale of 2 under a parent scaled by 4
    // becomes a local scale of 0.5. On an axis the parent flattens to zero, the local scale
    // becomes 0.
    SetLocalScale(parent_ ? Divided(world.scale, parent_->WorldScale()) : world.scale);
    SetRotation(world.rotation);
    SetPosition(world.position);
  }
  for (const auto& component : components_) component->OnParentChanged(keep == Keep::kWorld);
  // Comes after the OnParentChanged hooks, so they still see the old showing state.
  RefreshShowing();
}

bool Object::IsUnder(const Object& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsUnder(ancestor));
}

std::vector<Ref<Object>> Object::Children() const {
  std::vector<Ref<Object>> children;
  for (const auto& child : children_) children.emplace_back(child.get());
  return children;
}

std::vector<Ref<Object>> Object::Tree(Hidden hidden) {
  std::vector<Ref<Object>> tree;
  if (Alive()) CollectTree(*this, hidden, tree);
  return tree;
}

int Object::SiblingIndex() const {
  const auto& siblings = Siblings();
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) -
                          siblings.begin());
}

void Object::SetSiblingIndex(int index) {
  if (!Alive()) return;
  // Unlink clears parent_, and without this copy the object would go into a root list.
  Object* const parent = parent_;
  std::unique_ptr<Object> owned = Unlink();
  parent_ = parent;
  auto& siblings = Siblings();
  // The index is clamped after removal: of three siblings two remain, so the valid places are 0 to
  // 2 and any larger index means last.
  siblings.insert(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())),
                  std::move(owned));
}

void Object::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

Ref<Object> Object::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  for (const auto& child : children_) {
    if (child->name_ != path.substr(0, slash)) continue;
    if (slash == path.npos) return child.get();
    // When the rest of the path is not found here, the loop goes on to the next child with the
    // same name, so duplicates do not hide a match.
    if (Ref<Object> found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Ref<Object> Object::FindDeep(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    // Depth first: a match deep under the first child wins over a direct child further along.
    if (Ref<Object> found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

void Object::RefreshWorld() const {
  if (parent_) {
    const Placement& above = parent_->World();
    // With no rotation, a parent at (10, 0, 0) scaled by 2 puts a child with local position (3, 0,
    // 0) at (16, 0, 0). Scales multiply axis by axis.
    world_ = {above.position + above.rotation * (above.scale * local_position_),
              above.rotation * local_rotation_, above.scale * local_scale_};
  } else {
    world_ = {local_position_, local_rotation_, local_scale_};
  }
  world_stale_ = false;
}

// Below a stale object all are stale, because refreshing one refreshes its ancestors first.
void Object::InvalidateWorld() {
  if (world_stale_) return;
  world_stale_ = true;
  for (const auto& child : children_) child->InvalidateWorld();
}

void Object::SetLocalPosition(Vec3 position) {
  local_position_ = position;
  InvalidateWorld();
}

void Object::SetLocalRotation(Quat rotation) {
  // Only when it has drifted, so that writing back a value that was read changes nothing.
  const bool drifted = std::abs(glm::dot(rotation, rotation) - 1) > 1e-6f;
  local_rotation_ = drifted ? glm::normalize(rotation) : rotation;
  InvalidateWorld();
}

void Object::SetLocalScale(Vec3 scale) {
  local_scale_ = scale;
  InvalidateWorld();
}

void Object::SetPosition(Vec3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Object::SetRotation(Quat rotation) {
  // World rotation is the parent's times the local one, so the local one is the parent's inverse
  // times the world one.
  SetLocalRotation(parent_ ? Inverse(parent_->Rotation()) * rotation : rotation);
}

Mat4 Object::WorldMatrix() const {
  const Placement& world = World();
  return Compose(world.position, world.rotation, world.scale);
}

void Object::SetForward(Vec3 direction) {
  // A direction that normalises to zero points nowhere, so the rotation is left alone.
  if (Normalized(direction) != kZero) SetRotation(LookRotation(direction));
}

void Object::LookAt(Vec3 point, Vec3 up) {
  const Vec3 direction = point - Position();
  if (Normalized(direction) != kZero) SetRotation(LookRotation(direction, up));
}

void Object::RotateAround(Vec3 point, Vec3 world_axis, float degrees) {
  const Quat turn = AngleAxis(degrees, world_axis);
  // Turns the offset from the pivot: an object at (3, 0, 0) turned 180 degrees about the y axis
  // through (1, 0, 0) lands at (-1, 0, 0). The rotation then turns by the same amount.
  SetPosition(point + turn * (Position() - point));
  SetRotation(turn * Rotation());
}

Vec3 Object::TransformPoint(Vec3 local) const {
  const Placement& world = World();
  return world.position + world.rotation * (world.scale * local);
}

Vec3 Object::InverseTransformPoint(Vec3 point) const {
  const Placement& world = World();
  // Undoes TransformPoint in reverse order: for a parent at (10, 0, 0) scaled by 2, the point (16,
  // 0, 0) gives 6, then 3.
  return Divided(Inverse(world.rotation) * (point - world.position), world.scale);
}

namespace {
// Each thread has its own counter, so versions can be compared only on the thread that read them.
thread_local uint64_t structure_version = 0;
}  // namespace

uint64_t Object::StructureVersion() { return structure_version; }
void Object::ChangeStructure() { ++structure_version; }

Component& Object::Attach(const ComponentType& type) {
  ChangeStructure();
  Component& component = *components_.emplace_back(type.make());
  // The constructor has already run by now, so it cannot use the object. No hook runs here;
  // AddComponent refreshes the component itself, while Cloner waits until the whole tree is ready.
  component.object_ = this;
  component.type_ = &type;
  return component;
}

Ref<Component> Object::AddComponent(const ComponentType& type) {
  if (!Alive()) throw EmptyReference("added a component to the destroyed " + name_);
  const Ref<Component> component = Attach(type);
  Scene::Instance().Refresh(*component);
  return component;
}

// Copies in two passes, first the whole tree and then the fields. A field may refer to something
// later in the tree, so the map of clones must be complete before any reference is redirected.
class Cloner {
 public:
  static Ref<Object> Clone(Object& original, Ref<Object> parent, const Action<Object&>& prepare) {
    Cloner cloner;
    std::unique_ptr<Object> owned = cloner.CopyTree(original);
    cloner.CopyAllFields();

    const Ref<Object> clone = owned.get();
    clone->name_ += "(Clone)";
    // Inactive until it is in place and prepared, so that no hook runs early.
    const bool active = std::exchange(clone->active_, false);
    // The clone enters the scene as a root first. With an empty parent SetParent returns at once
    // and it stays there; otherwise it moves, keeping its local placement.
    clone->Siblings().push_back(std::move(owned));
    clone->SetParent(std::move(parent), Keep::kLocal);
    clone->active_ = active;
    if (prepare) prepare(*clone);
    // The prepare call may have destroyed the clone, in which case the returned reference is
    // empty.
    if (clone) clone->RefreshShowing();
    return clone;
  }

 private:
  std::unique_ptr<Object> CopyTree(Object& original) {
    // Neither the prototype mark nor the mark that keeps an object across scenes is copied.
    std::unique_ptr<Object> copy(new Object(original.name_));
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->active_ = original.active_;
    copy->local_position_ = original.local_position_;
    copy->local_rotation_ = original.local_rotation_;
    copy->local_scale_ = original.local_scale_;
    clones_.emplace(&original, copy.get());
    for (const auto& component : original.components_) {
      Component& twin = copy->Attach(*component->type_);
      twin.enabled_ = component->enabled_;
      clones_.emplace(component.get(), &twin);
      components_.emplace_back(component.get(), &twin);
    }
    for (const auto& child : original.children_) {
      copy->children_.emplace_back(CopyTree(*child))->parent_ = copy.get();
    }
    return copy;
  }

  void CopyAllFields() const {
    for (const auto& [original, twin] : components_) {
      FieldList from, to;
      original->DescribeFields(from);
      twin->DescribeFields(to);
      internal::CopyFields(to, from, clones_);
    }
  }

  // Holds objects and components alike, so that a reference to either can be redirected.
  CloneMap clones_;
  std::vector<std::pair<Component*, Component*>> components_;
};

Ref<Object> Instantiate(Ref<Object> original, Ref<Object> parent) {
  return Cloner::Clone(*original, std::move(parent), nullptr);
}

Ref<Object> Instantiate(Ref<Object> original, Vec3 position, Quat rotation, Ref<Object> parent) {
  return Cloner::Clone(*original, std::move(parent), [&](Object& clone) {
    // Runs after the clone has its parent, so the position and rotation are world values whatever
    // the parent's placement.
    clone.SetPosition(position);
    clone.SetRotation(rotation);
  });
}

Ref<Object> Instantiate(Ref<Object> original, Ref<Object> parent, const Action<Object&>& prepare) {
  return Cloner::Clone(*original, std::move(parent), prepare);
}

}  // namespace engine
