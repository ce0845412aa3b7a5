#pragma once

namespace pq {

class ComponentRegistry;

/// Registers every component the core scenes are made of (the first scene's loader and
/// long-lived holders, the player data store, the tracker, the advertisement, reminder and
/// social components, `Master`, the picture holder and the plain screens), so "Boot",
/// "MainHome", "MainGame" and "DrawMaster" load.
void RegisterCoreContent(ComponentRegistry& registry);

}  // namespace pq
