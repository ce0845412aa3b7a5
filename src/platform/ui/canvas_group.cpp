/*
 * Reads the group's four settings from content, each under the same key as its member.
 */
#include "platform/ui/canvas_group.h"

#include "platform/engine/content.h"

namespace pq {

void CanvasGroup::Bind(FieldReader& f) {
  f.Read("alpha", alpha);
  f.Read("interactable", interactable);
  f.Read("blocksRaycasts", blocksRaycasts);
  f.Read("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace pq
