#pragma once

#include "platform/engine/component.h"

#include <vector>

namespace pq {

class Prefab;

/// The ordered list of a mode's level templates, on the scene object "ListLevelHeroes"
/// ("ListLevelDraw" in Draw mode): level n is entry n - 1.
///
/// Content: {"type": "LevelControl", "lstGameLevel": ["levels/heroes/level_01", ...]}
class LevelControl final : public Component {
 public:
  /// Owned by the runtime's resources.
  std::vector<const Prefab*> lstGameLevel;

  void Bind(FieldReader& fields) override;
};

}  // namespace pq
