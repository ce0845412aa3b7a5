#include "platform/sdk/remote_config_stand_in.h"

#include "platform/sdk/service_log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <utility>

namespace pq {
namespace {

using Values = std::map<std::string, std::string>;

std::string Dump(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The values of a flat object as text; an error line for anything else.
RemoteConfigFile ValuesFromJson(const nlohmann::json& document, const std::string& where) {
  if (!document.is_object()) return {std::nullopt, where + ": the top level must be an object"};
  Values values;
  for (const auto& [key, value] : document.items()) {
    if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else if (value.is_number() || value.is_boolean()) {
      values[key] = Dump(value);
    } else {
      return {std::nullopt, where + ": \"" + key + "\" must be a string, number or boolean"};
    }
  }
  return {std::move(values), ""};
}

std::string EncodeValues(const Values& values) { return Dump(nlohmann::json(values)); }

// Reads what EncodeValues wrote; anything else reads as no values (the defaults then apply).
Values DecodeValues(const std::string& text) {
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return {};
  RemoteConfigFile read = ValuesFromJson(parsed, "");
  return read.values ? std::move(*read.values) : Values{};
}

}  // namespace

RemoteConfigFile ReadRemoteConfigFile(const std::filesystem::path& path) {
  const std::string where = path.string();
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, where + ": cannot be read"};
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) return {std::nullopt, where + ": cannot be read"};
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& error) {
    return {std::nullopt, where + ": not valid JSON (" + error.what() + ")"};
  }
  return ValuesFromJson(document, where);
}

RemoteConfigStandIn::RemoteConfigStandIn(ServiceLog& log, std::filesystem::path profileDir,
                                         RemoteConfigStandInSettings settings)
    : _log(log), _profileDir(std::move(profileDir)), _settings(settings) {
  if (const auto kept = _log.GetValue(kActivatedKey)) _activated = DecodeValues(*kept);
}

void RemoteConfigStandIn::SetDefaults(const std::map<std::string, std::string>& defaults) {
  _defaults = defaults;
}

void RemoteConfigStandIn::FetchAsync(std::function<void(bool ok)> done) {
  ++_fetchesInFlight;
  _status = FetchStatus::Pending;
  _failureReason.clear();
  // The file is small and local: it is read when the answer is due, on the main thread.
  _answers.Post(_settings.answerDelayMs / 1000.0, [this, done = std::move(done)] {
    Finish(ReadRemoteConfigFile(_profileDir / kFileName), done);
  });
}

void RemoteConfigStandIn::Finish(RemoteConfigFile result,
                                 const std::function<void(bool ok)>& done) {
  --_fetchesInFlight;
  const bool ok = result.values.has_value();
  if (ok) {
    _fetched = std::move(result.values);
    _failureReason.clear();
  } else {
    _failureReason = result.error;
  }
  // With a second fetch still out, the status waits for it; its answer is the newest.
  _status = _fetchesInFlight > 0 ? FetchStatus::Pending
                                 : (ok ? FetchStatus::Success : FetchStatus::Failure);
  if (done) done(ok);
}

bool RemoteConfigStandIn::Activate() {
  if (!_fetched) return false;
  _activated = std::move(*_fetched);
  _fetched.reset();
  // If the log cannot keep them, they still hold for this run.
  _log.SetValue(kActivatedKey, EncodeValues(_activated));
  return true;
}

std::string RemoteConfigStandIn::GetString(const std::string& key) const {
  if (const auto found = _activated.find(key); found != _activated.end()) return found->second;
  if (const auto found = _defaults.find(key); found != _defaults.end()) return found->second;
  return "";
}

}  // namespace pq
