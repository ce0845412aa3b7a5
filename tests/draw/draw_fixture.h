/*
 * Builds small levels as JSON and runs them in the real Draw scene. The free functions make the
 * nodes; Play writes them to a scratch file, sets up a new Scenario that points to it, stores the
 * level numbers and loads the scene. The accessors query that scenario on each call, so they need
 * a successful Play first, and pointers they gave out do not survive the next Play. Tests then
 * drive the level with script steps and RunUntil.
 */
#pragma once

// A Draw level played headless for scenario tests: the game's real "DrawMaster" scene and
// prefabs, with the level given as JSON (written to a scratch file).

#include "core/cons_string.h"
#include "draw/alien.h"
#include "draw/bullet_obj.h"
#include "draw/draw_obj.h"
#include "draw/game_draw_master.h"
#include "draw/level_draw_manager.h"
#include "heroes/level_file.h"
#include "heroes/win_bonus.h"
#include "platform/engine/runtime.h"
#include "services/tracker_controller.h"

#include "support/scenario.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace pq::draw_test {

using json = nlohmann::json;

/// The floor's top and where figures stand on it.
constexpr float kFloorTop = -4.0f;
// A figure's position lies above its feet: an alien on the floor is at y = -3.4, an astronaut at
// -3.27.
constexpr float kAlienOnFloor = kFloorTop + 0.6f;
constexpr float kAstronautOnFloor = kFloorTop + 0.73f;

// Keys in `extra` are copied last, so they replace a name, prefab or position given here.
inline json Piece(const std::string& name, const std::string& prefab, float x, float y,
                  json extra = json::object()) {
  json node = {{"name", name}, {"prefab", "Prefabs/Draw/" + prefab}, {"position", {x, y}}};
  for (auto& [key, value] : extra.items()) node[key] = value;
  return node;
}
inline json Platform(const std::string& name, float x, float y, float w, float h) {
  return Piece(name, "Platform", x, y, {{"scale", {w, h}}});
}
inline json AlienAt(const std::string& name, const std::string& color, float x, float y) {
  // The outer pair of braces makes "components" an array with one object in it; the pairs inside
  // become that object's keys.
  return Piece(name, "Alien", x, y, {{"components", {{{"type", "Alien"}, {"colorType", color}}}}});
}
inline json AstronautAt(const std::string& name, const std::string& color, float x, float y) {
  return Piece(name, "Astronaut", x, y,
               {{"components", {{{"type", "Astronaut"}, {"colorType", color}}}}});
}
/// The walls around every test level, so every bullet ends on one.
inline json Frame() {
  // The inner faces leave a space from -2.55 to 2.55 across and from -4.0 to 3.67 in height. Test
  // positions and paths must stay inside it.
  return json::array({Platform("Floor", 0.0f, -4.25f, 5.62f, 0.5f),
                      Platform("WallLeft", -2.68f, -0.2f, 0.26f, 7.9f),
                      Platform("WallRight", 2.68f, -0.2f, 0.26f, 7.9f),
                      Platform("Ceiling", 0.0f, 3.8f, 5.62f, 0.26f)});
}
inline json LevelJson(json children, bool walls = true) {
  json all = walls ? Frame() : json::array();
  for (auto& c : children) all.push_back(c);
  return {{"name", "TestLevel"}, {"children", all}};
}

class DrawLevelTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The scenario goes first, while the level file it was given still exists. The error code
    // keeps a failed removal from throwing out of TearDown.
    _scenario.reset();
    if (!_scratch.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(_scratch, ec);
    }
  }

  /// Opens "DrawMaster" on `level` as Draw level `number` of `lock` unlocked ones.
  /// With `boot` the game starts from its first scene (analytics ready) first.
  bool Play(const json& level, int number = 1, int lock = 1, bool boot = false) {
    return PlayPath(WriteScratch(level), number, lock, boot);
  }
  /// Opens a shipped level (no level file).
  bool PlayShipped(int number) { return PlayPath({}, number, number, false); }

  // Dereferences a null pointer before the first Play, as R() does.
  pq::testing::Scenario& S() { return *_scenario; }
  Runtime& R() { return _scenario->runtime(); }
  GameDrawMaster* Master() { return GameDrawMaster::Instance(); }
  // Null when the scene has no level loader or no level is built. A rebuild replaces the object,
  // which the tests use to detect one.
  GameObject* LevelObject() {
    LevelDrawManager* loader = R().FindObjectOfType<LevelDrawManager>();
    return loader ? loader->currentLevelObj.Get() : nullptr;
  }
  // Null both for an unknown name and for an object without the component.
  template <class T>
  T* Get(const std::string& name) {
    GameObject* o = R().Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  Alien* AlienNamed(const std::string& name) { return Get<Alien>(name); }
  std::vector<BulletObj*> Bullets() { return R().FindObjectsOfType<BulletObj>(); }
  int Bonus() { return WinBonus::Of(R()).bonusCoin; }
  bool Won() { return Master() && Master()->_isGameWin; }
  bool Failed() { return Master() && Master()->IsAttemptFailed(); }

  // The limit is in game time. A condition that already holds costs no frame. `done` is called
  // once more for the result, so it must not have side effects.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = R().time.time + seconds;
    while (!done() && R().time.time < end) S().Frames(1);
    return done();
  }
  /// Counts the sends of `event` from now on (after the level's wipe of the listeners).
  std::shared_ptr<int> Count(const std::string& event) {
    // Shared with the listener, which stays registered after the test body has ended.
    auto n = std::make_shared<int>(0);
    R().dispatcher.AddListener(event, [n] { ++*n; });
    return n;
  }
  /// Draws a line from the astronaut through world points (the script step `draw`).
  void Draw(const std::string& astronaut, const std::vector<Vec2>& points) {
    // Gives a step such as "draw Shooter -1.600000 -3.000000", with x and y in turn for each
    // point.
    std::string line = "draw " + astronaut;
    for (Vec2 p : points) line += " " + std::to_string(p.x) + " " + std::to_string(p.y);
    S().Run(line);
  }
  /// Evenly spaced points from a to b (b included), about `step` apart.
  static std::vector<Vec2> Line(Vec2 a, Vec2 b, float step = 0.3f) {
    std::vector<Vec2> out;
    // Rounding up keeps the gaps at or below `step`: a distance of 1.0 gives 4 steps of 0.25. The
    // minimum of 1 covers equal ends, where the result is just b. The start point a is left out.
    const int n = std::max(1, static_cast<int>(std::ceil(Vec2::Distance(a, b) / step)));
    for (int i = 1; i <= n; ++i) out.push_back(a + (b - a) * (static_cast<float>(i) / n));
    return out;
  }

 private:
  std::filesystem::path WriteScratch(const json& level) {
    // The folder is made on first use and shared by all levels of one test. The random number
    // keeps test processes that run side by side apart.
    if (_scratch.empty()) {
      std::random_device rd;
      _scratch = std::filesystem::temp_directory_path() / ("pq-draw-" + std::to_string(rd()));
      std::filesystem::create_directories(_scratch);
    }
    std::filesystem::path file = _scratch / ("level" + std::to_string(_written++) + ".json");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game reads it.
    std::ofstream(file) << level.dump(1);
    return file;
  }

  bool PlayPath(const std::filesystem::path& file, int number, int lock, bool boot) {
    // Ends the old scenario before the new one is built; the assignment alone would have both
    // alive for a moment.
    _scenario.reset();
    _scenario = std::make_unique<pq::testing::Scenario>();
    R().log.muted = true;
    // Must be set before the scene loads. An empty path leaves the choice to the shipped levels.
    LevelFile::Of(R()).path = file;
    if (boot) {
      // Zero delays let the services answer at once, and they are set before "Boot" loads.
      R().settings.Merge({{"analytics", {{"dependenciesAvailable", true}, {"answerDelayMs", 0}}},
                          {"remoteConfig", {{"answerDelayMs", 0}}}});
      S().SetPref(ConsString::ClearData, 1);
      S().SetPref(ConsString::SetupDataDefault, 1);
      if (!S().Load("Boot")) return false;
      S().Frames(3);
      // Steps frames and also lets real time pass, for up to 2000 rounds of at least 1 ms each.
      for (int i = 0; i < 2000 && !AnalyticsReady(); ++i) {
        S().Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (!AnalyticsReady()) return false;
    }
    // Written after the boot, so that the level load finds these values whatever the boot stored.
    S().SetPref("CurrentLevelDraw", number);
    S().SetPref("LockLevelDraw", lock);
    if (!S().Load(ConsString::DrawMaster)) return false;
    S().Frames(1);
    if (!Master() || !LevelObject()) {
      // The log is muted, so its recent lines are added to the failure message to show why the
      // level is missing.
      std::string said;
      for (const std::string& line : R().log.Recent()) said += "\n  " + line;
      ADD_FAILURE() << "the Draw level was not built:" << said;
      return false;
    }
    return true;
  }

  // The tracker may not exist yet while the game boots, which counts as not ready.
  static bool AnalyticsReady() {
    TrackerController* tracker = TrackerController::Instance();
    return tracker && tracker->analyticsReady;
  }

  std::unique_ptr<pq::testing::Scenario> _scenario;
  std::filesystem::path _scratch;
  int _written = 0;
};

}  // namespace pq::draw_test
