/*
 * Checks how a Heroes level is chosen, built, started and scored, by loading the game scene and
 * reading the managers, the saved counters, the log and the recorded events. Tests get a running
 * level from Play, PlayShipped or PlayFile; several use a quiet level and end it by calling
 * GameOver or GameWin directly. Loading the scene again within one scenario stands for the next
 * attempt: the loss counter and the recorded events last across it, while another Play starts a
 * new runtime.
 */
#include "heroes/level.h"

#include "core/common.h"
#include "heroes/heroes_physics.h"
#include "heroes/level_control.h"
#include "heroes/level_manager.h"
#include "heroes/win_bonus.h"
#include "platform/audio/audio_player.h"
#include "platform/engine/resources.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_2d.h"

#include "heroes_fixture.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pq::heroes_test {
namespace {

class LevelTest : public HeroesLevelTest {
 protected:
  /// A level where nothing happens by itself: the hero stands alone.
  static json Quiet() {
    return LevelJson("COIN",
                     json::array({Floor(), Piece("Hero", "Hero", 0.0f, kFloorTop + kStandHeight)}));
  }
  /// Opens "MainGame" on the shipped list as level `number`.
  bool PlayShipped(int number) {
    // The first load is there to get a runtime with the number saved. Once the file path is
    // cleared, the second load takes the shipped list under that same number.
    if (!Play(Quiet(), number)) return false;
    LevelFile::Of(R()).path.clear();
    return S().Load(ConsString::MainGame);
  }
  /// The level_status events with this value of `param`.
  std::vector<EventParams> LevelStatus(const std::string& param, const std::string& value) {
    std::vector<EventParams> out;
    for (const EventRecord& e : S().Events()) {
      if (e.name != "level_status") continue;
      for (const auto& [k, v] : e.params)
        if (k == param && v == value) out.push_back(e.params);
    }
    return out;
  }
  // Gives the first value under that name. "(none)" marks an absent parameter, so a failed
  // comparison tells it apart from an empty one.
  static std::string Param(const EventParams& params, const std::string& name) {
    for (const auto& [k, v] : params)
      if (k == name) return v;
    return "(none)";
  }
  // True means that collisions between the two layers are switched off.
  static bool Switched(const char* a, const char* b) {
    return Physics2D::GetIgnoreLayerCollision(LayerMask::NameToLayer(a), LayerMask::NameToLayer(b));
  }
};

TEST_F(LevelTest, EveryLevelNumberPlaysATemplateAndTheNumbersGoOnPastTheLast) {
  ASSERT_TRUE(PlayShipped(1));
  std::vector<std::string> names;
  // The names are copied out as strings because each PlayShipped below replaces the runtime this
  // list was read from.
  for (const Prefab* t : Get<LevelControl>("ListLevelHeroes")->lstGameLevel)
    names.push_back(t->Json().value("name", std::string()));
  const int count = static_cast<int>(names.size());
  ASSERT_GE(count, 2);
  // Numbers wrap by (n - 1) % count. With 12 templates, 12 plays index 11, 13 plays index 0 and 26
  // plays index 1.
  for (int n : {1, 2, count, count + 1, 2 * count + 2}) {
    ASSERT_TRUE(PlayShipped(n)) << n;
    LevelManager* levels = LevelManager::_instance();
    ASSERT_TRUE(levels->currentLevelObj) << n;
    EXPECT_EQ(levels->currentLevelObj->name, names[(n - 1) % count]) << n;
    EXPECT_EQ(levels->currentLevel, n);
    // The type is the played template's, both as recorded in the copy and as listed.
    Level* copy = levels->currentLevelObj->GetComponent<Level>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(levels->LevelTypeOf(n), copy->levelType) << n;
    EXPECT_EQ(levels->levelTypeLst[(n - 1) % count], copy->levelType) << n;
    EXPECT_EQ(levels->levelTypeLst.size(), names.size());
  }
  // A loss beyond the last template counts for its own number.
  Common::LoseReason() = "hero_collision_saw";
  // The level still running is the loop's last, 2 * count + 2, which plays the second template;
  // the loss must not be saved under 2.
  Gm()->GameOver();
  EXPECT_EQ(S().PrefInt("LevelLose" + std::to_string(2 * count + 2)), 1);
}

TEST_F(LevelTest, TheBackgroundBandFollowsTheLevelNumber) {
  struct Case {
    int level;
    bool day, dusk, cave;
  };
  // The cases sit on both edges of each band of 25 levels, where a limit that is off by one would
  // show.
  const Case cases[] = {{1, true, false, false},  {25, true, false, false},
                        {26, false, true, false}, {50, false, true, false},
                        {51, false, false, true}, {75, false, false, true},
                        {76, true, false, false}};  // from 76 on: as the scene was authored
  for (const Case& c : cases) {
    ASSERT_TRUE(Play(Quiet(), c.level));
    EXPECT_EQ(S().IsActive("Day"), c.day) << c.level;
    EXPECT_EQ(S().IsActive("Dusk"), c.dusk) << c.level;
    EXPECT_EQ(S().IsActive("Cave"), c.cave) << c.level;
  }
}

TEST_F(LevelTest, ALevelFileWithAFaultIsReportedAndNothingIsBuilt) {
  ASSERT_TRUE(Play(Quiet()));
  json broken = Quiet();
  // The hero is child 1, after the floor, which gives the JSON path that the log must name.
  broken["children"][1]["components"] = {{{"type", "Hero"}, {"speed", "fast"}}};
  // Written beside the level that Play made, so TearDown removes it along with the scratch folder.
  std::filesystem::path file =
      std::filesystem::path(LevelFile::Of(R()).path).parent_path() / "broken.json";
  std::ofstream(file) << broken.dump();
  LevelFile::Of(R()).path = file;
  // Cleared so that only lines from the coming load can satisfy the checks.
  R().log.ClearRecent();
  // The scene itself still loads with a faulty level; what is absent afterwards is the level
  // object.
  ASSERT_TRUE(S().Load(ConsString::MainGame));
  S().Frames(2);
  EXPECT_FALSE(LevelManager::_instance()->currentLevelObj);
  EXPECT_TRUE(R().log.Contains("broken.json")) << "names the file";
  EXPECT_TRUE(R().log.Contains("/children/1/components/0/speed")) << "names the JSON path";
}

TEST_F(LevelTest, TheLevelStartSwitchesTheHerosLayerPairsBackOn) {
  ASSERT_TRUE(Play(Quiet()));
  // Switches the pairs off by hand. The check on Air shows that this took effect, so the reload
  // has something to undo.
  for (const char* other : {"Goblin", "Lava", "Air"}) IgnoreLayers("Hero", other);
  EXPECT_TRUE(Switched("Hero", "Air"));
  ASSERT_TRUE(S().Load(ConsString::MainGame));  // the next attempt
  for (const char* other : {"Goblin", "Lava", "Air"})
    EXPECT_FALSE(Switched("Hero", other)) << other;
  EXPECT_TRUE(Switched("Drag", "Hero")) << "tap areas touch nothing";
  EXPECT_TRUE(Switched("Drag", "Default"));
}

TEST_F(LevelTest, TheLevelStartReadsLivesCountsGoblinsAndStartsTheMusic) {
  json level = Quiet();
  level["children"].push_back(Piece("G1", "Goblin", -2.0f, 0.0f));
  level["children"].push_back(Piece("G2", "Goblin", 2.0f, 0.0f));
  ASSERT_TRUE(Play(level, 3, 2));
  EXPECT_EQ(Gm()->_life, 2);
  EXPECT_EQ(Gm()->_totalGoblin, 2);
  EXPECT_EQ(Gm()->_totalGoblinKilled, 0);
  EXPECT_EQ(R().Service<AudioPlayer>().CurrentMusic(), "bg_ingame");
  EXPECT_EQ(WinBonus::Of(R()).bonusCoin, 0);

  // Listeners from before the level are gone once it starts.
  int heard = 0;
  R().dispatcher.AddListener(ConsString::EventGameWin, [&] { ++heard; });
  ASSERT_TRUE(S().Load(ConsString::MainGame));
  Gm()->GameWin();
  EXPECT_EQ(heard, 0);
}

TEST_F(LevelTest, LossesAreCountedAndLoggedOnceEachAndAWinLogsTheCount) {
  // Started from the first scene so that analytics is ready by the time the level opens; a plain
  // Play skips that wait.
  ASSERT_TRUE(Play(Quiet(), 7, 3, /*boot=*/true));
  // The start event need not be there on the first frame, so it gets up to one second of game time
  // before the first loss.
  ASSERT_TRUE(RunUntil([&] { return !LevelStatus("action_type", "_start").empty(); }, 1.0));
  // The first attempt is the one Play opened and the others reload the scene, so three passes give
  // three starts and three losses.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt > 0) {
      ASSERT_TRUE(S().Load(ConsString::MainGame));
    }
    S().Frames(1);
    // The reason has to be in place before GameOver, since the loss is logged with it.
    Common::LoseReason() = "hero_collision_magma";
    Gm()->GameOver();
    Gm()->GameOver();  // a second hazard in the same step changes nothing
  }
  EXPECT_EQ(S().PrefInt("LevelLose7"), 3);
  std::vector<EventParams> losses = LevelStatus("result", "_lose");
  ASSERT_EQ(losses.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Param(losses[i], "level"), "7");
    EXPECT_EQ(Param(losses[i], "mode_name"), "rescue");
    EXPECT_EQ(Param(losses[i], "lose_number"), std::to_string(i)) << "the count before this loss";
    EXPECT_EQ(Param(losses[i], "lose_reason"), "hero_collision_magma");
    EXPECT_EQ(Param(losses[i], "action_type"), "_end");
  }
  std::vector<EventParams> starts = LevelStatus("action_type", "_start");
  ASSERT_EQ(starts.size(), 3u);
  // Start events carry the running count too: the third start follows two losses.
  EXPECT_EQ(Param(starts[2], "lose_number"), "2");

  ASSERT_TRUE(S().Load(ConsString::MainGame));
  S().Frames(1);
  int wins = 0;
  // Added after the load, because a level start drops the listeners that came before it.
  R().dispatcher.AddListener(ConsString::EventGameWin, [&] { ++wins; });
  Gm()->GameWin();
  Gm()->GameWin();
  EXPECT_EQ(wins, 1);
  std::vector<EventParams> won = LevelStatus("result", "_win");
  ASSERT_EQ(won.size(), 1u);
  // The win reports the three losses before it and leaves the saved count at 3, neither raised nor
  // reset.
  EXPECT_EQ(Param(won[0], "lose_number"), "3");
  EXPECT_EQ(S().PrefInt("LevelLose7"), 3);
}

