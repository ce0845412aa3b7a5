/*
 * Owns a scene's root objects and systems, wakes active roots as they join, and tears down in two
 * passes: first the hooks of all objects, then the freeing.
 */
#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/runtime.h"

namespace pq {

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
  // Objects go before systems, so a destructor can still reach a system of its scene.
  _roots.clear();
  _systems.clear();
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root) {
  GameObject* r = root.get();
  r->_parent = nullptr;
  r->SetSceneRecursive(this);
  _roots.push_back(std::move(root));
  // Comes last, so that hooks run on waking find the object already in the scene.
  if (r->ActiveInHierarchy()) r->PropagateActivation(true);
  return r;
}

GameObject* Scene::CreateObject(const std::string& name) {
  return AddRoot(std::make_unique<GameObject>(name));
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* root) {
  auto it = std::find_if(_roots.begin(), _roots.end(),
                         [root](const std::unique_ptr<GameObject>& p) { return p.get() == root; });
  if (it == _roots.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  _roots.erase(it);
  return owned;
}

void Scene::DestroyAllObjects() {
  // Needs the owning runtime to be current, which its destructor and Frame see to.
  Runtime& rt = Runtime::Current();
  // Every component hears OnDisable/OnDestroy while all objects still exist.
  Walk([&](GameObject& o) {
    o._destroying = true;
    for (auto& c : o._components) {
      c->_destroying = true;
      rt.DestroyComponentNow(c.get());
    }
  });
  _roots.clear();
  _systems.clear();
}

}  // namespace pq
