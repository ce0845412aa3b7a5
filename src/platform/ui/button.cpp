/*
 * Stores click listeners and decides whether a button accepts a press, by checking the button
 * itself and then the canvas groups from its object upwards.
 */
#include "platform/ui/button.h"

#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_event_system.h"

namespace pq {

int ClickEvent::AddListener(Listener listener) {
  // Ids are not reused after a removal, so an old id cannot remove a newer listener.
  int id = _nextId++;
  _listeners.emplace_back(id, std::move(listener));
  return id;
}

void ClickEvent::RemoveListener(int id) {
  std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

void ClickEvent::RemoveAllListeners() { _listeners.clear(); }

void ClickEvent::Invoke() {
  auto listeners = _listeners;  // a listener may add or remove listeners
  for (auto& [id, listener] : listeners)
    if (listener) listener();
}

void Button::Bind(FieldReader& f) { f.Read("interactable", interactable); }

void Button::Awake() { Runtime::Current().Service<UiEventSystem>(); }

bool Button::IsInteractable() const {
  if (!interactable || !IsActiveAndEnabled()) return false;
  for (const GameObject* o = gameObject(); o; o = o->Parent()) {
    for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      // Tested before ignoreParentGroups, so a group that shuts out its parents can still forbid
      // the press itself.
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace pq
