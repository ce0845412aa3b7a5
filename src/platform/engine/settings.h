#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pq {

/// The game's settings: assets/settings.json, with the user's settings file merged over it.
/// Keys are JSON pointers without the leading slash ("ads/appKey").
class Settings {
 public:
  /// Deeper files are refused whole.
  static constexpr size_t kMaxDepth = 16;

  /// Loads the shipped settings and merges the override file when it exists. A broken file
  /// is reported in `error` and leaves the settings as they were.
  bool LoadFile(const std::filesystem::path& file, std::string* error);
  /// The same for text already read; `name` stands for the file in the error.
  bool LoadText(std::string_view text, const std::string& name, std::string* error);
  void Merge(const nlohmann::json& patch) { _values.merge_patch(patch); }

  std::string String(const std::string& key, const std::string& fallback = "") const;
  double Number(const std::string& key, double fallback = 0.0) const;
  bool Bool(const std::string& key, bool fallback = false) const;
  const nlohmann::json* Find(const std::string& key) const;
  const nlohmann::json& All() const { return _values; }

 private:
  nlohmann::json _values = nlohmann::json::object();
};

}  // namespace pq
