#pragma once

#include "platform/engine/object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/service.h"

#include <typeindex>
#include <utility>
#include <vector>

namespace pq {

class Component;

/// How a later copy of a long-lived component takes itself out when its scene is loaded
/// again: only the component (the rest of its object stays, and dies with its scene), or its
/// whole object with the children.
enum class CopyRemoval { Component, WholeObject };

/// The `Instance` slots of the game's singletons, one per component type, for the current
/// runtime. A slot reads empty once its component is destroyed or marked for destruction.
class SingletonRegistry final : public RuntimeService {
 public:
  explicit SingletonRegistry(Runtime& /*runtime*/) {}

  /// The remembered component of `type`, or null when there is none (or it is going away).
  Component* Find(std::type_index type) const;
  /// Makes `component` the one of `type` (null empties the slot).
  void Remember(std::type_index type, Component* component);

 private:
  std::vector<std::pair<std::type_index, Handle<Component>>> _slots;
};

/// The rule every long-lived manager follows, called first thing in its `Awake`: the first
/// instance wins and, with `keepAcrossScenes`, its root object is moved out of the scene so it
/// survives every later scene change. A later copy removes itself at once (per `removal`) and
/// gets no `Start` or `Update`; the caller must return from `Awake` without doing anything
/// else when this answers false.
bool ClaimSingleton(Component& self, std::type_index type, CopyRemoval removal,
                    bool keepAcrossScenes = true);

template <class T>
bool ClaimSingleton(T& self, CopyRemoval removal, bool keepAcrossScenes = true) {
  return ClaimSingleton(static_cast<Component&>(self), std::type_index(typeid(T)), removal,
                        keepAcrossScenes);
}

/// The current runtime's instance of T; null when none was claimed or it has been destroyed.
template <class T>
T* SingletonInstance() {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt) return nullptr;
  const auto* registry = rt->FindService<SingletonRegistry>();
  if (!registry) return nullptr;
  return static_cast<T*>(registry->Find(std::type_index(typeid(T))));
}

/// Makes `self` the instance of T whatever was there before (holders whose newest copy wins,
/// such as `Master`).
template <class T>
void RememberInstance(T* self) {
  Runtime::Current().Service<SingletonRegistry>().Remember(std::type_index(typeid(T)), self);
}

}  // namespace pq
