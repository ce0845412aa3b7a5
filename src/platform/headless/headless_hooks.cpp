/*
 * Connects the driver's hooks to one runtime. Each hook keeps a pointer to that runtime and finds
 * its part when called, so the runtime must outlive the hooks. The event hook stays empty here.
 */
#include "platform/headless/headless_hooks.h"

#include "platform/clock/local_clock.h"
#include "platform/engine/runtime.h"
#include "platform/ui/camera.h"
#include "platform/ui/ui_event_system.h"

#if __has_include("platform/audio/audio_player.h")
#include "platform/audio/audio_player.h"
#define PQ_HAS_AUDIO_PLAYER 1
#endif

namespace pq {

HeadlessHooks DefaultHeadlessHooks(Runtime& runtime) {
  HeadlessHooks hooks;
  Runtime* rt = &runtime;
  hooks.clock = [rt]() -> Clock* { return &LocalClock(*rt); };
  hooks.worldToScreen = [rt](Vec2 world) -> std::optional<Vec2> {
    // Asked for on each call rather than kept, so a change of main camera is picked up.
    const Camera* camera = Camera::Main(*rt);
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(world, rt->screen);
  };
  hooks.nodeScreenCentre = [rt](const std::string& name) { return NodeScreenCenter(*rt, name); };
#ifdef PQ_HAS_AUDIO_PLAYER
  // Looked up, not created: a run that never played a sound has no player.
  hooks.cues = [rt]() {
    std::vector<std::string> names;
    if (const AudioPlayer* player = rt->FindService<AudioPlayer>())
      for (const CueRecord& record : player->Records()) names.push_back(record.name);
    return names;
  };
#endif
  return hooks;
}

}  // namespace pq
