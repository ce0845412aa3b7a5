#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace pq {

class Scene;

/// Local placement of an object relative to its parent.
struct Transform {
  Vec3 localPosition;
  float localRotation = 0.0f;  ///< degrees about the view axis, counter-clockwise
  Vec3 localScale{1.0f, 1.0f, 1.0f};
};

/// A node of a scene: name, tag, layer, activity, children, placement and components. The scene
/// owns its root objects; an object owns its children and components.
class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  Transform transform;

  // --- hierarchy -----------------------------------------------------------------------------
  GameObject* Parent() const { return _parent; }
  Scene* GetScene() const { return _scene; }
  size_t ChildCount() const { return _children.size(); }
  GameObject* Child(size_t index) const { return _children[index].get(); }
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
  /// Adds a new child at the end; returns it.
  GameObject* AddChild(std::unique_ptr<GameObject> child);
  GameObject* CreateChild(const std::string& childName);
  /// Moves this object under `newParent` (null: to the root of its scene). With
  /// `worldPositionStays` the world placement is kept.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  /// A direct child by exact name, or a path of names separated by "/" (inactive ones too).
  GameObject* Find(const std::string& path) const;
  /// Depth-first by exact name: this object first, then its descendants in child order,
  /// inactive ones included.
  GameObject* FindDeep(const std::string& childName);
  /// The root of this object's hierarchy.
  GameObject* Root();

  // --- activity ------------------------------------------------------------------------------
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool IsBeingDestroyed() const { return _destroying; }
  /// A template object of a loaded prefab: never active, never awoken.
  bool IsTemplate() const { return _template; }

  // --- placement -----------------------------------------------------------------------------
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 LossyScale() const;
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  /// Called by the physics layer when it moved the object itself, and by anyone who moved it
  /// directly, so bodies follow.
  void NotifyTransformChanged();
  unsigned TransformVersion() const { return _transformVersion; }

  // --- components ----------------------------------------------------------------------------
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsBeingDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsBeingDestroyed()) out.push_back(t);
    return out;
  }
  /// This object first, then descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  /// Calls `fn` on this object and every descendant, depth-first in child order.
  template <class Fn>
  void Walk(Fn&& fn) {
    fn(*this);
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->Walk(fn);
  }

 private:
  friend class Scene;
  friend class Runtime;
  friend class ContentLoader;
  friend class Component;
  friend class Prefab;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
  }
  void SetSceneRecursive(Scene* scene);
  /// Runs Awake/OnEnable or OnDisable on the subtree after an activity change.
  void PropagateActivation(bool nowActive);
  std::unique_ptr<GameObject> DetachFromParent();
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
  };
  Affine WorldMatrix() const;

  GameObject* _parent = nullptr;
  Scene* _scene = nullptr;
  std::vector<std::unique_ptr<GameObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  bool _activeSelf = true;
  bool _destroying = false;
  bool _template = false;
  unsigned _transformVersion = 0;
};

}  // namespace pq
