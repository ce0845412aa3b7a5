// `pinquest play-level`: the level on screen follows the file as it is saved, a broken save
// leaves the last good version on screen with its fault, and F5 shows the level check.
#include "app/level_session.h"

#include "app/content_registration.h"
#include "app/tiled_map.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/headless/driver.h"
#include "platform/sdl/screenshot.h"
#include "platform/ui/text.h"

#include "support/scenario.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace pq::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class LevelSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() /
           ("pinquest_session_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(_dir);
    RuntimeOptions options;
    options.assetsDir = PINQUEST_ASSETS_DIR;
    options.seed = 1;
    options.headless = true;
    options.quiet = true;
    _runtime = std::make_unique<Runtime>(std::move(options));
    _runtime->log.muted = true;
    RegisterAllContent(*_runtime);
    _driver = std::make_unique<HeadlessDriver>(*_runtime);
  }
  void TearDown() override {
    _session.reset();
    _driver.reset();
    _runtime.reset();
    std::error_code ec;
    fs::remove_all(_dir, ec);
  }

  /// Writes the file and moves its modification time on, as a save a second later would.
  void Save(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::trunc) << text;
    fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(++_saves));
  }
  /// The frames the window would run: the session looks before each one.
  void Frames(long long n) {
    for (long long i = 0; i < n; ++i) {
      _session->BeforeFrame();
      _driver->Frame();
    }
  }
  void Open(const fs::path& file, LevelSessionOptions options = {}) {
    _session = std::make_unique<LevelSession>(*_runtime, file, options);
    ASSERT_TRUE(_session->Open());
    _driver->Frame();
  }
  std::string Shown() const {
    GameObject* node = _runtime->FindAnywhere(LevelSession::kTextName);
    GameObject* panel = _runtime->FindAnywhere(LevelSession::kPanelName);
    if (!node || !panel || !panel->ActiveSelf()) return "";
    return node->GetComponent<Text>()->text;
  }
  /// The window's picture now, for the level guide.
  void Shot(const std::string& name) {
    Frames(240);  // the level has faded in
    std::string error;
    EXPECT_TRUE(RenderScreenshot(*_runtime, pq::testing::ScreenshotPath(name), &error)) << error;
  }
  json ShippedMap(const std::string& level) {
    fs::path file = fs::path(PINQUEST_ASSETS_DIR) / "levels" / level;
    return ExportTiledMap(ReadLevelOrMap(file), file.string());
  }

  fs::path _dir;
  int _saves = 0;
  std::unique_ptr<Runtime> _runtime;
  std::unique_ptr<HeadlessDriver> _driver;
  std::unique_ptr<LevelSession> _session;
};

json Rock(long long id, const std::string& name, double x, double y) {
  return {{"id", id}, {"type", "Heroes/Rock"}, {"name", name}, {"x", x},
          {"y", y},   {"point", true},         {"width", 0},   {"height", 0}};
}

TEST_F(LevelSessionTest, ASavedMapIsPlayedAgainAndABrokenSaveKeepsTheLastGoodLevel) {
  const fs::path file = _dir / "level.tmj";
  json map = ShippedMap("heroes/level_01.json");
  Save(file, map.dump());
  Open(file);
  EXPECT_EQ(_session->Loads(), 1);
  EXPECT_EQ(_session->Mode(), "Heroes");
  EXPECT_EQ(_runtime->ActiveSceneName(), "MainGame");
  ASSERT_NE(_runtime->Find("Hero"), nullptr);
  EXPECT_EQ(_runtime->Find("Marker"), nullptr);
  EXPECT_EQ(Shown(), "");

  // A rock added in the editor: seen within one look at the file, not before.
  map["layers"][0]["objects"].push_back(Rock(99, "Marker", 100, 300));
  Save(file, map.dump());
  Frames(LevelSession::kPollFrames - 2);
  EXPECT_EQ(_session->Loads(), 1);
  Frames(2);
  EXPECT_EQ(_session->Loads(), 2);
  EXPECT_EQ(_runtime->ActiveSceneName(), "MainGame");
  EXPECT_NE(_runtime->Find("Marker"), nullptr);

  // A misspelt property: the fault names the map and the object, the level stays.
  json broken = map;
  broken["layers"][0]["objects"].back()["properties"] = {
      {{"name", "sise"}, {"type", "float"}, {"value", 2}}};
  Save(file, broken.dump());
  Frames(LevelSession::kPollFrames);
  EXPECT_EQ(_session->Loads(), 2);
  EXPECT_NE(_session->Error().find(file.string() + ": object 99 (Heroes/Rock \"Marker\"): "
                                                   "unknown property \"sise\""),
            std::string::npos)
      << _session->Error();
  EXPECT_NE(Shown().find("object 99"), std::string::npos) << Shown();
  EXPECT_NE(_runtime->Find("Marker"), nullptr);
  Shot("play_level_fault");

  // Half a file, as an editor that writes slowly leaves it for a moment.
  Save(file, map.dump().substr(0, 200));
  Frames(LevelSession::kPollFrames);
  EXPECT_NE(_session->Error().find("not valid JSON"), std::string::npos) << _session->Error();
  EXPECT_NE(_runtime->Find("Marker"), nullptr);

  // Mended, and now a Draw level: the same window plays it in the Draw scene.
  Save(file, ShippedMap("draw/level_01.json").dump());
  Frames(LevelSession::kPollFrames);
  EXPECT_EQ(_session->Error(), "");
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(_session->Loads(), 3);
  EXPECT_EQ(_runtime->ActiveSceneName(), "DrawMaster");
}

