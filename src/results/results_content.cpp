#include "results/results_content.h"

#include "heroes/ui_manager.h"
#include "platform/engine/content.h"
#include "results/win_popup.h"

namespace pq {

void RegisterResultsContent(ComponentRegistry& registry) {
  registry.Register<UIManager>("UIManager");
  registry.Register<WinPopup>("WinPopup");
}

}  // namespace pq
