/*
 * Ties the type names used in scene content to the home layer's component classes, in one function
 * that fills the registry it is handed and keeps no state of its own.
 */
#include "home/home_content.h"

#include "core/game_data_manager.h"
#include "home/build_room_manager.h"
#include "home/character_room.h"
#include "home/home_manager.h"
#include "home/intro_controller.h"
#include "home/item_shop_out_fit.h"
#include "home/room_item.h"
#include "home/room_item_button.h"
#include "home/shop_out_fit.h"
#include "home/test_panel.h"
#include "platform/engine/content.h"

namespace pq {

void RegisterHomeContent(ComponentRegistry& registry) {
  // Each string has to match the type name written in the scene content, so renaming a class is
  // harmless here but changing its string leaves existing content without that component.
  registry.Register<HomeManager>("HomeManager");
  registry.Register<TestPanel>("TestPanel");
  registry.Register<BuildRoomManager>("BuildRoomManager");
  registry.Register<RoomItem>("RoomItem");
  registry.Register<CharacterRoom>("CharacterRoom");
  registry.Register<ShopOutFit>("ShopOutFit");
  registry.Register<ItemShopOutFit>("ItemShopOutFit");
  registry.Register<IntroController>("IntroController");
  // The room items get their behaviour here; the player data store only reads their data.
  registry.Register<RoomItemButton>(GameDataManager::kItemButtonType);
}

}  // namespace pq
