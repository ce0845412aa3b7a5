/*
 * Ties each Heroes component class to the name that content writes in its "type" field, so a
 * template naming "Hero" or "LiquidDrop" gets that class. The single function does nothing but
 * fill the registry it is given.
 */
#include "heroes/heroes_content.h"

#include "heroes/game_manager.h"
#include "heroes/goblin.h"
#include "heroes/gold.h"
#include "heroes/hero.h"
#include "heroes/level.h"
#include "heroes/level_control.h"
#include "heroes/level_manager.h"
#include "heroes/level_pool.h"
#include "heroes/level_selector.h"
#include "heroes/liquid_drop.h"
#include "heroes/liquid_spawner.h"
#include "heroes/magma.h"
#include "heroes/pin_long_new.h"
#include "heroes/princess.h"
#include "heroes/saw.h"
#include "heroes/sword.h"
#include "heroes/ui_manager.h"
#include "heroes/wall_painter.h"
#include "heroes/water.h"
#include "platform/engine/content.h"

namespace pq {

// The strings are part of the content format: renaming one here leaves the templates that use the
// old name without their component. "Level" is also compared literally in level_manager.cpp, which
// reads a template's JSON before building it.
void RegisterHeroesContent(ComponentRegistry& registry) {
  registry.Register<LevelManager>("LevelManager");
  registry.Register<LevelControl>("LevelControl");
  registry.Register<Level>("Level");
  registry.Register<LevelPool>("LevelPool");
  registry.Register<LevelSelector>("LevelSelector");
  registry.Register<GameManager>("GameManager");
  registry.Register<UIManager>("UIManager");
  registry.Register<Hero>("Hero");
  registry.Register<Princess>("Princess");
  registry.Register<Goblin>("Goblin");
  registry.Register<Gold>("Gold");
  registry.Register<Sword>("Sword");
  registry.Register<Magma>("Magma");
  registry.Register<Water>("Water");
  registry.Register<LiquidSpawner>("LiquidSpawner");
  registry.Register<PinLongNew>("PinLongNew");
  registry.Register<Saw>("Saw");
  registry.Register<WallPainter>("WallPainter");
  registry.Register<LiquidDrop>("LiquidDrop");
}

}  // namespace pq
