#pragma once

#include <optional>

#include "platform/engine/math.h"

namespace pq {

class PinLongNew;

/// A point of the pin's tap area (its shape on layer "Drag" on an object of its name) that no
/// other pin's tap area covers, as a player would tap it where pins cross: the middle when it
/// is free, else the first free point along the area's length. Empty when it has no tap area.
std::optional<Vec2> PinTapPoint(PinLongNew& pin);

}  // namespace pq
