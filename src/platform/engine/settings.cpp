#include "platform/engine/settings.h"

#include <fstream>

namespace pq {

bool Settings::LoadFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error) *error = file.string() + ": cannot be read";
    return false;
  }
  nlohmann::json patch = nlohmann::json::parse(in, nullptr, false);
  if (patch.is_discarded() || !patch.is_object()) {
    if (error) *error = file.string() + ": not a JSON object";
    return false;
  }
  _values.merge_patch(patch);
  return true;
}

const nlohmann::json* Settings::Find(const std::string& key) const {
  nlohmann::json::json_pointer ptr;
  try {
    ptr = nlohmann::json::json_pointer("/" + key);
  } catch (const nlohmann::json::exception&) {
    return nullptr;
  }
  if (!_values.contains(ptr)) return nullptr;
  return &_values.at(ptr);
}

std::string Settings::String(const std::string& key, const std::string& fallback) const {
  const auto* v = Find(key);
  return v && v->is_string() ? v->get<std::string>() : fallback;
}

double Settings::Number(const std::string& key, double fallback) const {
  const auto* v = Find(key);
  return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::Bool(const std::string& key, bool fallback) const {
  const auto* v = Find(key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace pq
