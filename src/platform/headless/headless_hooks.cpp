#include "platform/headless/headless_hooks.h"

#include "platform/clock/local_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/camera.h"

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
    const Camera* camera = Camera::Main(*rt);
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(world, rt->screen);
  };
  // Until the interface can tell where a node is drawn: its world position through the camera.
  hooks.nodeScreenCentre = [rt](const GameObject& node) -> std::optional<Vec2> {
    const Camera* camera = Camera::Main(*rt);
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(node.Position().xy(), rt->screen);
  };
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