TEST_F(LevelSessionTest, ALevelThatDoesNotBuildIsNotPlayed) {
  const fs::path file = _dir / "level.json";
  std::ifstream shipped(fs::path(PINQUEST_ASSETS_DIR) / "levels/heroes/level_01.json");
  json level = json::parse(shipped);
  Save(file, level.dump());
  Open(file);
  ASSERT_EQ(_session->Loads(), 1);

  level["children"][3]["components"] = {{{"type", "NoSuchComponent"}}};
  Save(file, level.dump());
  Frames(LevelSession::kPollFrames);
  EXPECT_EQ(_session->Loads(), 1);
  EXPECT_NE(_session->Error().find(file.string()), std::string::npos) << _session->Error();
  EXPECT_NE(_session->Error().find("NoSuchComponent"), std::string::npos) << _session->Error();
  EXPECT_NE(_runtime->Find("Hero"), nullptr);
}

TEST_F(LevelSessionTest, AFileThatNeverPlayedShowsItsFaultAndPlaysOnceMended) {
  const fs::path file = _dir / "level.tmj";
  Save(file, "{\"type\": \"map\"}");
  Open(file);
  EXPECT_EQ(_session->Loads(), 0);
  EXPECT_NE(Shown().find("level.tmj: the map: no tile size"), std::string::npos) << Shown();
  // F5 has nothing to check yet.
  _runtime->Service<Input>().QueueKeyDown(KeyCode::F5);
  Frames(1);
  EXPECT_FALSE(_session->Checking());

  Save(file, ShippedMap("heroes/level_01.json").dump());
  Frames(LevelSession::kPollFrames);
  EXPECT_EQ(_session->Loads(), 1);
  EXPECT_EQ(_runtime->ActiveSceneName(), "MainGame");
  EXPECT_EQ(Shown(), "");
}

TEST_F(LevelSessionTest, F5ChecksTheOpenLevelAndShowsTheTable) {
  const fs::path file = _dir / "level.tmj";
  Save(file, ShippedMap("heroes/level_01.json").dump());
  LevelSessionOptions options;
  options.plan.seeds = 1;
  options.plan.paces = {0.0};
  options.plan.threads = 1;
  Open(file, options);
  _runtime->Service<Input>().QueueKeyDown(KeyCode::F5);
  _driver->Frame();
  _session->BeforeFrame();
  ASSERT_TRUE(_session->Checking());
  EXPECT_NE(Shown().find("Checking"), std::string::npos) << Shown();
  _session->WaitForCheck();
  Frames(1);
  EXPECT_FALSE(_session->Checking());
  const std::string table = _session->CheckTable();
  EXPECT_NE(table.find("SOLUTION   Gate"), std::string::npos) << table;
  EXPECT_NE(table.find("SOLVED   yes"), std::string::npos) << table;
  EXPECT_NE(table.find("all winnable by their solutions"), std::string::npos) << table;
  EXPECT_EQ(Shown().find("SOLVED   yes") != std::string::npos, true) << Shown();
  Shot("play_level_check");
}

}  // namespace
}  // namespace pq::test
