#pragma once

#include "platform/clock/clock.h"
#include "platform/engine/runtime.h"
#include "platform/engine/service.h"

namespace pq {

/// The local clock the game reads, one per runtime, so a test or the headless driver can set
/// the moment (`LocalClock(rt).SetNow(...)`) and every timer of the game sees the same time.
struct GameClock : RuntimeService {
  explicit GameClock(Runtime& /*runtime*/) {}
  Clock clock;
};

/// The game's local clock in `runtime`.
inline Clock& LocalClock(Runtime& runtime) { return runtime.Service<GameClock>().clock; }

}  // namespace pq
