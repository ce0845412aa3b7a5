/*
 * Ties each component type to a text name in the registry, then lets the player data code add its
 * own. The names are separate string literals, so renaming a class does not change its registered
 * name.
 */
#include "core/core_content.h"

#include "core/config_manager.h"
#include "core/keep_across_scenes.h"
#include "core/loading_scene.h"
#include "core/master.h"
#include "core/plain_screens.h"
#include "core/player_data_content.h"
#include "core/sprite_manager.h"
#include "platform/engine/content.h"

namespace pq {

void RegisterCoreContent(ComponentRegistry& registry) {
  registry.Register<LoadingScene>("LoadingScene");
  registry.Register<ConfigManager>("ConfigManager");
  registry.Register<KeepAcrossScenes>("KeepAcrossScenes");
  registry.Register<Master>("Master");
  registry.Register<SpriteManager>("SpriteManager");
  registry.Register<PlainHomeScreen>("PlainHomeScreen");
  RegisterPlayerDataContent(registry);
}

}  // namespace pq
