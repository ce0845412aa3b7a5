#include "app/content_registration.h"

#include "platform/engine/runtime.h"

// Each part registers its own content. While the parts are being written, a part whose header
// is not there yet is left out, so the program still builds.
#if __has_include("platform/ui/ui_content.h")
#include "platform/ui/ui_content.h"
#define PQ_HAS_UI_CONTENT 1
#else
// Adapter until the interface registers its own content: the camera every scene has.
#include "platform/ui/camera.h"
#endif
#if __has_include("platform/ui/anim_content.h")
#include "platform/ui/anim_content.h"
#define PQ_HAS_ANIM_CONTENT 1
#endif
#if __has_include("platform/physics/physics_content.h")
#include "platform/physics/physics_content.h"
#define PQ_HAS_PHYSICS_CONTENT 1
#endif
#if __has_include("accessories/accessories_manager.h")
#include "accessories/accessories_manager.h"
#define PQ_HAS_ACCESSORIES_CONTENT 1
#endif
#if __has_include("core/core_content.h")
#include "core/core_content.h"
#define PQ_HAS_CORE_CONTENT 1
#endif

namespace pq {

void RegisterAllContent(Runtime& runtime) {
  [[maybe_unused]] ComponentRegistry& registry = runtime.registry;
#ifdef PQ_HAS_UI_CONTENT
  RegisterUiContent(registry);
#else
  registry.Register<Camera>("Camera");
#endif
#ifdef PQ_HAS_ANIM_CONTENT
  RegisterAnimContent(registry);
#endif
#ifdef PQ_HAS_PHYSICS_CONTENT
  RegisterPhysicsContent(registry);
#endif
#ifdef PQ_HAS_CORE_CONTENT
  RegisterCoreContent(registry);
#endif
#ifdef PQ_HAS_ACCESSORIES_CONTENT
  RegisterAccessoriesContent(registry);
#endif
}

}  // namespace pq
