#pragma once

namespace pq {

class ComponentRegistry;

/// Registers the components of Heroes mode: the level loader and its companions
/// ("LevelManager", "LevelControl", "Level", "LevelPool", "LevelSelector"), the referee
/// ("GameManager"), the level interface ("UIManager"), and the level objects
/// ("Hero", "Princess", "Goblin", "Gold", "Sword", "Magma", "Water", "LiquidSpawner",
/// "PinLongNew", "Saw", "WallPainter").
void RegisterHeroesContent(ComponentRegistry& registry);

}  // namespace pq
