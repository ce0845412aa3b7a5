#pragma once

#include "platform/engine/component.h"

namespace pq {

/// The first scene's driver. On creation it asks for 60 frames per second and for the screen
/// never to dim or sleep; on its first frame it asks for "MainHome". The load takes effect
/// after that frame, so the player data store (which loads on the same first frame) is ready
/// before any object of the home scene exists.
class LoadingScene final : public Component {
 public:
  static constexpr int kTargetFrameRate = 60;

  void Awake() override;
  void Start() override;
};

}  // namespace pq
