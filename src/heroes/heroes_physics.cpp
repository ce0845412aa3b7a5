#include "heroes/heroes_physics.h"

#include "platform/engine/game_object.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_2d.h"

namespace pq {

void IgnoreLayers(const std::string& a, const std::string& b, bool ignore) {
  int la = LayerMask::NameToLayer(a);
  int lb = LayerMask::NameToLayer(b);
  if (la < 0 || lb < 0) return;
  Physics2D::IgnoreLayerCollision(la, lb, ignore);
}

int StaticLayerMask() { return LayerMask::GetMask({"Static"}); }

bool HasTag(const GameObject* object, const char* tag) { return object && object->tag == tag; }

}  // namespace pq
