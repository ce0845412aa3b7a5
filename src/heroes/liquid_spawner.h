#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

#include <vector>

namespace pq {

class GameObject;
class Prefab;

/// Pours a liquid at the level's first frame: `sizeOfLiquid` copies of `DropObject` around
/// its position (within 0.25 on each axis), as its children on its layer, scaled to `size`
/// and thrown with `initSpeed`. The drops are real bodies: they flow, pile up and spill when
/// a pin opens.
///
/// Content: {"type": "LiquidSpawner", "DropObject": "Prefabs/Heroes/LavaDrop",
///           "sizeOfLiquid": 30, "size": 0.45, "initSpeed": [1, -1.8]}
class LiquidSpawner final : public Component {
 public:
  const Prefab* DropObject = nullptr;
  int sizeOfLiquid = 0;
  float size = 0.45f;
  Vec2 initSpeed{1.0f, -1.8f};
  /// The drops poured (they read empty once gone).
  std::vector<Handle<GameObject>> drops;

  void Bind(FieldReader& fields) override;
  void Start() override;
};

}  // namespace pq
