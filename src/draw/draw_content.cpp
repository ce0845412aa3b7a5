/*
 * Links the type names written in level content to the component classes of Draw mode and its
 * props. It holds no state and only fills the registry it is given.
 */
#include "draw/draw_content.h"

#include "draw/alien.h"
#include "draw/astronaut.h"
#include "draw/bullet_obj.h"
#include "draw/draw_level.h"
#include "draw/draw_manager.h"
#include "draw/draw_obj.h"
#include "draw/game_draw_master.h"
#include "draw/level_draw_manager.h"
#include "draw/level_props.h"
#include "draw/line_drawer.h"
#include "draw/rope.h"
#include "platform/engine/content.h"

namespace pq {

// Must run before content using these names is loaded. Each string has to match the "type" value
// in the content exactly, so renaming a class is free but changing its string breaks the templates
// that use it. A new Draw component needs its own line here.
void RegisterDrawContent(ComponentRegistry& registry) {
  registry.Register<GameDrawMaster>("GameDrawMaster");
  registry.Register<LevelDrawManager>("LevelDrawManager");
  registry.Register<DrawLevel>("DrawLevel");
  registry.Register<DrawManager>("DrawManager");
  registry.Register<DrawObj>("DrawObj");
  registry.Register<BulletObj>("BulletObj");
  registry.Register<Alien>("Alien");
  registry.Register<Astronaut>("Astronaut");
  registry.Register<Rope>("Rope");
  registry.Register<BallStone>("BallStone");
  registry.Register<WoodObj>("WoodObj");
  registry.Register<ExplodeBomb>("ExplodeBomb");
  registry.Register<ExplosionEffect>("ExplosionEffect");
  registry.Register<CoinObj>("CoinObj");
  registry.Register<GoalSpawner>("GoalSpawner");
  registry.Register<AutoDestroy>("AutoDestroy");
  registry.Register<FollowCamera>("FollowCamera");
  registry.Register<LineCreator>("LineCreator");
  registry.Register<LineDrawer>("LineDrawer");
}

}  // namespace pq
