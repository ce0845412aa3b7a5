/*
 * Reads the settings of a radial force field from content and keeps the effector registered with
 * its scene's PhysicsWorld while it is enabled. No force is computed here; the code only supplies
 * the values. OnDisable and the destructor both unregister, each only while _world is set.
 */
#include "platform/physics/point_effector_2d.h"

#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/physics/physics_world.h"

#include <cmath>
#include <string>
#include <vector>

namespace pq {

PointEffector2D::~PointEffector2D() {
  if (_world) _world->RemoveEffector(*this);
}

void PointEffector2D::Bind(FieldReader& fields) {
  fields.Read("forceMagnitude", forceMagnitude);
  fields.Read("forceVariation", forceVariation);
  fields.Read("radius", radius);
  if (!(radius > 0.0f) || !std::isfinite(radius))
    fields.Fail("radius", "expected a radius above 0");
  if (!std::isfinite(forceMagnitude)) fields.Fail("forceMagnitude", "expected a finite number");
  if (!(forceVariation >= 0.0f) || !std::isfinite(forceVariation))
    fields.Fail("forceVariation", "expected a number of 0 or more");
  if (fields.Has("layers")) {
    std::vector<std::string> names;
    fields.Read("layers", names);
    // A list replaces the default of all layers: names at indices 0 and 3 give 1 | 8 = 9, and an
    // empty list leaves 0, which matches no layer.
    layerMask = 0;
    for (const std::string& name : names) {
      int layer = fields.Context().runtime.layers.IndexOf(name);
      if (layer < 0) fields.Fail("layers", "no layer \"" + name + "\"");
      layerMask |= 1 << layer;
    }
  }
}

void PointEffector2D::OnEnable() {
  if (Scene* scene = gameObject()->GetScene()) scene->System<PhysicsWorld>().AddEffector(*this);
}

void PointEffector2D::OnDisable() {
  if (_world) _world->RemoveEffector(*this);
}

}  // namespace pq
