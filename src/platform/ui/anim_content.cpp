/*
 * Ties the type names used in content to the component classes that implement them.
 */
#include "platform/ui/anim_content.h"

#include "platform/engine/content.h"
#include "platform/ui/line_renderer.h"
#include "platform/ui/particle_effect.h"
#include "platform/ui/skeleton_animation.h"
#include "platform/ui/skeleton_graphic.h"
#include "platform/ui/trail_renderer.h"

namespace pq {

void RegisterAnimContent(ComponentRegistry& registry) {
  // The string is what content spells, so renaming the class must leave it unchanged.
  registry.Register<SkeletonAnimation>("SkeletonAnimation");
  registry.Register<SkeletonGraphic>("SkeletonGraphic");
  registry.Register<ParticleEffect>("ParticleEffect");
  registry.Register<TrailRenderer>("TrailRenderer");
  registry.Register<LineRenderer>("LineRenderer");
}

}  // namespace pq
