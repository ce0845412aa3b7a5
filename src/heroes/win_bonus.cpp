/*
 * Finds the bonus counter among the services of the current or given runtime.
 */
#include "heroes/win_bonus.h"

#include "platform/engine/runtime.h"

namespace pq {

WinBonus& WinBonus::Current() { return Runtime::Current().Service<WinBonus>(); }

WinBonus& WinBonus::Of(Runtime& runtime) { return runtime.Service<WinBonus>(); }

}  // namespace pq
