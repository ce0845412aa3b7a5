#include "results/results_content.h"

#include "heroes/ui_manager.h"
#include "platform/engine/content.h"

namespace pq {

void RegisterResultsContent(ComponentRegistry& registry) {
  registry.Register<UIManager>("UIManager");
}

}  // namespace pq
