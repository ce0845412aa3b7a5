/*
 * Keeps one handle per component type and decides which copy of a singleton stays. ClaimSingleton
 * consults Find before Remember, so a live first instance keeps its slot.
 */
#include "core/singleton.h"

#include "platform/engine/component.h"

namespace pq {

Component* SingletonRegistry::Find(std::type_index type) const {
  for (const auto& [slotType, handle] : _slots) {
    if (slotType != type) continue;
    Component* c = handle.Get();
    // The slot itself stays in the list; a component marked for destruction already reads as null,
    // so a successor can claim the type.
    return c && !c->IsBeingDestroyed() ? c : nullptr;
  }
  return nullptr;
}

void SingletonRegistry::Remember(std::type_index type, Component* component) {
  for (auto& [slotType, handle] : _slots)
    if (slotType == type) {
      handle = Handle<Component>(component);
      return;
    }
  _slots.emplace_back(type, Handle<Component>(component));
}

bool ClaimSingleton(Component& self, std::type_index type, CopyRemoval removal,
                    bool keepAcrossScenes) {
  Runtime& rt = Runtime::Current();
  auto& registry = rt.Service<SingletonRegistry>();
  Component* existing = registry.Find(type);
  // A component that already holds the slot may claim again and still gets true; only a different
  // live instance makes it remove itself.
  if (existing && existing != &self) {
    if (removal == CopyRemoval::WholeObject && self.gameObject())
      rt.Destroy(self.gameObject());
    else
      rt.Destroy(&self);
    return false;
  }
  registry.Remember(type, &self);
  if (keepAcrossScenes && self.gameObject()) rt.DontDestroyOnLoad(self.gameObject());
  return true;
}

}  // namespace pq
