/*
 * Keeps analytics events in the service log and lists them for the command line. Events are
 * written and read straight through `ServiceLog`, while dependency checks wait in `_answers` until
 * `PollCompletions` moves time on. `PrintAnalytics` needs no service object: it opens the
 * profile's log itself.
 */
#include "platform/sdk/analytics_stand_in.h"

#include "platform/clock/clock.h"
#include "platform/clock/date_format.h"

#include <ostream>
#include <utility>

namespace pq {

AnalyticsStandIn::AnalyticsStandIn(ServiceLog& log, const Clock& clock,
                                   AnalyticsStandInSettings settings)
    : _log(log), _clock(clock), _settings(settings) {}

void AnalyticsStandIn::CheckDependencies(std::function<void(bool available)> done) {
  const bool available = _settings.dependenciesAvailable;
  // The result is fixed when the question is asked. Dividing by 1000.0 keeps the fraction: 100 ms
  // becomes 0.1 s, where integer division would give 0.
  _answers.Post(_settings.answerDelayMs / 1000.0, [available, done = std::move(done)] {
    if (done) done(available);
  });
}

void AnalyticsStandIn::LogEvent(const std::string& name, const EventParams& params) {
  // A write that fails (disk full) loses the event, as a real service would when offline;
  // the game carries on either way.
  _log.AppendEvent(name, params, FormatIso(_clock.Now()));
}

std::vector<EventRecord> AnalyticsStandIn::Events(std::size_t tail) const {
  return _log.Events(tail);
}

int PrintAnalytics(const std::filesystem::path& profileDir, std::size_t tail, std::ostream& out,
                   std::ostream* err) {
  std::error_code ec;
  // Checked before opening, so that a profile without a log gives an empty listing, not an error.
  if (!std::filesystem::exists(profileDir / ServiceLog::kFileName, ec)) return 0;
  std::string error;
  const auto log = ServiceLog::OpenForReading(profileDir, error);
  if (log == nullptr) {
    (err != nullptr ? *err : out) << "pinquest analytics: " << error << "\n";
    return 1;
  }
  for (const EventRecord& event : log->Events(tail)) {
    out << event.name;
    for (const auto& [key, value] : event.params) out << ' ' << key << '=' << value;
    out << '\n';
  }
  return 0;
}

}  // namespace pq
