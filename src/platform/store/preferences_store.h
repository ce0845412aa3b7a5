#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pq {

/// The type a value was stored with. A read with another type returns the read's default.
enum class PrefType { Int, Float, String };

/// One stored value, as listed by `All()`.
struct PrefEntry {
  std::string key;
  PrefType type = PrefType::Int;
  long long intValue = 0;
  double floatValue = 0.0;
  std::string stringValue;
};

/// The game's save: ints, floats and strings by key. Every setter is written through at once;
/// nothing waits for a save step.
class PreferencesStore {
 public:
  virtual ~PreferencesStore() = default;

  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(const std::string& key,
                                const std::string& defaultValue = "") const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  /// Every stored value, ordered by key.
  virtual std::vector<PrefEntry> All() const = 0;
  /// Called when the application goes to the background: make every write so far durable.
  virtual void Flush() {}
  /// Why the last write did not reach the disk (a read-only or locked file), empty while every
  /// write so far did. The value is still kept for the session either way.
  virtual std::string WriteError() const { return {}; }
};

/// A store that keeps everything in memory; for unit tests.
std::unique_ptr<PreferencesStore> MakeMemoryStore();

}  // namespace pq
