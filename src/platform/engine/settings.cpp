/*
 * Builds one JSON tree of settings and answers typed lookups on it. A file is read whole and
 * handed on as text, which must parse, have an object at its root and pass the depth limit before
 * it is merged, so a refused text changes nothing. The typed getters share one pointer lookup and
 * give the caller's fallback when the key is absent or holds another type.
 */
#include "platform/engine/settings.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace pq {
namespace {

/// How deep objects and arrays nest, counted without recursion.
size_t DepthOf(const nlohmann::json& root) {
  size_t deepest = 0;
  // Pairs a value with its depth. For {"a":{"b":1}} the root is 1 and the inner object 2, and the
  // number is skipped, so the answer is 2.
  std::vector<std::pair<const nlohmann::json*, size_t>> open{{&root, 1}};
  while (!open.empty()) {
    auto [value, depth] = open.back();
    open.pop_back();
    if (!value->is_structured()) continue;
    deepest = std::max(deepest, depth);
    for (const auto& child : *value) open.emplace_back(&child, depth + 1);
  }
  return deepest;
}

}  // namespace

bool Settings::LoadFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file.string() + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), file.string(), error);
}

bool Settings::LoadText(std::string_view text, const std::string& name, std::string* error) {
  nlohmann::json patch;
  try {
    patch = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // A parse error, or a number too large for any type (1e5555), which the parser reports as
    // out of range instead.
    if (error) *error = name + ": not valid JSON: " + e.what();
    return false;
  }
  if (!patch.is_object()) {
    if (error) *error = name + ": /: expected a JSON object of settings";
    return false;
  }
  // Merging walks the file recursively; settings are a few levels deep at most.
  if (DepthOf(patch) > kMaxDepth) {
    if (error) *error = name + ": /: nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return false;
  }
  // Merge patch rules apply: a null removes its key, objects merge member by member, and arrays
  // are replaced whole.
  _values.merge_patch(patch);
  return true;
}

const nlohmann::json* Settings::Find(const std::string& key) const {
  nlohmann::json::json_pointer ptr;
  try {
    // A malformed escape, such as a "~" not followed by 0 or 1, makes this throw; such a key
    // counts as absent.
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
  // Integers count as numbers, so 3 reads as 3.0, while the string "3" gives the fallback.
  return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::Bool(const std::string& key, bool fallback) const {
  const auto* v = Find(key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace pq
