#pragma once

#include "platform/engine/math.h"

namespace pq {

/// Where the finger (or mouse) is in the level: the main camera's ray through the pointer meets
/// the drawing plane z = 0 (the camera looks straight along z, so that is the world point right
/// under the pointer). False when the scene has no main camera.
bool PointerOnDrawingPlane(Vec3& out);

}  // namespace pq
