/*
 * Connects component type names to their classes, taking the room button's name from
 * GameDataManager so both use one constant.
 */
#include "core/player_data_content.h"

#include "core/button_room_item.h"
#include "core/game_data_manager.h"
#include "platform/engine/content.h"

namespace pq {

void RegisterPlayerDataContent(ComponentRegistry& registry) {
  registry.Register<GameDataManager>("GameDataManager");
  registry.Register<ButtonRoomItem>(GameDataManager::kItemButtonType);
}

}  // namespace pq
