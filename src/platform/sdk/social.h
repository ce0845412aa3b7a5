#pragma once

#include "platform/sdk/service_log.h"

#include <functional>
#include <string>

namespace pq {

/// The social SDK as the game uses it: start-up, app activations and app events. Every call
/// comes from the main thread; the start-up answer comes back through `PollCompletions`.
class Social {
 public:
  virtual ~Social() = default;

  /// Starts the SDK. `onInitialized` runs in a later `PollCompletions`, whether or not the start
  /// worked (ask `IsInitialized()` then). `onHideGame(isShown)` runs whenever the SDK covers
  /// the game with its own interface (`false`) or gives the screen back (`true`); the game
  /// stops its time meanwhile. Either callback may be empty.
  virtual void Initialize(std::function<void()> onInitialized = {},
                          std::function<void(bool isShown)> onHideGame = {}) = 0;
  virtual bool IsInitialized() const = 0;

  /// Reports one app activation. Dropped by an SDK that is not initialised.
  virtual void ActivateApp() = 0;
  /// Sends an app event by name. Dropped by an SDK that is not initialised.
  virtual void LogAppEvent(const std::string& name, const EventParams& params = {}) = 0;

  /// The SDK's own interface appears (`shown` true) or goes away: calls the hide-or-show
  /// callback with `isShown = !shown`. On a phone the SDK does this by itself; on a desktop,
  /// tests and scripts call it to play the overlay.
  virtual void SimulateOverlay(bool shown) = 0;

  /// Main thread, once per frame: delivers the answers that arrived since the last call.
  virtual void PollCompletions() = 0;
};

}  // namespace pq
