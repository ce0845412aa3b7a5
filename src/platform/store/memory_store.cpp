/*
 * Holds preferences in one map from key to typed entry, which lasts as long as the object: setters
 * replace a key's whole entry, and typed getters return the caller's default unless the stored
 * type matches.
 */
#include "platform/store/preferences_store.h"

#include <map>

namespace pq {
namespace {

class MemoryStore final : public PreferencesStore {
 public:
  int GetInt(const std::string& key, int defaultValue) const override {
    auto it = _values.find(key);
    // After SetFloat("a", 1.5f), GetInt("a", 7) returns 7 although HasKey("a") is true. The
    // narrowing cast loses nothing, since Int entries come only from SetInt.
    return it != _values.end() && it->second.type == PrefType::Int
               ? static_cast<int>(it->second.intValue)
               : defaultValue;
  }
  float GetFloat(const std::string& key, float defaultValue) const override {
    auto it = _values.find(key);
    return it != _values.end() && it->second.type == PrefType::Float
               ? static_cast<float>(it->second.floatValue)
               : defaultValue;
  }
  std::string GetString(const std::string& key, const std::string& defaultValue) const override {
    auto it = _values.find(key);
    return it != _values.end() && it->second.type == PrefType::String ? it->second.stringValue
                                                                      : defaultValue;
  }
  void SetInt(const std::string& key, int value) override {
    // Assigning a whole new entry changes the type together with the value, so no text or float
    // from an earlier set stays behind.
    _values[key] = PrefEntry{key, PrefType::Int, value, 0.0, ""};
  }
  void SetFloat(const std::string& key, float value) override {
    _values[key] = PrefEntry{key, PrefType::Float, 0, value, ""};
  }
  void SetString(const std::string& key, const std::string& value) override {
    _values[key] = PrefEntry{key, PrefType::String, 0, 0.0, value};
  }
  bool HasKey(const std::string& key) const override { return _values.count(key) != 0; }
  void DeleteKey(const std::string& key) override { _values.erase(key); }
  void DeleteAll() override { _values.clear(); }
  std::vector<PrefEntry> All() const override {
    std::vector<PrefEntry> out;
    // The map iterates in key order, which gives the ordering All() promises without a sort.
    for (const auto& [key, entry] : _values) out.push_back(entry);
    return out;
  }

 private:
  std::map<std::string, PrefEntry> _values;
};

}  // namespace

std::unique_ptr<PreferencesStore> MakeMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace pq
