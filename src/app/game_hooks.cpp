#include "app/game_hooks.h"

#include "platform/engine/runtime.h"

#if __has_include("core/game_clock.h")
#include "core/game_clock.h"
#define PQ_HAS_GAME_CLOCK 1
#endif

namespace pq {

HeadlessHooks GameHeadlessHooks(Runtime& runtime) {
  HeadlessHooks hooks = DefaultHeadlessHooks(runtime);
  [[maybe_unused]] Runtime* rt = &runtime;
#ifdef PQ_HAS_GAME_CLOCK
  hooks.clock = [rt]() -> Clock* { return &LocalClock(*rt); };
#endif
  return hooks;
}

}  // namespace pq
