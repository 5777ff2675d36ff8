#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/cached_cast.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

// Which placement a re-parenting leaves unchanged.
enum class Keep { kWorld, kLocal };
// Whether a search looks at objects that are not showing.
enum class Hidden { kSkip, kInclude };

// A node of the scene: a name, a placement, children and components. Keep it as a `Ref<Object>`.
class Object final : public Tracked {
 public:
  // A new, empty, active object at its parent's origin.
  static Ref<Object> Create(std::string name, Ref<Object> parent = nullptr);
  // The first showing object of that name, or "Parent/Child" path, anywhere in the scene.
  static Ref<Object> FindInScene(std::string_view path);
  static Ref<Object> FindWithTag(std::string_view tag);
  static std::vector<Ref<Object>> FindAllWithTag(std::string_view tag);
  ~Object() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // 0 to 31. Cameras and rays choose layers by a mask of `1 << layer`.
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  void SetLayerOfTree(int layer);
  // "Root/Child/Name", for messages.
  std::string Path() const;

  // The object's own flag.
  bool Active() const { return active_; }
  void SetActive(bool active);
  // Active, with all its ancestors, and in the scene.
  bool Showing() const { return showing_; }
  // Part of a loaded template, which lies outside the scene and is only there to be instantiated.
  bool IsPrototype() const;
  // Keeps this object's root through scene loads.
  void KeepAcrossScenes();

  Ref<Object> Parent() const { return parent_; }
  Ref<Object> Root();
  void SetParent(Ref<Object> parent, Keep keep = Keep::kWorld);
  // True for the object itself, too.
  bool IsUnder(const Object& ancestor) const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Ref<Object> Child(int index) const { return children_.at(index).get(); }
  // A copy, so the loop's body may destroy or move them.
  std::vector<Ref<Object>> Children() const;
  // For read-only walks that must be quick.
  const std::vector<std::unique_ptr<Object>>& ChildList() const { return children_; }
  // This object and all below it, parents first.
  std::vector<Ref<Object>> Tree(Hidden hidden = Hidden::kSkip);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A child by name, or a descendant by "Child/Grandchild", hidden or not.
  Ref<Object> Find(std::string_view path) const;
  // The first descendant of that name at any depth, hidden or not.
  Ref<Object> FindDeep(std::string_view name) const;

