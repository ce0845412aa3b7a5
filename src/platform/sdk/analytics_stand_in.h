#pragma once

#include "platform/sdk/analytics.h"
#include "platform/sdk/delayed_answers.h"

#include <filesystem>
#include <iosfwd>

namespace pq {

class Clock;

/// Knobs of the desktop analytics stand-in (from the settings file).
struct AnalyticsStandInSettings {
  /// What the dependency check answers; false plays a device whose services are missing.
  bool dependenciesAvailable = true;
  /// How long the dependency check takes before it answers, in frame time (simulated in a
  /// headless run).
  int answerDelayMs = 100;
};

/// Analytics on a desktop: events are appended to the service log's `events` table with the
/// clock's time, and the dependency check answers after a short delay, as a device would.
/// The delay runs on the frame time handed to `PollCompletions`, so a headless run gets its
/// answer at the same frame every time.
///
/// The log and the clock belong to the runtime and must outlive this object.
class AnalyticsStandIn final : public Analytics {
 public:
  AnalyticsStandIn(ServiceLog& log, const Clock& clock, AnalyticsStandInSettings settings = {});

  std::string UserId() const override { return _userId; }
  void SetUserId(const std::string& id) override { _userId = id; }
  void CheckDependencies(std::function<void(bool available)> done) override;
  void LogEvent(const std::string& name, const EventParams& params = {}) override;
  std::vector<EventRecord> Events(std::size_t tail = 0) const override;
  void PollCompletions(double elapsedSeconds) override { _answers.Advance(elapsedSeconds); }

 private:
  ServiceLog& _log;
  const Clock& _clock;
  AnalyticsStandInSettings _settings;
  std::string _userId;
  DelayedAnswers _answers;
};

/// The `pinquest analytics` listing: one event a line, its name then `key=value` for each
/// parameter in order, separated by single spaces; with `tail` > 0 only the last `tail`
/// events. Reads the log in `profileDir` without changing anything. Returns 0, or 1 with one
/// line on `err` (on `out` when `err` is null) when there is a log file that cannot be read. A
/// profile that has no log yet simply has no events.
int PrintAnalytics(const std::filesystem::path& profileDir, std::size_t tail, std::ostream& out,
                   std::ostream* err = nullptr);

}  // namespace pq
