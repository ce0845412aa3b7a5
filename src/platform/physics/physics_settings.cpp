/*
 * Keeps the layer collision matrix as one 16-bit mask per layer, starting with every pair
 * colliding, and counts its changes in a version number.
 */
#include "platform/physics/physics_settings.h"

#include "platform/engine/runtime.h"

#include <string>

namespace pq {

PhysicsSettings::PhysicsSettings(Runtime& runtime) : _runtime(runtime) { _masks.fill(0xffff); }

void PhysicsSettings::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!Valid(a) || !Valid(b)) {
    _runtime.log.Error("IgnoreLayerCollision: layers " + std::to_string(a) + " and " +
                       std::to_string(b) + " must be from 0 to 15 (see LayerMask::NameToLayer)");
    return;
  }
  uint16_t before = _masks[a];
  uint16_t beforeB = _masks[b];
  if (ignore) {
    // Both rows change together, which keeps the matrix symmetric: ignoring 2 and 5 turns row 2
    // into 0xffdf and row 5 into 0xfffb.
    _masks[a] = static_cast<uint16_t>(_masks[a] & ~(1u << b));
    _masks[b] = static_cast<uint16_t>(_masks[b] & ~(1u << a));
  } else {
    _masks[a] = static_cast<uint16_t>(_masks[a] | (1u << b));
    _masks[b] = static_cast<uint16_t>(_masks[b] | (1u << a));
  }
  // Repeating a switch that is already set leaves the version alone.
  if (before != _masks[a] || beforeB != _masks[b]) ++_version;
}

bool PhysicsSettings::GetIgnoreLayerCollision(int a, int b) const {
  if (!Valid(a) || !Valid(b)) return false;
  // Row a is enough, because the rows are written in pairs.
  return (_masks[a] & (1u << b)) == 0;
}

uint16_t PhysicsSettings::CollisionMask(int layer) const {
  // An invalid layer is treated as layer 0.
  return Valid(layer) ? _masks[layer] : _masks[0];
}

}  // namespace pq
