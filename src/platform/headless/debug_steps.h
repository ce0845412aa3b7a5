#pragma once

#include "platform/engine/service.h"

#include <functional>

namespace pq {

class Runtime;
class ScriptRunner;

/// How the `debug-panel` step opens the game's test panel: the panel puts its opener here
/// while it exists (and clears it when it goes). The panel is hidden from players: it opens
/// only when the settings set "debug/panel" to true.
class TestPanelHook : public RuntimeService {
 public:
  explicit TestPanelHook(Runtime&) {}
  std::function<void()> open;
};

/// Whether the settings allow the test panel ("debug/panel", false unless set).
bool TestPanelAllowed(const Runtime& runtime);

/// Adds `send-event NAME [INT]` (sends a dispatcher event, with an int when given, as the
/// button that opens a feature would) and `debug-panel` (opens the test panel; a script error
/// when the settings keep it off).
void RegisterDebugSteps(ScriptRunner& runner);

}  // namespace pq
