#pragma once

#include "platform/engine/component.h"

namespace pq {

/// Keeps the object that carries it, with its children, alive across every scene change. The
/// first one wins; a later copy removes its whole object (children included) before any of
/// them does anything.
class KeepAcrossScenes final : public Component {
 public:
  /// The surviving one; null before the first scene.
  static KeepAcrossScenes* Instance();

  void Awake() override;
};

}  // namespace pq
