#include "app/game_hooks.h"

#include "platform/engine/runtime.h"

#if __has_include("services/service_hub.h")
#include "platform/sdk/analytics.h"
#include "services/service_hub.h"
#define PQ_HAS_SERVICE_HUB 1
#endif

namespace pq {

HeadlessHooks GameHeadlessHooks(Runtime& runtime) {
  HeadlessHooks hooks = DefaultHeadlessHooks(runtime);
#ifdef PQ_HAS_SERVICE_HUB
  // Opens the services when first asked (the driver asks when it is made), so the events of
  // earlier runs kept in the profile are known before the run begins.
  Runtime* rt = &runtime;
  hooks.events = [rt] { return rt->Service<ServiceHub>().GetAnalytics().Events(); };
#endif
  return hooks;
}

}  // namespace pq
