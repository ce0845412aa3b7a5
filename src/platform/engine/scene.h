#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/service.h"

namespace pq {

/// A loaded scene: its root objects and its per-scene systems. Objects are destroyed with it.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();

  const std::string& Name() const { return _name; }
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
  GameObject* AddRoot(std::unique_ptr<GameObject> root);
  GameObject* CreateObject(const std::string& name);
  /// Calls `fn` on every object of the scene, depth-first.
  template <class Fn>
  void Walk(Fn&& fn) {
    for (size_t i = 0; i < _roots.size(); ++i) _roots[i]->Walk(fn);
  }

  /// The scene's system of type T, created on first use with `T(Scene&)`.
  template <class T>
  T& System() {
    for (auto& [type, sys] : _systems)
      if (type == std::type_index(typeid(T))) return static_cast<T&>(*sys);
    auto sys = std::make_unique<T>(*this);
    T& ref = *sys;
    _systems.emplace_back(std::type_index(typeid(T)), std::move(sys));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    for (auto& [type, sys] : _systems)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(sys.get());
    return nullptr;
  }
  const std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>>& Systems() const {
    return _systems;
  }

  /// The authored scene-level settings (the "settings" member of the scene file).
  nlohmann::json settings = nlohmann::json::object();


 private:
  friend class GameObject;
  friend class Runtime;
  std::unique_ptr<GameObject> DetachRoot(GameObject* root);
  void DestroyAllObjects();

  std::string _name;
  std::vector<std::unique_ptr<GameObject>> _roots;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> _systems;
};

}  // namespace pq
