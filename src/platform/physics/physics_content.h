#pragma once

namespace pq {

class ComponentRegistry;

/// Registers the physics members of content nodes and the physics component types.
///
/// "body": one Rigidbody2D on the node, every member optional:
///   {"type": "dynamic" | "kinematic" | "static", "mass": above 0 (else from density),
///    "density", "friction", "bounciness" (defaults of the body's shapes: 1, 0.4, 0),
///    "linearDamping", "angularDamping", "gravityScale", "fixedRotation", "bullet"}
///
/// "shapes": the node's collision shapes (replacing those of its prefab, if any):
///   [{"type": "box", "size": [w, h], "offset": [x, y], "angle": degrees},
///    {"type": "circle", "radius": r, "offset": [x, y]},
///    {"type": "polygon", "points": [[x, y], …] (convex, 3 to 8), "offset": [x, y]},
///    {"type": "edge", "points": [[x, y], …] (2 or more), "loop": bool, "offset": [x, y]}]
///   each with "trigger": bool and "friction" / "bounciness" / "density" overriding the body's.
///   Sizes are in the node's local units: its scale applies. Shapes join the body of the node
///   or of its nearest ancestor with a "body"; without one they are static.
///
/// Components: "PointEffector2D" {"forceMagnitude", "forceVariation", "radius", "layers"}.
///
/// A bad member is a ContentError naming the file and the JSON path ("/shapes/1/radius").
void RegisterPhysicsContent(ComponentRegistry& registry);

}  // namespace pq
