#pragma once

#include "platform/engine/component.h"

namespace pq {

/// Fades and locks a whole interface subtree: `alpha` multiplies the opacity of everything
/// under it (nested groups multiply); `interactable` false makes its buttons ignore presses;
/// `blocksRaycasts` false lets presses pass through its graphics.
///
/// Content: {"type": "CanvasGroup", "alpha": 1, "interactable": true, "blocksRaycasts": true,
///           "ignoreParentGroups": false}
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Starts afresh: groups above it do not count.
  bool ignoreParentGroups = false;

  void Bind(FieldReader& fields) override;
};

}  // namespace pq
