#pragma once

#include "platform/sdk/delayed_answers.h"
#include "platform/sdk/remote_config.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace pq {

class ServiceLog;

/// Knobs of the desktop remote configuration stand-in (from the settings file).
struct RemoteConfigStandInSettings {
  /// How long a fetch takes before it answers, as a network round trip would, in frame time
  /// (simulated in a headless run).
  int answerDelayMs = 100;
};

/// The result of reading a remote configuration file: the values, or why there are none.
struct RemoteConfigFile {
  std::optional<std::map<std::string, std::string>> values;
  std::string error;
};

/// Reads a flat JSON object whose values are strings, numbers or booleans, each kept as text
/// (3 → "3", 1.5 → "1.5", true → "true"). A missing file, bad JSON, a top level that is not an
/// object, or a nested value (object, array, null) is an error naming the file and the key.
RemoteConfigFile ReadRemoteConfigFile(const std::filesystem::path& path);

/// Remote configuration on a desktop: a fetch answers after its delay with what
/// `<profileDir>/remote_config.json` holds at that moment; activated values are kept in the
/// service log's key/value table, so a later run starts with them even before (or without) a
/// fetch. The delay runs on the frame time handed to `PollCompletions`, so a headless run gets
/// its answer at the same frame every time.
///
/// The log belongs to the runtime and must outlive this object.
class RemoteConfigStandIn final : public RemoteConfig {
 public:
  static constexpr const char* kFileName = "remote_config.json";
  /// The log key holding the activated values as a JSON object.
  static constexpr const char* kActivatedKey = "remote_config.activated";

  RemoteConfigStandIn(ServiceLog& log, std::filesystem::path profileDir,
                      RemoteConfigStandInSettings settings = {});

  void SetDefaults(const std::map<std::string, std::string>& defaults) override;
  void FetchAsync(std::function<void(bool ok)> done) override;
  FetchStatus LastFetchStatus() const override { return _status; }
  std::string LastFailureReason() const override { return _failureReason; }
  bool Activate() override;
  std::string GetString(const std::string& key) const override;
  void PollCompletions(double elapsedSeconds) override { _answers.Advance(elapsedSeconds); }

 private:
  // Main thread: records a finished fetch and hands it to the caller.
  void Finish(RemoteConfigFile result, const std::function<void(bool ok)>& done);

  ServiceLog& _log;
  std::filesystem::path _profileDir;
  RemoteConfigStandInSettings _settings;
  std::map<std::string, std::string> _defaults;
  std::map<std::string, std::string> _activated;
  // Fetched and not yet activated.
  std::optional<std::map<std::string, std::string>> _fetched;
  FetchStatus _status = FetchStatus::NoFetchYet;
  std::string _failureReason;
  int _fetchesInFlight = 0;
  DelayedAnswers _answers;
};

}  // namespace pq
