// The content loader, fed a prefab file's bytes: anything loads without a crash, and every
// refusal is a content fault naming the file (a JSON error, a wrong field, a bad reference,
// a prefab that contains itself, nesting past the limit), never another exception. The engine
// layer's own components (interface, animation, physics) are registered, and references reach
// the shipped prefabs.

#include "fuzz_check.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/physics/physics_content.h"
#include "platform/ui/anim_content.h"
#include "platform/ui/ui_content.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kFile = "fuzzed.json";

/// One runtime, kept for the whole run: building a node tree changes nothing in it but the
/// prefabs it has read. It is never destroyed: at exit the engine's per-thread list of live
/// runtimes is already gone, so a destructor run then would touch freed memory.
pq::Runtime& SharedRuntime() {
  static pq::Runtime* runtime = [] {
    pq::RuntimeOptions options;
    options.assetsDir = PINQUEST_ASSETS_DIR;
    options.seed = 1;
    auto rt = std::make_unique<pq::Runtime>(std::move(options));
    rt->log.muted = true;
    pq::RegisterUiContent(rt->registry);
    pq::RegisterAnimContent(rt->registry);
    pq::RegisterPhysicsContent(rt->registry);
    return rt.release();
  }();
  return *runtime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pq;
  Runtime& runtime = SharedRuntime();
  nlohmann::json node = nlohmann::json::parse(fuzz::TextOf(data, size), nullptr, false);
  if (node.is_discarded()) return 0;
  try {
    ContentLoader loader(runtime);
    LoadContext context(runtime, kFile);
    std::unique_ptr<GameObject> root = loader.BuildNode(node, "", context);
    context.roots.push_back(root.get());
    loader.Finish(context);
  } catch (const ContentError& e) {
    fuzz::Require(!e.File().empty(), "a content fault names its file", e.what());
  }
  return 0;
}