TEST_F(LevelTest, ScriptsPullPinsAndCheckTheOutcome) {
  ASSERT_TRUE(PlayFile("rescue.json"));
  S().Run("wait 1\npull Gate\nwait 4\nexpect-outcome win");
  EXPECT_EQ(Get<Level>("Rescue")->solution, std::vector<std::string>{"Gate"});

  ASSERT_TRUE(PlayFile("rescue.json"));
  // "expect-outcome none" shows the level is still undecided after a second, so the loss comes
  // from pulling Shelf instead of Gate.
  S().Run(
      "wait 1\nexpect-outcome none\npull Shelf\nwait 2\nexpect-outcome lose "
      "princess_collision_magma");

  // A check that does not hold, and a pin that is not there, are reported.
  ASSERT_TRUE(PlayFile("rescue.json"));
  std::ostringstream out;
  // The failed pull does not end the script: two lines give two messages, in the order of the
  // lines.
  ScriptResult r = S().script().Run("pull Nothing\nexpect-outcome lose", "check", out);
  ASSERT_EQ(r.messages.size(), 2u);
  EXPECT_NE(r.messages[0].find("no active pin named \"Nothing\""), std::string::npos)
      << r.messages[0];
  EXPECT_NE(r.messages[1].find("neither won nor lost"), std::string::npos) << r.messages[1];
  // A reason may follow "lose", as in the script above; after "win" it makes the line a script
  // error.
  EXPECT_EQ(S().script().Check("expect-outcome win hero_collision_saw", "check", out).exitCode,
            ScriptRunner::kScriptError);
}

}  // namespace
}  // namespace pq::heroes_test
