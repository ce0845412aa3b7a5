#pragma once

#include "platform/sdk/completion_queue.h"
#include "platform/sdk/social.h"

namespace pq {

/// Knobs of the desktop social SDK stand-in (from the settings file).
struct SocialStandInSettings {
  /// Whether start-up works; false plays a device where the SDK fails to initialise.
  bool initializeSucceeds = true;
};

/// The social SDK on a desktop: every call is appended to the service log's `social` table as
/// (kind, detail), with these kinds:
/// - "initialize": detail "ok" or "failed", when the start-up answer is delivered;
/// - "activate_app", "app_event" (detail: the name, then ` key=value` per parameter), and
///   "activate_app_dropped" / "app_event_dropped" for calls an uninitialised SDK ignores;
/// - "overlay": detail "shown" or "hidden".
///
/// The log belongs to the runtime and must outlive this object.
class SocialStandIn final : public Social {
 public:
  explicit SocialStandIn(ServiceLog& log, SocialStandInSettings settings = {});

  void Initialize(std::function<void()> onInitialized = {},
                  std::function<void(bool isShown)> onHideGame = {}) override;
  bool IsInitialized() const override { return _initialized; }
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, const EventParams& params = {}) override;
  void SimulateOverlay(bool shown) override;
  void PollCompletions() override { _completions.RunPending(); }

 private:
  ServiceLog& _log;
  SocialStandInSettings _settings;
  bool _initialized = false;
  std::function<void(bool isShown)> _onHideGame;
  CompletionQueue _completions;
};

}  // namespace pq
