#pragma once

namespace pq {

class ComponentRegistry;

/// Registers the components of the player data and its content: "GameDataManager" and the
/// room templates' "ButtonRoomItem" (which must be known before the store builds the room
/// templates to count their items).
void RegisterPlayerDataContent(ComponentRegistry& registry);

}  // namespace pq
