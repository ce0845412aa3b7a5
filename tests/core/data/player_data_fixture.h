#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/content_registration.h"
#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "platform/engine/runtime.h"
#include "platform/store/preferences_store.h"

namespace pq::test {

/// A store that outlives the runtimes using it (one "device" across several launches) and
/// records every write, so a test can tell whether a launch rewrote a key.
class DeviceStore {
 public:
  DeviceStore() : _backing(MakeMemoryStore()) {}
  PreferencesStore& Backing() { return *_backing; }
  std::vector<std::string> writes;  ///< keys written, in order ("*" for DeleteAll)

  std::unique_ptr<PreferencesStore> Connect();

 private:
  std::unique_ptr<PreferencesStore> _backing;
};

class ForwardingStore final : public PreferencesStore {
 public:
  explicit ForwardingStore(DeviceStore& device) : _device(device) {}
  int GetInt(const std::string& key, int d) const override { return B().GetInt(key, d); }
  float GetFloat(const std::string& key, float d) const override { return B().GetFloat(key, d); }
  std::string GetString(const std::string& key, const std::string& d) const override {
    return B().GetString(key, d);
  }
  void SetInt(const std::string& key, int v) override {
    Note(key);
    B().SetInt(key, v);
  }
  void SetFloat(const std::string& key, float v) override {
    Note(key);
    B().SetFloat(key, v);
  }
  void SetString(const std::string& key, const std::string& v) override {
    Note(key);
    B().SetString(key, v);
  }
  bool HasKey(const std::string& key) const override { return B().HasKey(key); }
  void DeleteKey(const std::string& key) override {
    Note(key);
    B().DeleteKey(key);
  }
  void DeleteAll() override {
    Note("*");
    B().DeleteAll();
  }
  std::vector<PrefEntry> All() const override { return B().All(); }

 private:
  PreferencesStore& B() const { return _device.Backing(); }
  void Note(const std::string& key) { _device.writes.push_back(key); }
  DeviceStore& _device;
};

inline std::unique_ptr<PreferencesStore> DeviceStore::Connect() {
  return std::make_unique<ForwardingStore>(*this);
}

/// Counts the currency change events.
struct EventCounter {
  std::map<std::string, int> counts;
  void Listen(Runtime& rt) {
    for (const char* name : {ConsString::EventTotalCoinChange, ConsString::EventTotalHammerChange,
                             ConsString::EventTotalDiceChange})
      rt.dispatcher.AddListener(name, [this, name] { ++counts[name]; });
  }
  int Total() const {
    int n = 0;
    for (auto& [name, c] : counts) n += c;
    return n;
  }
};

/// One launch of the game on a device: a fresh runtime on the device's store, with the
/// shipped content, the boot scene open and a store component created.
class PlayerDataTest : public ::testing::Test {
 protected:
  Runtime& Launch() {
    rt.reset();
    RuntimeOptions options;
    options.store = device.Connect();
    options.quiet = true;
    rt = std::make_unique<Runtime>(std::move(options));
    rt->log.muted = true;
    // The room templates are whole interface trees: load them with every component.
    RegisterAllContent(*rt);
    rt->OpenEmptyScene("Boot");
    return *rt;
  }
  /// Creates the store object in code (shipped catalogues) and runs its first frame.
  GameDataManager* StartStore(bool isTest = false) {
    GameObject* go = rt->CreateObject("GameData");
    auto* store = go->AddComponent<GameDataManager>();
    store->isTest = isTest;
    rt->Frame(1.0f / 60.0f);
    return store;
  }
  PreferencesStore& Prefs() { return rt->Prefs(); }

  DeviceStore device;
  std::unique_ptr<Runtime> rt;
};

}  // namespace pq::test
