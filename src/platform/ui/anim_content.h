#pragma once

namespace pq {

class ComponentRegistry;

/// Registers the animation and effect components for content: "SkeletonAnimation",
/// "SkeletonGraphic", "ParticleEffect", "TrailRenderer" and "LineRenderer".
void RegisterAnimContent(ComponentRegistry& registry);

}  // namespace pq
