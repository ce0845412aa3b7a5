/*
 * Shared base for engine tests: EngineTest makes a temporary assets folder, Write fills it, and
 * Start creates a quiet Runtime that knows the Probe component. Scenes containing a Probe can be
 * loaded only after Start, which registers the type. Probes then report their hooks through a
 * static pointer to the fixture's log.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/runtime.h"

namespace pq::test {

/// Records hook calls of every component made by the fixture, in order.
struct CallLog {
  std::vector<std::string> calls;
  bool Has(const std::string& entry) const {
    return std::find(calls.begin(), calls.end(), entry) != calls.end();
  }
  // Returns -1 for an entry never logged, so a check that one index is below another also passes
  // when the first is absent.
  int IndexOf(const std::string& entry) const {
    auto it = std::find(calls.begin(), calls.end(), entry);
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
  }
};

/// A component that writes its hooks into a shared log, and reads a few authored fields.
class Probe : public Component {
 public:
  // Not owned; while it is null, hooks go unrecorded.
  inline static CallLog* log = nullptr;
  std::string label = "probe";
  int speed = 0;
  Handle<GameObject> target;
  const Prefab* spawn = nullptr;
  bool destroyInAwake = false;

  // A JSON key that isn't read here makes the load fail as an unknown field.
  void Bind(FieldReader& r) override {
    r.Read("label", label);
    r.Read("speed", speed);
    r.Read("target", target);
    r.Read("spawn", spawn);
    r.Read("destroyInAwake", destroyInAwake);
  }
  void Awake() override {
    Note("Awake");
    if (destroyInAwake) Runtime::Current().Destroy(this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const std::string& hook) {
    if (log) log->calls.push_back(label + "." + hook);
  }
};

/// A temporary assets folder with scenes and prefabs written by the test.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    _dir = std::filesystem::temp_directory_path() / ("pq-engine-" + std::to_string(rd()));
    std::filesystem::create_directories(_dir / "scenes");
    std::filesystem::create_directories(_dir / "prefabs");
    Probe::log = &log;
  }
  void TearDown() override {
    // The Runtime goes first, while the log is still attached and the folder exists.
    rt.reset();
    Probe::log = nullptr;
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing.
    std::filesystem::remove_all(_dir, ec);
  }
  void Write(const std::string& relative, const std::string& text) {
    auto path = _dir / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete when Write
    // returns.
    std::ofstream(path) << text;
  }
  Runtime& Start() {
    RuntimeOptions options;
    options.assetsDir = _dir;
    options.quiet = true;
    // A second Start builds the new Runtime before the old one is destroyed, unless the test
    // resets rt first.
    rt = std::make_unique<Runtime>(std::move(options));
    rt->log.muted = true;
    rt->registry.Register<Probe>("Probe");
    return *rt;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Frame(1.0f / 60.0f);
  }

  // Declared before rt, so it is destroyed after it.
  CallLog log;
  std::unique_ptr<Runtime> rt;
  std::filesystem::path _dir;
};

}  // namespace pq::test
