#pragma once

#include "platform/ui/draw_list.h"

namespace pq {

/// Smooths the outline of everything in `list` (in screen pixels): every outer edge of its
/// triangles gets a strip `width` pixels wide that fades from the edge's colour to fully
/// transparent, so shapes drawn by a renderer without multisampling still have soft edges.
///
/// Edges count as inner when triangles lie on both of their sides, matched by position (to
/// 1/16 px), so meshes made of separately indexed pieces (clipped shapes, fans side by side)
/// get no seams. Shapes that merely overlap keep each their own outline. Each strip is drawn
/// right after the triangle it borders, so shapes later in the list still cover it.
void FeatherEdges(DrawList& list, float width = 1.0f);

}  // namespace pq