  Vec3 LocalPosition() const { return local_position_; }
  void SetLocalPosition(Vec3 position);
  Quat LocalRotation() const { return local_rotation_; }
  void SetLocalRotation(Quat rotation);
  Vec3 LocalEulerAngles() const { return engine::EulerAngles(local_rotation_); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
  Vec3 LocalScale() const { return local_scale_; }
  void SetLocalScale(Vec3 scale);

  Vec3 Position() const { return World().position; }
  void SetPosition(Vec3 position);
  Quat Rotation() const { return World().rotation; }
  void SetRotation(Quat rotation);
  Vec3 EulerAngles() const { return engine::EulerAngles(Rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
  // The product of the scales down from the root. There is no shear.
  Vec3 WorldScale() const { return World().scale; }
  Mat4 WorldMatrix() const;

  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  // Both leave the rotation alone when given no direction.
  void SetForward(Vec3 direction);
  void LookAt(Vec3 point, Vec3 up = kUp);
  // Turns about the object's own axes.
  void Rotate(Vec3 degrees) { SetLocalRotation(local_rotation_ * Euler(degrees)); }
  void RotateAround(Vec3 point, Vec3 world_axis, float degrees);

  // Local to world and back. Directions ignore position and scale.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Inverse(Rotation()) * world; }

  template <class T>
  Ref<T> AddComponent() {
    return AddComponent(ComponentTypeOf<T>()).template As<T>();
  }
  Ref<Component> AddComponent(const ComponentType& type);
  template <class T>
  Ref<T> GetOrAddComponent() {
    Ref<T> found = GetComponent<T>();
    return found ? found : AddComponent<T>();
  }
  const std::vector<std::unique_ptr<Component>>& ComponentList() const { return components_; }
  // Changes whenever, anywhere in this thread, a component comes or goes or an object moves to
  // another parent or is destroyed: a cache of what lies on or above objects then looks again.
  static uint64_t StructureVersion();

  // The first component that is a `T`, or empty.
  template <class T>
  Ref<T> GetComponent() const {
    return FindComponent<T>();
  }
  // The same as a pointer, so `T` may be a plain interface.
  template <class T>
  T* FindComponent() const {
    for (const auto& component : components_) {
      if (auto* match = CachedCast<T>(component.get())) return match;
    }
    return nullptr;
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    std::vector<Ref<T>> found;
    for (const auto& component : components_) {
      if (auto* match = CachedCast<T>(component.get())) found.emplace_back(match);
    }
    return found;
  }
  // Searches up and down start at this object itself, whether it is active or not.
  template <class T>
  Ref<T> GetComponentInChildren(Hidden hidden = Hidden::kSkip) {
    for (const Ref<Object>& object : Tree(hidden)) {
      if (Ref<T> found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(Hidden hidden = Hidden::kSkip) {
    std::vector<Ref<T>> found;
    for (const Ref<Object>& object : Tree(hidden)) {
      for (Ref<T>& match : object->GetComponents<T>()) found.push_back(std::move(match));
    }
    return found;
  }
  template <class T>
  Ref<T> GetComponentInParent(Hidden hidden = Hidden::kInclude) const {
    for (const Object* object = this; object; object = object->parent_) {
      if (object != this && hidden == Hidden::kSkip && !object->showing_) continue;
      if (Ref<T> found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }

 private:
  friend class Scene;
  friend class Cloner;
  friend class Component;

  struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };

  explicit Object(std::string name) : name_(std::move(name)) {}
  const Placement& World() const {
    if (world_stale_) RefreshWorld();
    return world_;
  }
  static void ChangeStructure();
  void RefreshWorld() const;
  void InvalidateWorld();
  std::vector<std::unique_ptr<Object>>& Siblings() const;
  std::unique_ptr<Object> Unlink();
  Component& Attach(const ComponentType& type);
  void RefreshShowing();
  void CollectShowingChanges(std::vector<Ref<Component>>& changed);

  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool active_ = true;
  bool showing_ = false;
  bool prototype_root_ = false;
  bool persistent_ = false;
  bool dying_ = false;
  mutable bool world_stale_ = true;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 local_position_ = kZero;
  Quat local_rotation_ = kNoRotation;
  Vec3 local_scale_ = kOne;
  mutable Placement world_;
};

// Copies a prototype or a live tree, with the fields its components list; references into the tree
// point into the copy. The copy's name ends in "(Clone)" and it keeps the original's local values.
// Creation hooks have run when this returns.
Ref<Object> Instantiate(Ref<Object> original, Ref<Object> parent = nullptr);
Ref<Object> Instantiate(Ref<Object> original, Vec3 position, Quat rotation,
                        Ref<Object> parent = nullptr);
// The same, with `prepare` run on the copy before any creation hook.
Ref<Object> Instantiate(Ref<Object> original, Ref<Object> parent, const Action<Object&>& prepare);

// Destroys at the end of this frame, or after `delay` scaled seconds. Harmless when empty.
void Destroy(Ref<Object> object, float delay = 0);
// Runs the hooks, unlinks, and empties all references now. The memory lasts to the frame's end, so
// a component may destroy its own object.
void DestroyNow(Ref<Object> object);
void DestroyChildren(Ref<Object> parent);
void DestroyChildrenNow(Ref<Object> parent);
// The same for one component alone.
void RemoveComponent(Ref<Component> component, float delay = 0);
void RemoveComponentNow(Ref<Component> component);

}  // namespace engine
