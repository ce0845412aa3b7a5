#pragma once

namespace pq {

class ComponentRegistry;

/// Registers the home layer's components for scene content: "HomeManager", the test panel's
/// "TestPanel", and room building's "BuildRoomManager", "RoomItem", "CharacterRoom" and the
/// behaviour of "ButtonRoomItem" (which replaces the data-only type of the player data store).
void RegisterHomeContent(ComponentRegistry& registry);

}  // namespace pq
