#pragma once

#include "platform/engine/math.h"

#include <vector>

namespace pq {

class DrawList;

/// The points of `points` that keep its shape to within `tolerance` world units
/// (Ramer–Douglas–Peucker on x and y): the first and last points always stay, and every
/// dropped point lies within `tolerance` of the simplified line. A tolerance of 0 or less, or
/// fewer than three points, keeps everything.
std::vector<Vec3> SimplifyPolyline(const std::vector<Vec3>& points, float tolerance);

/// Distance from `p` to the segment from `a` to `b` (x and y only).
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b);

/// Draws a stroke through `points`: a single colour, or fading from `oldColor` at the first
/// point to `newColor` at the last.
void DrawStroke(DrawList& list, const std::vector<Vec2>& points, float width, Color oldColor,
                Color newColor);

}  // namespace pq
