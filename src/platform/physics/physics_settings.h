#pragma once

#include "platform/engine/layers.h"
#include "platform/engine/service.h"

#include <array>
#include <cstdint>

namespace pq {

class Runtime;

/// Physics state shared by every scene's world: the layer collision matrix and the query
/// switches. A runtime service, so it survives scene changes
/// (`Runtime::Service<PhysicsSettings>()`).
///
/// Shapes get the category bit `1 << layer` of their object's layer and collide with the layers
/// the matrix allows. Every pair of layers collides until switched off.
class PhysicsSettings final : public RuntimeService {
 public:
  explicit PhysicsSettings(Runtime& runtime);

  /// Switches contacts between shapes on layers `a` and `b` off (or on again). Takes effect at
  /// the next physics step: pairs touching then get their exit callbacks. A layer outside
  /// 0..15 is logged and ignored.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  /// The layers that shapes on `layer` collide with, one bit per layer.
  uint16_t CollisionMask(int layer) const;
  /// Grows with every change of the matrix, so worlds know when to refilter their shapes.
  unsigned Version() const { return _version; }

  /// Ray casts and overlap queries report trigger shapes too.
  bool queriesHitTriggers = true;
  /// A ray that starts inside a shape reports that shape at distance 0 (its normal facing back
  /// along the ray). Off: such shapes are not reported, as the bare physics engine behaves.
  bool queriesStartInColliders = true;

 private:
  bool Valid(int layer) const { return layer >= 0 && layer < LayerTable::kMaxLayers; }

  Runtime& _runtime;
  std::array<uint16_t, LayerTable::kMaxLayers> _masks;
  unsigned _version = 0;
};

}  // namespace pq
