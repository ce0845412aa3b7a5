#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

#include <string>
#include <vector>

namespace pq {

class GameObject;
class Prefab;

/// Builds the Heroes level of "MainGame": when the scene opens it reads the level number,
/// copies the matching template from "ListLevelHeroes" into the scene and shows the
/// background band of that number. It also answers the level type of every level number.
///
/// There are fewer templates than level numbers in the long run: level n plays template
/// ((n - 1) mod count) + 1 with that template's level type, while the counters (level keys,
/// losses, bands) keep the real number.
///
/// Content: {"type": "LevelManager", "bg1": "Background/Day", "bg2": ..., "bg3": ...,
///           "levelTypeLst": ["COIN", "PRINCESS", ...] (optional: by default each template's
///           own "levelType")}
class LevelManager final : public Component {
 public:
  /// The kind of goal of a level.
  enum class LEVEL_TYPE {
    COIN = 0,      ///< treasure, no extra bonus
    BIG_COIN = 1,  ///< treasure, +20 bonus coins on a win
    GOBLIN = 2,    ///< won when the last goblin dies, +10 on a win
    PRINCESS = 3,  ///< rescue, +30 on a win
  };
  static const std::vector<std::string>& LevelTypeNames();

  /// The scene's level loader (the latest one created); null outside "MainGame".
  static LevelManager* _instance();

  /// The copy of the template in play (empty when no level could be built).
  Handle<GameObject> currentLevelObj;
  /// The level number read at load time (1 and up).
  int currentLevel = 0;
  /// The background bands: day (levels 1-25), dusk (26-50), cave (51-75).
  Handle<GameObject> bg1;
  Handle<GameObject> bg2;
  Handle<GameObject> bg3;
  /// The level type of level n at index n - 1, one entry per template.
  std::vector<LEVEL_TYPE> levelTypeLst;

  /// Index into the template list of the template that plays level `level` (1 and up) when
  /// there are `count` templates; -1 when there are none.
  static int TemplateIndexFor(int level, int count);
  /// The level type of level `level`: the type of its template (wrapping like the loader).
  LEVEL_TYPE LevelTypeOf(int level) const;
  /// The type of the level in play: what its copy records (a level file brings its own).
  LEVEL_TYPE CurrentLevelType() const;

  /// Builds the level; runs once from Awake.
  void LoadLevel();
  /// Destroys the level in play and every object of the level pool.
  void CleanLevel();

  void Bind(FieldReader& fields) override;
  void Awake() override;

 private:
  void ShowBand();
  void FillLevelTypes(const std::vector<const Prefab*>& templates);
};

}  // namespace pq
