#pragma once

// Checks that a shape's geometry is one the physics engine can simulate (it aborts on
// degenerate polygons and zero-length edges), for content faults and for scaled shapes.

#include "platform/engine/math.h"

#include <string>
#include <vector>

namespace pq {

/// Points of a shape closer than this are one point to the physics engine.
constexpr float kMinPointDistance = 0.005f;
constexpr float kMinPolygonArea = 1.0e-5f;
constexpr int kMaxPolygonPoints = 8;

/// Empty when the points are the corners of a convex polygon of 3 to 8 points with an area
/// (in any order and winding); otherwise what is wrong.
std::string CheckPolygon(const std::vector<Vec2>& points);
/// Empty when the points make a line of at least one segment (three for a loop) with no two
/// neighbours at the same place.
std::string CheckEdges(const std::vector<Vec2>& points, bool loop);

}  // namespace pq
