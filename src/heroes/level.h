#pragma once

#include "heroes/level_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

#include <string>
#include <vector>

namespace pq {

class Hero;

/// On the root of every Heroes level template: finds the level's hero once he exists, for
/// the hazards that kill him themselves (gold in lava, a goblin at the princess), and records
/// what the template is: its level type and the pins that solve it, in pull order.
///
/// Content: {"type": "Level", "levelType": "PRINCESS", "solution": ["Pin1", "Pin2"]}
class Level final : public Component {
 public:
  /// The level in play (the latest one created); null when there is none.
  static Level* _instance();

  /// The hero of this level; empty until found (or once he is gone).
  Handle<Hero> _hero;
  /// The lookup has been made.
  bool isLoadedHero = false;

  /// The kind of goal of this template.
  LevelManager::LEVEL_TYPE levelType = LevelManager::LEVEL_TYPE::COIN;
  /// The names of the pins to pull, in order, to win (what the level checks play).
  std::vector<std::string> solution;

  /// The hero, looked up now if the per-frame lookup has not found him yet.
  Hero* GetHero();

  void Bind(FieldReader& fields) override;
  void Awake() override;
  void Start() override;
  /// Looks for the hero tagged "Hero" until he is found, then does nothing.
  void Update() override;

 private:
  void FindHero();
};

}  // namespace pq
