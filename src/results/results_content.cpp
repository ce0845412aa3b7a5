/*
 * Ties the type names written in scene content to the component classes they create; a name
 * changed here no longer matches content that still uses the old one.
 */
#include "results/results_content.h"

#include "draw/game_play_ui.h"
#include "heroes/ui_manager.h"
#include "platform/engine/content.h"
#include "results/intro_new_game_popup.h"
#include "results/manager_top_win_state.h"
#include "results/win_popup.h"

namespace pq {

void RegisterResultsContent(ComponentRegistry& registry) {
  registry.Register<UIManager>("UIManager");
  registry.Register<GamePlayUI>("GamePlayUI");
  registry.Register<WinPopup>("WinPopup");
  registry.Register<ManagerTopWinState>("ManagerTopWinState");
  registry.Register<IntroNewGamePopup>("IntroNewGamePopup");
}

}  // namespace pq
