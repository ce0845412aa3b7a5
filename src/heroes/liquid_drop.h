#pragma once

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/service.h"
#include "platform/ui/world_renderer.h"

#include <vector>

namespace pq {

class Runtime;

/// A drop of lava or water as the player sees it: the drops of one liquid that touch or nearly
/// touch are drawn as one surface with a lighter rim along its top, and each drop wobbles a
/// little as it settles. Lava glows around its surface and has a brighter molten core; water is
/// see-through. The first drop of a liquid in the frame's drawing order draws them all.
///
/// Content: {"type": "LiquidDrop", "liquid": "lava" | "water", "radius": 0.36,
///           "sortingOrder": 8}
class LiquidDrop final : public WorldRenderer {
 public:
  enum class Liquid { Lava, Water };

  Liquid liquid = Liquid::Water;
  /// Drawn radius in the drop's own units (a touch larger than its body, so a pool closes up).
  float radius = 0.36f;

  void Bind(FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void DrawWorld(DrawList& list) override;
  bool WorldBounds(Rect& out) const override;

  /// The drop's drawn circle in world units right now (wobble included).
  Vec2 Center() const;
  float DrawnRadius() const;
};

/// The drops shown right now, in the order they appeared.
class LiquidDrops final : public RuntimeService {
 public:
  explicit LiquidDrops(Runtime&) {}
  void Add(LiquidDrop* drop);
  void Remove(const LiquidDrop* drop);
  /// Live drops of one liquid.
  std::vector<LiquidDrop*> Of(LiquidDrop::Liquid liquid);

 private:
  std::vector<Handle<LiquidDrop>> _drops;
};

}  // namespace pq
