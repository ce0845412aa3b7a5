/*
 * Builds a headless game for a test and lets the test drive it by waiting, touching, editing
 * preferences or running script text. Calls pass to a driver that steps the runtime, and to a
 * script runner on top of that driver. Scenes that do not load, points that cannot be located and
 * script messages become test failures here, so callers need not check each result. An optional
 * profile folder on disk lives as long as the scenario.
 */
#include "support/scenario.h"

#include <cstdlib>

#include <unistd.h>

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <system_error>

#include "app/content_registration.h"
#include "app/game_hooks.h"
#include "draw/draw_script_steps.h"
#include "heroes/heroes_script_steps.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene.h"
#include "platform/store/preferences_store.h"
#include "platform/store/sqlite_store.h"
#include "services/ads_script_steps.h"

namespace pq::testing {

namespace fs = std::filesystem;

// The data folder is found as a sibling of the assets: /src/assets gives /src/tests/data. This
// relies on the assets path having no trailing slash, since parent_path() would then strip only
// the slash.
fs::path TestDataDir() { return fs::path(PINQUEST_ASSETS_DIR).parent_path() / "tests" / "data"; }

fs::path ScreenshotPath(const std::string& name) {
  const char* dir = std::getenv("PINQUEST_SCREENSHOT_DIR");
  // A variable that is set but empty counts as unset.
  fs::path folder = dir && *dir ? fs::path(dir) : fs::temp_directory_path() / "pinquest-screenshots";
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder / (name + ".png");
}

namespace {

fs::path MakeTempProfile() {
  std::random_device random;
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  fs::path dir;
  // create_directory returns false without an error when the name is already taken, and only then
  // is another number tried. A real error ends the loop, which would otherwise spin forever.
  do {
    dir = base / ("pinquest-scenario-" + std::to_string(getpid()) + "-" + std::to_string(random()));
  } while (!fs::create_directory(dir, ec) && !ec);
  return dir;
}

}  // namespace

Scenario::Scenario() : Scenario(ScenarioOptions{}) {}

Scenario::Scenario(ScenarioOptions options) {
  RuntimeOptions ro;
  ro.assetsDir = options.assetsDir;
  ro.seed = options.seed;
  ro.headless = true;
  if (options.diskProfile) {
    _profileDir = MakeTempProfile();
    ro.profileDir = _profileDir;
    // The store shares the profile folder, and each line it reports fails the running test.
    ro.store = OpenSqliteStore(_profileDir, [](const std::string& line) {
      ADD_FAILURE() << "preferences store: " << line;
    });
  }
  // The options are moved away here, so they must be complete by this point.
  _runtime = std::make_unique<Runtime>(std::move(ro));
  if (options.registerContent) RegisterAllContent(*_runtime);
  // Setting the preference right here would not last, because the first scene's wipe comes later.
  // The HasKey check leaves a value that is already present alone. The listener must be added
  // before the scene is loaded below.
  if (!options.playIntro) {
    Runtime* rt = _runtime.get();
    rt->AddSceneLoadedListener([rt](pq::Scene& scene) {
      // After the first scene's first-launch wipe and before the home screen starts.
      if (scene.Name() == "MainHome" && !rt->Prefs().HasKey("isShowIntro"))
        rt->Prefs().SetInt("isShowIntro", 1);
    });
  }
  _driver = std::make_unique<HeadlessDriver>(*_runtime, GameHeadlessHooks(*_runtime));
  _script = std::make_unique<ScriptRunner>(*_driver);
  RegisterAdsScriptSteps(*_script);
  RegisterHeroesScriptSteps(*_script);
  RegisterDrawScriptSteps(*_script);
  // Comes last, since the load needs the registered content and the listener. A failed load is
  // reported but does not stop construction.
  if (!options.scene.empty()) Load(options.scene);
}

// Tears down in reverse order, as the script runner refers to the driver and the driver to the
// runtime. The resets are explicit because members would otherwise be destroyed after this body,
// when the profile folder under the store had already been removed.
Scenario::~Scenario() {
  _script.reset();
  _driver.reset();
  _runtime.reset();
  if (!_profileDir.empty()) {
    std::error_code ec;
    fs::remove_all(_profileDir, ec);
  }
}

bool Scenario::Load(const std::string& scene) {
  std::string error;
  if (_runtime->LoadSceneNow(scene, &error)) return true;
  ADD_FAILURE() << "scene \"" << scene << "\" did not load: " << error;
  return false;
}

std::string Scenario::Scene() const { return _runtime->ActiveSceneName(); }

GameObject* Scenario::Find(const std::string& name) const { return _runtime->Find(name); }

void Scenario::Wait(double gameSeconds) { _driver->WaitGameSeconds(gameSeconds); }
void Scenario::Frames(long long count) { _driver->Frames(count); }
void Scenario::WaitRealtime(double seconds) { _driver->RunRealSeconds(seconds); }

void Scenario::TapScreen(float x, float y) { _driver->TapScreen({x, y}); }
void Scenario::PressScreen(float x, float y) { _driver->PressScreen({x, y}); }
void Scenario::MoveScreen(float x, float y) { _driver->MoveScreen({x, y}); }
void Scenario::Release() { _driver->Release(); }

// Taps the screen at the node's centre instead of calling the node directly. If no centre can be
// found, nothing is tapped.
bool Scenario::TapNode(const std::string& name) {
  std::string error;
  auto screen = _driver->NodeScreenCentre(name, &error);
  if (!screen) {
    ADD_FAILURE() << "tap-node " << name << ": " << error;
    return false;
  }
  _driver->TapScreen(*screen);
  return true;
}

// Shared by the world-space calls: converts the point to screen coordinates, then invokes the
// driver method passed in as act. A point that cannot be converted sends no input.
bool Scenario::AtWorld(Vec2 world, void (HeadlessDriver::*act)(Vec2)) {
  std::string error;
  auto screen = _driver->WorldToScreen(world, &error);
  if (!screen) {
    ADD_FAILURE() << "world point (" << world.x << ", " << world.y << "): " << error;
    return false;
  }
  ((*_driver).*act)(*screen);
  return true;
}

bool Scenario::TapWorld(float x, float y) { return AtWorld({x, y}, &HeadlessDriver::TapScreen); }
bool Scenario::PressWorld(float x, float y) { return AtWorld({x, y}, &HeadlessDriver::PressScreen); }
bool Scenario::MoveWorld(float x, float y) { return AtWorld({x, y}, &HeadlessDriver::MoveScreen); }

void Scenario::Pause() { _runtime->SetApplicationPaused(true); }
void Scenario::Resume() { _runtime->SetApplicationPaused(false); }

// The argument's type picks the stored type. Among these overloads 1.5 is ambiguous, as a double
// converts equally well to int and float, so write 1.5f.
void Scenario::SetPref(const std::string& key, int value) { _runtime->Prefs().SetInt(key, value); }
void Scenario::SetPref(const std::string& key, float value) {
  _runtime->Prefs().SetFloat(key, value);
}
void Scenario::SetPref(const std::string& key, const std::string& value) {
  _runtime->Prefs().SetString(key, value);
}
int Scenario::PrefInt(const std::string& key, int fallback) const {
  return _runtime->Prefs().GetInt(key, fallback);
}
float Scenario::PrefFloat(const std::string& key, float fallback) const {
  return _runtime->Prefs().GetFloat(key, fallback);
}
std::string Scenario::PrefString(const std::string& key, const std::string& fallback) const {
  return _runtime->Prefs().GetString(key, fallback);
}
bool Scenario::HasPref(const std::string& key) const { return _runtime->Prefs().HasKey(key); }

// Each message becomes a failure of its own, while the text written to out is discarded. The
// result is still returned for tests that inspect it.
ScriptResult Scenario::Run(const std::string& scriptText) {
  std::ostringstream out;
  ScriptResult result = _script->Run(scriptText, "scenario", out);
  for (const std::string& message : result.messages) ADD_FAILURE() << message;
  return result;
}

}  // namespace pq::testing
