/*
 * Makes the level in play reachable through _instance() and keeps a handle to its hero, searched
 * by tag at Start, on each Update and on demand in GetHero.
 */
#include "heroes/level.h"

#include "core/singleton.h"
#include "heroes/hero.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"

namespace pq {

Level* Level::_instance() { return SingletonInstance<Level>(); }

void Level::Bind(FieldReader& fields) {
  fields.ReadEnum("levelType", levelType, LevelManager::LevelTypeNames());
  fields.Read("solution", solution);
}

void Level::Awake() { RememberInstance(this); }

void Level::Start() { FindHero(); }

void Level::Update() { FindHero(); }

void Level::FindHero() {
  // Once an object with the tag is found the search ends for good, so after the hero is gone
  // GetHero returns null.
  if (isLoadedHero || _hero) return;
  GameObject* found = Runtime::Current().FindWithTag("Hero");
  if (!found) return;
  _hero = Handle<Hero>(found->GetComponent<Hero>());
  isLoadedHero = true;
}

Hero* Level::GetHero() {
  FindHero();
  return _hero.Get();
}

}  // namespace pq
