/*
 * Covers how levels advance, unlock and are reached from scene to scene. LevelKeys holds the rules
 * for the saved counters, with a current and an unlocked level per mode, while SceneFlow picks the
 * mode and level and requests the scene. Scene requests take effect during a frame, so the tests
 * run one before checking the active scene. Saved counters are often read back by their raw key,
 * to prove the stored result and not only the returned one.
 */
#include "core/common.h"
#include "core/cons_string.h"
#include "core/level_keys.h"
#include "core/master.h"
#include "core/plain_screens.h"
#include "core/scene_flow.h"
#include "platform/store/preferences_store.h"

#include "flow_fixture.h"

#include <string>

namespace pq::test {
namespace {

// The unlocked level rises only when the level just won equals it: 5 of 5 becomes 6 of 6, but 3 of
// 5 becomes 4 of 5. The current-only move never raises it, so 5 of 5 becomes 6 of 5 and the
// current level may run ahead of the unlocked one.
TEST_F(FlowTest, AdvancingUnlocksOnlyFromTheNewestLevel) {
  Runtime& r = StartGame();
  struct Case {
    const char* what;
    int current, lock;
    bool currentOnly;
    int wantCurrent, wantLock;
  };
  const Case cases[] = {
      {"win an older level", 3, 5, false, 4, 5},
      {"win the newest level", 5, 5, false, 6, 6},
      {"win the first level", 1, 1, false, 2, 2},
      {"double-coin move on the newest level", 5, 5, true, 6, 5},
      {"double-coin move on an older level", 2, 5, true, 3, 5},
  };
  for (const Case& c : cases) {
    for (GameType mode : {GameType::Heroes, GameType::Draw}) {
      // Each combination starts from an empty save, so counters from the previous one cannot make
      // it pass.
      r.Prefs().DeleteAll();
      const GameType other = mode == GameType::Heroes ? GameType::Draw : GameType::Heroes;
      LevelKeys::SetCurrentLevel(mode, c.current);
      LevelKeys::SetLockLevel(mode, c.lock);
      // No case produces a 9, so a write that lands on the wrong mode is bound to show.
      LevelKeys::SetCurrentLevel(other, 9);
      LevelKeys::SetLockLevel(other, 9);
      LevelAdvance a =
          c.currentOnly ? LevelKeys::AdvanceCurrentOnly(mode) : LevelKeys::AdvanceAfterWin(mode);
      const std::string name = std::string(GameTypeName(mode));
      EXPECT_EQ(a.previousLevel, c.current) << c.what << " " << name;
      EXPECT_EQ(a.currentLevel, c.wantCurrent) << c.what << " " << name;
      EXPECT_EQ(a.lockLevel, c.wantLock) << c.what << " " << name;
      EXPECT_EQ(r.Prefs().GetInt("CurrentLevel" + name), c.wantCurrent) << c.what << " " << name;
      EXPECT_EQ(r.Prefs().GetInt("LockLevel" + name), c.wantLock) << c.what << " " << name;
      // The other mode keeps its own counters.
      EXPECT_EQ(LevelKeys::CurrentLevel(other), 9) << c.what << " " << name;
      EXPECT_EQ(LevelKeys::LockLevel(other), 9) << c.what << " " << name;
    }
  }
}

// The loss key holds only the level number, not the mode. A Draw loss therefore returns the stored
// Heroes count unchanged: 2 for level 12, and 0 for level 7 without creating a key.
TEST_F(FlowTest, LossesCountForHeroesLevelsOnly) {
  Runtime& r = StartGame();
  EXPECT_EQ(LevelKeys::AddLoss(GameType::Heroes, 12), 1);
  EXPECT_EQ(LevelKeys::AddLoss(GameType::Heroes, 12), 2);
  EXPECT_EQ(r.Prefs().GetInt("LevelLose12"), 2);
  EXPECT_EQ(LevelKeys::AddLoss(GameType::Draw, 12), 2);
  EXPECT_EQ(LevelKeys::AddLoss(GameType::Draw, 7), 0);
  EXPECT_EQ(r.Prefs().GetInt("LevelLose12"), 2);
  EXPECT_FALSE(r.Prefs().HasKey("LevelLose7"));
}

// Missing, negative and non-numeric level counters read as 1, and a negative loss count reads as
// 0. Advancing works from those corrected values, so 1 of 1 becomes 2 of 2 in spite of the stored
// -4 and text.
TEST_F(FlowTest, DamagedLevelCountersReadAsTheFirstLevel) {
  Runtime& r = StartGame();
  EXPECT_EQ(LevelKeys::CurrentLevel(GameType::Heroes), 1);  // nothing saved yet
  r.Prefs().SetInt("CurrentLevelHeroes", -4);
  r.Prefs().SetString("LockLevelHeroes", "seven");
  r.Prefs().SetInt("LevelLose3", -2);
  EXPECT_EQ(LevelKeys::CurrentLevel(GameType::Heroes), 1);
  EXPECT_EQ(LevelKeys::LockLevel(GameType::Heroes), 1);
  EXPECT_EQ(LevelKeys::LevelLose(3), 0);
  LevelAdvance a = LevelKeys::AdvanceAfterWin(GameType::Heroes);
  EXPECT_EQ(a.currentLevel, 2);
  EXPECT_EQ(a.lockLevel, 2);
}

TEST_F(FlowTest, HighestUnlockedLevelTakesEitherMode) {
  StartGame();
  LevelKeys::SetLockLevel(GameType::Heroes, 4);
  LevelKeys::SetLockLevel(GameType::Draw, 13);
  // The larger of the two modes wins, first Draw with 13 over 4, then Heroes with 21 over 13.
  EXPECT_EQ(LevelKeys::HighestUnlockedLevel(), 13);
  LevelKeys::SetLockLevel(GameType::Heroes, 21);
  EXPECT_EQ(LevelKeys::HighestUnlockedLevel(), 21);
}

template <class T>
T* FindComponent(Runtime& r) {
  return r.FindObjectOfType<T>();
}

// One continuous walk in which each step relies on the state left by the one before, so the order
// of the blocks matters. The unlocked levels set at the start, 3 for Heroes and 7 for Draw, decide
// the later expectations.
TEST_F(FlowTest, TheSceneGraphCanBeWalkedFromHome) {
  Runtime& r = StartGame();
  r.Prefs().SetInt(ConsString::StartGame, 1);  // a returning player: no first-run values
  LevelKeys::SetLockLevel(GameType::Heroes, 3);
  LevelKeys::SetLockLevel(GameType::Draw, 7);
  ASSERT_TRUE(r.LoadSceneNow(ConsString::MainHome));

  // Draw mode's play button starts the highest unlocked Draw level.
  SceneFlow::PlayMode(GameType::Draw);  // what Draw mode's play button does
  EXPECT_EQ(r.ActiveSceneName(), ConsString::MainHome);  // after the frame, not before
  Frames(1);
  EXPECT_EQ(r.ActiveSceneName(), ConsString::DrawMaster);
  EXPECT_EQ(Common::TypeGame(), GameType::Draw);
  EXPECT_EQ(r.Prefs().GetInt("CurrentLevelDraw"), 7);

  // Replay: a fresh copy of the same scene.
  Handle<Master> before(FindComponent<Master>(r));
  // The handle must be valid here, or the check after the reload that it has become empty would
  // prove nothing.
  ASSERT_TRUE(before);
  SceneFlow::ReloadActiveScene();
  Frames(1);
  EXPECT_EQ(r.ActiveSceneName(), ConsString::DrawMaster);
  // The scene name is the same before and after, so the emptied handle is the evidence that the
  // old scene was really torn down.
  EXPECT_FALSE(before);
  ASSERT_NE(FindComponent<Master>(r), nullptr);

  // Home, then a Heroes tile below the highest unlocked level.
  SceneFlow::GoHome();
  Frames(1);
  EXPECT_EQ(r.ActiveSceneName(), ConsString::MainHome);
  EXPECT_EQ(Common::TypeGame(), GameType::Draw);  // kept in memory across scenes
  SceneFlow::StartLevel(GameType::Heroes, 2);  // a level tile
  Frames(1);
  EXPECT_EQ(r.ActiveSceneName(), ConsString::MainGame);
  EXPECT_EQ(Common::TypeGame(), GameType::Heroes);
  EXPECT_EQ(LevelKeys::CurrentLevel(GameType::Heroes), 2);

  // A won older level moves on without unlocking more.
  // (The Heroes scene has its own level interface now; this is what its next button does.)
  LevelKeys::AdvanceAfterWin(Common::TypeGame());
  SceneFlow::LoadCurrentModeLevel();
  Frames(1);
  EXPECT_EQ(r.ActiveSceneName(), ConsString::MainGame);
  // Level 2 was below the unlocked 3, so the win moves the current level to 3 and leaves the
  // unlocked one alone.
  EXPECT_EQ(LevelKeys::CurrentLevel(GameType::Heroes), 3);
  EXPECT_EQ(LevelKeys::LockLevel(GameType::Heroes), 3);
  EXPECT_EQ(LevelKeys::LockLevel(GameType::Draw), 7);
}

TEST_F(FlowTest, LevelsThatAreNotUnlockedAreRefused) {
  Runtime& r = StartGame();
  ASSERT_TRUE(r.LoadSceneNow(ConsString::MainHome));
  // These are set after home has loaded, because a first visit to home writes starting values of
  // its own.
  LevelKeys::SetCurrentLevel(GameType::Heroes, 2);
  LevelKeys::SetLockLevel(GameType::Heroes, 5);
  struct Case {
    GameType mode;
    int level;
  };
  // The cases are one level past the unlocked 5, a number below the first level, and a mode that
  // has no levels.
  for (Case c : {Case{GameType::Heroes, 6}, Case{GameType::Heroes, 0}, Case{GameType::None, 1}}) {
    EXPECT_FALSE(SceneFlow::StartLevel(c.mode, c.level)) << c.level;
    EXPECT_FALSE(r.HasPendingSceneLoad()) << c.level;
  }
  // A refusal must leave no trace: the current level, the mode and the save stay as they were, and
  // no scene load is queued.
  EXPECT_EQ(LevelKeys::CurrentLevel(GameType::Heroes), 2);
  EXPECT_EQ(Common::TypeGame(), GameType::Heroes);
  EXPECT_FALSE(r.Prefs().HasKey("CurrentLevelNone"));
  // The fixture mutes the log, yet messages are still recorded and can be searched.
  EXPECT_TRUE(r.log.Contains("not unlocked"));
}

}  // namespace
}  // namespace pq::test
