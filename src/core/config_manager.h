#pragma once

#include "platform/engine/component.h"

namespace pq {

/// Marks its object as long-lived and keeps nothing else. The first one wins; a later copy
/// (its scene loaded again) removes only itself, and its object then dies with that scene.
class ConfigManager final : public Component {
 public:
  /// The surviving one; null before the first scene.
  static ConfigManager* Instance();

  void Awake() override;
};

}  // namespace pq
