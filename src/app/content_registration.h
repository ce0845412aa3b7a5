#pragma once

namespace pq {

class Runtime;

/// Registers every component type and node key of the engine layer and of the game, so any
/// scene or prefab of the shipped content loads. Call once per runtime, before the first scene.
void RegisterAllContent(Runtime& runtime);

}  // namespace pq
