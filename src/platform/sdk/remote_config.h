#pragma once

#include <functional>
#include <map>
#include <string>

namespace pq {

/// Where the last fetch stands.
enum class FetchStatus { NoFetchYet, Pending, Success, Failure };

/// Remote configuration as the game uses it: defaults set in code, values fetched from the
/// service and made current by `Activate`, all read back as text. Every call comes from the
/// main thread; fetch answers come back through `PollCompletions` (once per frame).
class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;

  /// Replaces the defaults: what `GetString` answers for keys nothing was activated for.
  virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;

  /// Fetches the service's values without making them current. `done(ok)` runs in a later
  /// `PollCompletions`, never inside this call; `ok` is false for a failed fetch, which leaves
  /// the current values as they were.
  virtual void FetchAsync(std::function<void(bool ok)> done) = 0;

  virtual FetchStatus LastFetchStatus() const = 0;
  /// Why the last fetch failed; empty unless `LastFetchStatus()` is `Failure`.
  virtual std::string LastFailureReason() const = 0;

  /// Makes the last successfully fetched values current (they stay so across runs). Returns
  /// false when there was nothing new to activate.
  virtual bool Activate() = 0;

  /// The activated value, else the default, else "".
  virtual std::string GetString(const std::string& key) const = 0;

  /// Main thread, once per frame with the frame's real seconds (simulated in a headless run):
  /// delivers the fetch answers that are due.
  virtual void PollCompletions(double elapsedSeconds) = 0;
};

}  // namespace pq
