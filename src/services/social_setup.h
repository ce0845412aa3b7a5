#pragma once

#include "platform/engine/component.h"

namespace pq {

/// Starts the social SDK and reports each app activation to it. On creation: when the SDK is
/// already running it reports one activation; otherwise it starts the SDK and reports the
/// activation once the start has worked (a failed start is one debug log line, no retry).
///
/// While the SDK covers the game with its own interface the game's time scale is 0; it is 1
/// again when the SDK gives the screen back. That handler is handed to the SDK on every
/// creation, also when the SDK was already started (by `AdsControl`, without handlers, on the
/// first frame of the game), since otherwise the overlay would never stop the game.
class SocialSetup final : public Component {
 public:
  void Awake() override;
};

}  // namespace pq
