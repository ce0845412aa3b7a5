#pragma once

namespace pq {

class ComponentRegistry;

/// Registers the level interfaces and the win screens for scene content: "UIManager",
/// "GamePlayUI", "WinPopup", "ManagerTopWinState", "IntroNewGamePopup".
void RegisterResultsContent(ComponentRegistry& registry);

}  // namespace pq
