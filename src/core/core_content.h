#pragma once

namespace pq {

class ComponentRegistry;

/// Registers the components of the core folder (the first scene's loader and long-lived
/// holders, the player data store, `Master`, the picture holder and the plain screens). The
/// scenes also need the services' and the game folders' components: the command registers
/// them all together (`RegisterAllContent`).
void RegisterCoreContent(ComponentRegistry& registry);

}  // namespace pq
