#pragma once

// A Heroes level played headless for scenario tests: the game's real "MainGame" scene and
// prefabs, with the level given as JSON (written to a scratch file) or as a test data file.

#include "core/cons_string.h"
#include "heroes/game_manager.h"
#include "heroes/hero.h"
#include "heroes/level_file.h"
#include "heroes/level_manager.h"
#include "platform/engine/runtime.h"
#include "platform/physics/rigidbody_2d.h"
#include "services/tracker_controller.h"

#include "support/scenario.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace pq::heroes_test {

using json = nlohmann::json;

/// A piece made from a prefab of "Prefabs/Heroes/".
inline json Piece(const std::string& name, const std::string& prefab, float x, float y,
                  json extra = json::object()) {
  json node = {{"name", name}, {"prefab", "Prefabs/Heroes/" + prefab}, {"position", {x, y}}};
  for (auto& [key, value] : extra.items()) node[key] = value;
  return node;
}

/// A wall (tag "Ground") centred at (x, y).
inline json Wall(const std::string& name, float x, float y, float w, float h) {
  return Piece(name, "Wall", x, y, {{"scale", {w, h}}});
}

/// The same piece held in place: a static body at exactly (x, y).
inline json Fixed(json piece) {
  piece["body"] = {{"type", "static"}};
  return piece;
}

/// A level template: the type and its pieces.
inline json LevelJson(const std::string& type, json children) {
  return {{"name", "TestLevel"},
          {"components", {{{"type", "Level"}, {"levelType", type}}}},
          {"children", std::move(children)}};
}

/// The floor every test level stands on: its top at y = -3.2.
inline json Floor() { return Wall("Floor", 0.0f, -3.4f, 5.6f, 0.4f); }

class HeroesLevelTest : public ::testing::Test {
 protected:
  /// Standing on the floor, a hero's (or goblin's) position is this far above its top.
  static constexpr float kStandHeight = 0.5f;
  static constexpr float kFloorTop = -3.2f;

  void TearDown() override {
    _scenario.reset();
    if (!_scratch.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(_scratch, ec);
    }
  }

  /// Opens "MainGame" on `level` as level `number`, with `lives` lives. With `boot` the game
  /// starts from its first scene (analytics ready) and opens the level from the home screen's
  /// scene.
  bool Play(const json& level, int number = 1, int lives = 3, bool boot = false) {
    return PlayPath(WriteScratch(level), number, lives, boot);
  }
  bool PlayFile(const std::string& name, int number = 1, int lives = 3, bool boot = false) {
    return PlayPath(pq::testing::TestDataDir() / "heroes" / name, number, lives, boot);
  }

  pq::testing::Scenario& S() { return *_scenario; }
  Runtime& R() { return _scenario->runtime(); }
  GameManager* Gm() { return GameManager::instance(); }
  Hero* TheHero() {
    GameObject* o = R().FindWithTag("Hero");
    return o ? o->GetComponent<Hero>() : nullptr;
  }
  /// A component of the active object of that name.
  template <class T>
  T* Get(const std::string& name) {
    GameObject* o = R().Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  /// Runs frames until `done` holds or `seconds` of game time have passed; true when it held.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    double end = R().time.time + seconds;
    while (!done() && R().time.time < end) S().Frames(1);
    return done();
  }
  bool Won() { return Gm() && Gm()->isGameWin; }
  bool Lost() { return Gm() && Gm()->isGameOver; }

 private:
  std::filesystem::path WriteScratch(const json& level) {
    if (_scratch.empty()) {
      std::random_device rd;
      _scratch = std::filesystem::temp_directory_path() / ("pq-heroes-" + std::to_string(rd()));
      std::filesystem::create_directories(_scratch);
    }
    std::filesystem::path file = _scratch / ("level" + std::to_string(_written++) + ".json");
    std::ofstream(file) << level.dump(1);
    return file;
  }

  bool PlayPath(const std::filesystem::path& file, int number, int lives, bool boot) {
    _scenario.reset();  // one runtime at a time: the old one goes first
    _scenario = std::make_unique<pq::testing::Scenario>();
    R().log.muted = true;
    LevelFile::Of(R()).path = file;
    if (boot) {
      // The service stand-ins answer at the next frame.
      R().settings.Merge({{"analytics", {{"dependenciesAvailable", true}, {"answerDelayMs", 0}}},
                          {"remoteConfig", {{"answerDelayMs", 0}}}});
      S().SetPref(ConsString::ClearData, 1);
      S().SetPref(ConsString::SetupDataDefault, 1);
      if (!S().Load("Boot")) return false;
      S().Frames(3);
      if (S().Scene() != ConsString::MainHome) return false;
      for (int i = 0; i < 10 && !AnalyticsReady(); ++i) S().Frames(1);
      if (!AnalyticsReady()) return false;
    }
    S().SetPref("CurrentLevelHeroes", number);
    S().SetPref("LockLevelHeroes", number);
    S().SetPref(ConsString::Life, lives);
    if (!S().Load(ConsString::MainGame)) return false;
    S().Frames(1);
    LevelManager* levels = LevelManager::_instance();
    if (!Gm() || !levels || !levels->currentLevelObj) {
      std::string said;
      for (const std::string& line : R().log.Recent()) said += "\n  " + line;
      ADD_FAILURE() << "the level " << file.string() << " was not built:" << said;
      return false;
    }
    return true;
  }

  static bool AnalyticsReady() {
    TrackerController* tracker = TrackerController::Instance();
    return tracker && tracker->analyticsReady;
  }

  std::unique_ptr<pq::testing::Scenario> _scenario;
  std::filesystem::path _scratch;
  int _written = 0;
};

}  // namespace pq::heroes_test
