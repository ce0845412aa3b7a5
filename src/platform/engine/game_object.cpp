/*
 * Implements the tree of game objects: ownership and order of children, world transforms derived
 * from local ones, and the activation that drives component callbacks. A parent owns its children,
 * and a scene owns the objects at its root. Adding, reparenting and toggling objects all compare
 * or test activity in the hierarchy and pass changes to PropagateActivation. World values are
 * computed up the parent chain on each request, while a version number on each object records
 * changes.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/runtime.h"
#include "platform/engine/scene.h"

namespace pq {

GameObject::GameObject(std::string name_) : name(std::move(name_)) {}

GameObject::~GameObject() {
  // Children first, then our components, so nothing outlives what it hangs on.
  _children.clear();
  _components.clear();
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  GameObject* c = child.get();
  c->_parent = this;
  _children.push_back(std::move(child));
  // The subtree gets its scene before activation, so a component added from inside an Awake finds
  // the scene set and is awoken at once.
  c->SetSceneRecursive(_scene);
  if (_scene && c->ActiveInHierarchy()) c->PropagateActivation(true);
  return c;
}

GameObject* GameObject::CreateChild(const std::string& childName) {
  return AddChild(std::make_unique<GameObject>(childName));
}

// Hands ownership to the caller. With neither a parent nor a scene there is no owner to take it
// from, so the result is null.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  if (_parent) {
    auto& list = _parent->_children;
    auto it = std::find_if(list.begin(), list.end(),
                           [this](const std::unique_ptr<GameObject>& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    _parent = nullptr;
    return owned;
  }
  if (_scene) return _scene->DetachRoot(this);
  return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  // The walk starts at newParent itself, so parenting an object to itself is refused too.
  for (GameObject* p = newParent; p; p = p->_parent)
    if (p == this) return;  // cannot move under our own child
  // World values and activity must be read before detaching, since they depend on the old parent
  // chain.
  Vec3 worldPos = Position();
  float worldRot = Rotation();
  Vec3 worldScale = LossyScale();
  bool wasActive = ActiveInHierarchy();
  Scene* scene = _scene;
  std::unique_ptr<GameObject> owned = DetachFromParent();
  if (!owned) return;
  if (newParent) {
    owned->_parent = newParent;
    newParent->_children.push_back(std::move(owned));
    SetSceneRecursive(newParent->_scene);
  } else if (scene) {
    scene->_roots.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Local scale is world scale divided by the parent's: 6 under a parent of 2 becomes 3. An axis
    // where the parent's scale is 0 keeps the world value.
    Vec3 parentScale = _parent ? _parent->LossyScale() : Vec3{1, 1, 1};
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
    transform.localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                            safeDiv(worldScale.z, parentScale.z)};
  }
  bool nowActive = ActiveInHierarchy();
  // Moving between two active parents changes nothing here, so components get no OnDisable and
  // OnEnable pair.
  if (_scene && wasActive != nowActive) PropagateActivation(nowActive);
  NotifyTransformChanged();
}

int GameObject::SiblingIndex() const {
  const auto& list = _parent ? _parent->_children : (_scene ? _scene->_roots : _children);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

// The index counts positions after this object has been taken out: in A, B, C, moving A to 1
// leaves B, C and then gives B, A, C.
void GameObject::SetSiblingIndex(int index) {
  auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
  if (!list) return;
  int current = SiblingIndex();
  std::unique_ptr<GameObject> owned = std::move((*list)[current]);
  list->erase(list->begin() + current);
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, std::move(owned));
}

// The huge index is clamped to the list's end.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Matches one level of direct children per path part, taking the first with that name, active or
// not. "Panel/PlayBtn" splits at 5, finds Panel, then searches its children for PlayBtn from
// position 6.
GameObject* GameObject::Find(const std::string& path) const {
  const GameObject* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (const auto& c : at->_children)
      if (c->name == part) {
        next = c.get();
        break;
      }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(at);
}

// Depth first, starting with this object, so a match deep in an earlier child wins over a later
// direct child.
GameObject* GameObject::FindDeep(const std::string& childName) {
  if (name == childName) return this;
  for (const auto& c : _children)
    if (GameObject* found = c->FindDeep(childName)) return found;
  return nullptr;
}

GameObject* GameObject::Root() {
  GameObject* o = this;
  while (o->_parent) o = o->_parent;
  return o;
}

bool GameObject::ActiveInHierarchy() const {
  if (_template) return false;
  for (const GameObject* o = this; o; o = o->_parent)
    if (!o->_activeSelf) return false;
  return true;
}

// Under an inactive parent only the flag changes; the callbacks come when the parent is activated
// and propagation reaches this object.
void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  bool before = ActiveInHierarchy();
  _activeSelf = active;
  bool after = ActiveInHierarchy();
  if (_scene && before != after) PropagateActivation(after);
}

void GameObject::PropagateActivation(bool nowActive) {
  if (Runtime* rt = Runtime::CurrentOrNull()) rt->NoteActivityChanged();
  if (nowActive) {
    if (!ActiveInHierarchy() || _destroying) return;
    // Awake every component of the subtree first, then enable them, as a scene load does.
    for (size_t i = 0; i < _components.size(); ++i) {
      Component* c = _components[i].get();
      if (!c->_awoken && !c->_destroying && ActiveInHierarchy()) {
        // Set before the call, so activation re-entered from Awake cannot awake the component
        // twice. It is not cleared on deactivation, so later activations only call OnEnable.
        c->_awoken = true;
        Runtime::Current().QueueStart(c);
        c->Awake();
      }
    }
    for (size_t i = 0; i < _components.size(); ++i) {
      Component* c = _components[i].get();
      if (c->_awoken && c->_enabled && !c->_enabledCalled && !c->_destroying &&
          ActiveInHierarchy()) {
        c->_enabledCalled = true;
        c->OnEnable();
      }
    }
    // Children follow once this object's components are enabled; deactivation below runs the other
    // way, children first.
    for (size_t i = 0; i < _children.size(); ++i)
      if (_children[i]->_activeSelf) _children[i]->PropagateActivation(true);
  } else {
    for (size_t i = 0; i < _children.size(); ++i)
      if (_children[i]->_activeSelf) _children[i]->PropagateActivation(false);
    for (size_t i = 0; i < _components.size(); ++i) {
      Component* c = _components[i].get();
      // A deactivated object's routines end, as they would on a real device.
      c->StopAllRoutines();
      // Only a component that received OnEnable gets OnDisable, which keeps the two paired.
      if (c->_enabledCalled) {
        c->_enabledCalled = false;
        c->OnDisable();
      }
    }
  }
}

void GameObject::SetSceneRecursive(Scene* scene) {
  Walk([scene](GameObject& o) { o._scene = scene; });
}

// Maps x to a*x + c*y + tx and y to b*x + d*y + ty. Rotation 90, scale (2, 1) and position (5, 0)
// give a=0, b=2, c=-1, d=0, so the point (1, 0) lands on (5, 2).
GameObject::Affine GameObject::WorldMatrix() const {
  float r = transform.localRotation * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  Affine local{cs * transform.localScale.x, sn * transform.localScale.x,
               -sn * transform.localScale.y, cs * transform.localScale.y, transform.localPosition.x,
               transform.localPosition.y};
  if (!_parent) return local;
  Affine p = _parent->WorldMatrix();
  return {p.a * local.a + p.c * local.b,  p.b * local.a + p.d * local.b,
          p.a * local.c + p.c * local.d,  p.b * local.c + p.d * local.d,
          p.a * local.tx + p.c * local.ty + p.tx, p.b * local.tx + p.d * local.ty + p.ty};
}

Vec3 GameObject::Position() const {
  if (!_parent) return transform.localPosition;
  Affine p = _parent->WorldMatrix();
  Vec3 l = transform.localPosition;
  // Depth is simply summed up the chain, unaffected by the parent's scale or rotation.
  return {p.a * l.x + p.c * l.y + p.tx, p.b * l.x + p.d * l.y + p.ty, _parent->Position().z + l.z};
}

void GameObject::SetPosition(Vec3 world) {
  if (!_parent) {
    transform.localPosition = world;
  } else {
    Vec2 local = _parent->InverseTransformPoint(world.xy());
    transform.localPosition = {local.x, local.y, world.z - _parent->Position().z};
  }
  NotifyTransformChanged();
}

// Angles add up without wrapping, so 270 under 180 reads 450.
float GameObject::Rotation() const {
  return _parent ? _parent->Rotation() + transform.localRotation : transform.localRotation;
}

void GameObject::SetRotation(float worldDegrees) {
  transform.localRotation = _parent ? worldDegrees - _parent->Rotation() : worldDegrees;
  NotifyTransformChanged();
}

Vec3 GameObject::LossyScale() const {
  Vec3 s = transform.localScale;
  if (!_parent) return s;
  Vec3 p = _parent->LossyScale();
  return {s.x * p.x, s.y * p.y, s.z * p.z};
}

Vec2 GameObject::TransformPoint(Vec2 local) const {
  Affine m = WorldMatrix();
  return {m.a * local.x + m.c * local.y + m.tx, m.b * local.x + m.d * local.y + m.ty};
}

Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
  Affine m = WorldMatrix();
  float det = m.a * m.d - m.b * m.c;
  // A zero scale on some axis collapses the plane and has no inverse, so a default point is
  // returned instead of dividing by nearly zero.
  if (std::abs(det) < 1e-12f) return {};
  float x = world.x - m.tx, y = world.y - m.ty;
  return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det};
}

void GameObject::NotifyTransformChanged() {
  // Descendants are bumped as well, since their world transforms depend on this one.
  Walk([](GameObject& o) { ++o._transformVersion; });
}

// On an object that is inactive or outside a scene the component is only stored, and awakes when
// activation reaches it. The returned pointer does not own it.
Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->_gameObject = this;
  _components.push_back(std::move(component));
  if (_scene && ActiveInHierarchy() && !_destroying) {
    c->_awoken = true;
    Runtime::Current().QueueStart(c);
    c->Awake();
    // Checked again because Awake itself may disable or destroy the component or deactivate the
    // object.
    if (c->_enabled && !c->_destroying && ActiveInHierarchy()) {
      c->_enabledCalled = true;
      c->OnEnable();
    }
  }
  return c;
}

}  // namespace pq
