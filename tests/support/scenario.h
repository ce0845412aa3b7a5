#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/headless/driver.h"
#include "platform/headless/headless_hooks.h"
#include "platform/headless/script.h"

namespace pq {
class Clock;
class GameObject;
class Runtime;
}  // namespace pq

namespace pq::testing {

/// The folder of the test data files (tests/data in the source tree).
std::filesystem::path TestDataDir();
/// Where a test writes the screenshot `name`.png: the folder in $PINQUEST_SCREENSHOT_DIR
/// (e.g. docs/screenshots, to refresh the pictures of the docs), else a temporary folder, so a
/// test run never changes the source tree.
std::filesystem::path ScreenshotPath(const std::string& name);

struct ScenarioOptions {
  /// The content folder; the shipped assets unless a test brings its own.
  std::filesystem::path assetsDir = PINQUEST_ASSETS_DIR;
  /// Keep the preferences in a SQLite store in a temporary profile folder (removed when the
  /// scenario ends); otherwise an in-memory store and no profile folder.
  bool diskProfile = false;
  uint64_t seed = 1;
  /// Register all the game's content (false: a test registers only what it needs).
  bool registerContent = true;
  /// Opened at once when not empty (a load failure is a test failure).
  std::string scene;
  /// Let the first-run opening play when the home screen first opens. Off, the home screen
  /// opens as on a second start ("isShowIntro" is there), so a test taps its buttons at once.
  bool playIntro = false;
};

/// A headless game for a scenario test: a fresh runtime with the real content, seeded, played
/// in fixed 1/60 s frames through a `HeadlessDriver`. Its operations read like the script
/// steps of `pinquest run`, and `Run` takes script lines directly:
///
///     Scenario s({.scene = "Boot"});
///     s.Wait(2);
///     s.TapNode("PlayBtn");
///     EXPECT_EQ(s.Scene(), "MainGame");
///
/// Steps that cannot be done (no such node, no camera, a failed script line) are reported as
/// non-fatal test failures naming what was missing, and the test goes on.
class Scenario {
 public:
  Scenario();
  explicit Scenario(ScenarioOptions options);
  ~Scenario();
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  Runtime& runtime() { return *_runtime; }
  HeadlessDriver& driver() { return *_driver; }
  ScriptRunner& script() { return *_script; }
  /// The temporary profile folder; empty without `diskProfile`.
  const std::filesystem::path& ProfileDir() const { return _profileDir; }

  // --- scenes and nodes ----------------------------------------------------------------------
  /// Opens a scene now; false (and a test failure with the content fault) when it cannot.
  bool Load(const std::string& scene);
  /// The open scene's name.
  std::string Scene() const;
  /// The active node of that name, or null.
  GameObject* Find(const std::string& name) const;
  bool IsActive(const std::string& name) const { return Find(name) != nullptr; }

  // --- time ----------------------------------------------------------------------------------
  /// Game-time wait (capped by real time like the script's `wait`).
  void Wait(double gameSeconds);
  void Frames(long long count);
  /// Runs this much simulated real time, whatever the time scale.
  void WaitRealtime(double seconds);

  // --- pointer -------------------------------------------------------------------------------
  void TapScreen(float x, float y);
  void PressScreen(float x, float y);
  void MoveScreen(float x, float y);
  void Release();
  /// False (and a test failure) when the node is not there or has nothing to press on.
  bool TapNode(const std::string& name);
  bool TapWorld(float x, float y);
  bool PressWorld(float x, float y);
  bool MoveWorld(float x, float y);

  // --- application ---------------------------------------------------------------------------
  void Pause();
  void Resume();

  // --- preferences ---------------------------------------------------------------------------
  void SetPref(const std::string& key, int value);
  void SetPref(const std::string& key, float value);
  void SetPref(const std::string& key, const std::string& value);
  void SetPref(const std::string& key, const char* value) { SetPref(key, std::string(value)); }
  int PrefInt(const std::string& key, int fallback = 0) const;
  float PrefFloat(const std::string& key, float fallback = 0.0f) const;
  std::string PrefString(const std::string& key, const std::string& fallback = "") const;
  bool HasPref(const std::string& key) const;

  // --- services ------------------------------------------------------------------------------
  /// The game's clock, or null when this build has none.
  Clock* GetClock() const { return _driver->GetClock(); }
  /// Analytics events and cues since the scenario began.
  std::vector<EventRecord> Events() const { return _driver->EventsSinceStart(); }
  std::vector<std::string> Cues() const { return _driver->CuesSinceStart(); }

  /// Runs script lines (the steps of `pinquest run --script`); every failed check and every
  /// script error becomes a test failure naming its line. Returns the result for more checks.
  ScriptResult Run(const std::string& scriptText);

 private:
  bool AtWorld(Vec2 world, void (HeadlessDriver::*act)(Vec2));

  std::filesystem::path _profileDir;
  std::unique_ptr<Runtime> _runtime;
  std::unique_ptr<HeadlessDriver> _driver;
  std::unique_ptr<ScriptRunner> _script;
};

}  // namespace pq::testing
