/*
 * Compares a settings JSON with a fixed table and returns a line of text for each fault.
 * CheckSettingValues looks up each known key, Wanted judges the value by its Kind, and Shown adds
 * the offending value to the message. The settings are only read, and an empty result means no
 * fault was found.
 */
#include "app/settings_check.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace pq {
namespace {

using nlohmann::json;

enum class Kind { Text, TrueOrFalse, Amount, Fill };

struct Known {
  const char* key;
  Kind kind;
  double max = 0;  ///< for an Amount, from 0 up to this
  const char* unit = "";
};

// A key becomes a JSON path by a slash in front: "ads/fill" is looked up at "/ads/fill". Keep the
// keys of one group together, because the check for repeated group faults looks only at the last
// fault.
const Known kKnownSettings[] = {
    {"ads/appKey", Kind::Text},
    {"ads/fill", Kind::Fill},
    {"ads/loadDelaySeconds", Kind::Amount, 3600, "seconds"},
    {"ads/videoSeconds", Kind::Amount, 3600, "seconds"},
    {"analytics/dependenciesAvailable", Kind::TrueOrFalse},
    {"analytics/answerDelayMs", Kind::Amount, 600000, "milliseconds"},
    {"remoteConfig/answerDelayMs", Kind::Amount, 600000, "milliseconds"},
    {"social/initializeSucceeds", Kind::TrueOrFalse},
    {"web/probeUrl", Kind::Text},
    {"store/pageUrl", Kind::Text},
    {"font/path", Kind::Text},
    {"font/boldPath", Kind::Text},
    {"audio/backend", Kind::Text},
};

/// How often the advertisement stand-in fills a request: "always", "never" or "0.25".
bool IsFill(const json& v) {
  // The probability has to be a string: "0.25" passes, the number 0.25 does not.
  if (!v.is_string()) return false;
  const std::string& text = v.get_ref<const std::string&>();
  if (text == "always" || text == "never") return true;
  double p = -1.0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), p);
  // The whole text must be used up, so "0.5x" fails. A parsed "nan" fails too, since its
  // comparisons are false.
  return ec == std::errc() && ptr == text.data() + text.size() && p >= 0.0 && p <= 1.0;
}

/// "" when `value` suits the setting, else what was expected.
std::string Wanted(const Known& known, const json& value) {
  switch (known.kind) {
    case Kind::Text:
      return value.is_string() ? "" : "expected a string";
    case Kind::TrueOrFalse:
      return value.is_boolean() ? "" : "expected true or false";
    case Kind::Fill:
      return IsFill(value) ? "" : "expected \"always\", \"never\" or a probability from \"0\" to \"1\"";
    case Kind::Amount: {
      if (value.is_number() && value.get<double>() >= 0 && value.get<double>() <= known.max) return "";
      char bound[32];
      // to_chars writes no terminating zero, so the end pointer marks where the text stops; 3600
      // becomes "3600".
      auto end = std::to_chars(bound, bound + sizeof bound, known.max).ptr;
      return std::string("expected a number of ") + known.unit + " from 0 to " +
             std::string(bound, end);
    }
  }
  return "";
}

/// The value as written, cut short when long.
std::string Shown(const json& value) {
  std::string text = value.dump();
  // A long value shows its first 60 bytes and three dots.
  return text.size() <= 60 ? text : text.substr(0, 60) + "...";
}

}  // namespace

std::vector<std::string> CheckSettingValues(const json& settings) {
  std::vector<std::string> faults;
  for (const Known& known : kKnownSettings) {
    json::json_pointer pointer("/" + std::string(known.key));
    // A group that is not an object ("ads": 3) hides its settings: say so at the group.
    json::json_pointer group = pointer.parent_pointer();
    if (settings.contains(group) && !settings.at(group).is_object()) {
      std::string line = group.to_string() + ": expected an object of settings";
      // With "ads": 3, each ads key would report the same group fault; comparing with the last
      // line leaves just one.
      if (faults.empty() || faults.back() != line) faults.push_back(line);
      continue;
    }
    // A missing setting is no fault.
    if (!settings.contains(pointer)) continue;
    const json& value = settings.at(pointer);
    std::string wanted = Wanted(known, value);
    if (!wanted.empty()) faults.push_back(pointer.to_string() + ": " + wanted + ", got " + Shown(value));
  }
  return faults;
}

}  // namespace pq
