// The Draw level controller: lines from astronauts, the counts of aliens and bullets, the win
// and the failed attempt, rebuilds and the last level.

#include "core/master.h"
#include "draw/draw_fixture.h"
#include "heroes/level_ui.h"

namespace pq::draw_test {
namespace {

/// One blue astronaut on the left, aliens on the floor to the right.
json OneLine(json aliens) {
  // Uses LevelJson with its walls, so a bullet that misses everything still ends.
  json children = {AstronautAt("Shooter", "Blue", -1.9f, kAstronautOnFloor)};
  for (auto& a : aliens) children.push_back(a);
  return LevelJson(children);
}

// Lines in these tests start at a small offset from this point, beside the astronaut and not on
// it.
const Vec2 kShooter{-1.9f, kAstronautOnFloor};

TEST_F(DrawLevelTest, TwoAliensOnOnePathGiveOneWin) {
  ASSERT_TRUE(Play(OneLine(
      {AlienAt("A1", "Blue", 0.2f, kAlienOnFloor), AlienAt("A2", "Blue", 1.6f, kAlienOnFloor)})));
  EXPECT_EQ(Master()->_amountAlien, 2);
  // Registered after Play, because loading the level clears the listeners.
  auto wins = Count(ConsString::EventGameWin);
  // The path ends at x = 1.8, beyond the second alien at 1.6, so one bullet of their colour meets
  // both.
  Draw("Shooter", Line(kShooter + Vec2{0.3f, 0.2f}, {1.8f, kAlienOnFloor}));
  ASSERT_TRUE(RunUntil([&] { return Won(); }, 5.0));
  // Gives a second win time to show up, and the coins time to reach the total.
  S().Wait(3.0);
  EXPECT_EQ(*wins, 1);
  EXPECT_EQ(Master()->_amountAlien, 0);
  EXPECT_TRUE(AlienNamed("A1")->IsDead());
  EXPECT_TRUE(AlienNamed("A2")->IsDead());
  EXPECT_TRUE(Bullets().empty()) << "the win clears the bullets";
  // Two aliens, 3 coins each, go into the running total.
  EXPECT_EQ(S().PrefInt(ConsString::TotalCoin), 6);
}

TEST_F(DrawLevelTest, LastAlienKilledByATrapWithNoLineWins) {
  // The boulder starts straight above the alien and drops on it. The alien is red and the
  // astronaut blue, and no line is drawn at all.
  json level = OneLine(
      {AlienAt("Target", "Red", 1.5f, kAlienOnFloor), Piece("Rock", "Boulder", 1.5f, 1.5f)});
  ASSERT_TRUE(Play(level));
  EXPECT_TRUE(RunUntil([&] { return Won(); }, 4.0)) << "the falling boulder is a trap";
  // Still set, as no line was started: the win came from the alien count alone.
  EXPECT_TRUE(Master()->_isFirstDraw);
}

TEST_F(DrawLevelTest, LastBulletGoneWithAnAlienAliveMakesItLaughThenATouchRebuilds) {
  ASSERT_TRUE(Play(OneLine({AlienAt("Red", "Red", 1.6f, kAlienOnFloor)})));
  auto dontClear = Count(ConsString::EventGameDontClear);
  Draw("Shooter", Line(kShooter + Vec2{0.3f, 0.2f}, {1.6f, kAlienOnFloor}));
  // The blue bullet dies on the red alien.
  ASSERT_TRUE(RunUntil([&] { return Master()->_amountBullet == 1; }, 1.0));
  // The count must first have risen to 1. Without that step this wait could pass on a zero from
  // before the launch.
  ASSERT_TRUE(RunUntil([&] { return Master()->_amountBullet == 0; }, 5.0));
  GameObject* face = AlienNamed("Red")->gameObject()->FindDeep("FaceLaught");
  ASSERT_NE(face, nullptr);
  // 0.9 s and then 0.2 s more put the checks on both sides of the one-second delay.
  S().Wait(0.9);
  EXPECT_FALSE(face->ActiveSelf()) << "not before a second has passed";
  EXPECT_EQ(*dontClear, 0);
  S().Wait(0.2);
  EXPECT_EQ(*dontClear, 1);
  EXPECT_TRUE(face->ActiveSelf());
  EXPECT_TRUE(Failed());
  EXPECT_FALSE(Won());

  // Only compared after the rebuild, never dereferenced, since the object it points to is gone by
  // then.
  GameObject* before = LevelObject();
  // A value other than zero, so that the 0 below proves the reset.
  WinBonus::Of(R()).bonusCoin = 7;
  S().TapWorld(0.0f, 2.0f);  // empty space
  EXPECT_NE(LevelObject(), before) << "a touch after the first line rebuilds the level";
  EXPECT_EQ(Bonus(), 0);
  EXPECT_EQ(Master()->_amountAlien, 1);
  // Looked up again because `face` belonged to the level that was replaced.
  GameObject* freshFace = AlienNamed("Red")->gameObject()->FindDeep("FaceLaught");
  EXPECT_FALSE(freshFace->ActiveSelf());
}

TEST_F(DrawLevelTest, AnAlienATrapKilledBeforeTheFirstLineIsNotCountedAgain) {
  ASSERT_TRUE(Play(OneLine({AlienAt("Crushed", "White", 1.6f, kAlienOnFloor),
                            Piece("Rock", "Boulder", 1.6f, 0.0f),
                            AlienAt("Target", "Blue", 0.2f, kAlienOnFloor)})));
  // The trap has to finish before the line is drawn, so that the first line starts with one dead
  // alien and one living.
  ASSERT_TRUE(RunUntil([&] { return AlienNamed("Crushed")->IsDead(); }, 4.0));
  Draw("Shooter", Line(kShooter + Vec2{0.3f, 0.2f}, {0.2f, kAlienOnFloor}));
  // Counting the crushed alien again would give 2 here, and the count would stop at 1 after the
  // blue one died, with no win.
  EXPECT_EQ(Master()->_amountAlien, 1) << "the line starts with one alien alive";
  EXPECT_TRUE(RunUntil([&] { return Won(); }, 4.0));
}

TEST_F(DrawLevelTest, ATapOnARopeAfterALineRebuildsTheLevelCutsItAndFiresTheLinesAgain) {
  // The boulder is held above the white alien until the rope is cut. The blue line cannot kill
  // that alien, so the level needs both the cut and the line.
  json hanger = {{"name", "Holder"},
                 {"position", {1.6f, 0.5f}},
                 {"children",
                  {Piece("RopeA", "Rope", 0.0f, 1.6f, {{"scale", {1.0f, 3.1f}}}),
                   Piece("Hook", "Hook", 0.0f, 0.0f)}}};
  ASSERT_TRUE(Play(OneLine({AlienAt("Crushed", "White", 1.6f, kAlienOnFloor), hanger,
                            Piece("Rock", "Boulder", 1.6f, 1.0f),
                            AlienAt("Target", "Blue", 0.2f, kAlienOnFloor)})));
  Draw("Shooter", Line(kShooter + Vec2{0.3f, 0.2f}, {0.2f, kAlienOnFloor}));
  ASSERT_TRUE(RunUntil([&] { return Failed(); }, 4.0)) << "the white alien is left";
  GameObject* before = LevelObject();
  // One tap does three things in turn: the press rebuilds the level, the fresh rope is cut, and
  // the release fires the kept line.
  S().Run("cut RopeA");
  EXPECT_NE(LevelObject(), before) << "the tap rebuilt the level";
  S().Frames(2);
  EXPECT_FALSE(R().Find("Holder")) << "and cut the fresh rope";
  // The rebuild brought both aliens back, so this win needs the boulder on the white one and a new
  // bullet for the blue one.
  EXPECT_TRUE(RunUntil([&] { return Won(); }, 4.0)) << "the release fired the line again";
}

TEST_F(DrawLevelTest, ATapOnEmptySpaceBeforeAnyLineDoesNotRebuild) {
  ASSERT_TRUE(Play(OneLine({AlienAt("Blue", "Blue", 1.6f, kAlienOnFloor)})));
  // A reset is looked for in two ways: by the event and by the level object staying the same.
  auto resets = Count(ConsString::EventResetMap);
  GameObject* before = LevelObject();
  S().TapWorld(0.5f, 1.0f);
  S().Frames(2);
  EXPECT_EQ(LevelObject(), before);
  EXPECT_EQ(*resets, 0);
  EXPECT_TRUE(Master()->_isFirstDraw);
  EXPECT_TRUE(R().FindObjectsOfType<DrawObj>().empty()) << "no line without an astronaut";
}

TEST_F(DrawLevelTest, ANewLineWhileBulletsFlyDestroysThemAndTheAliensLaughASecondLater) {
  // The line runs up and along the ceiling, so its bullet is still flying at the next touch.
  ASSERT_TRUE(Play(OneLine({AlienAt("Far", "Blue", 2.1f, kAlienOnFloor)})));
  // About 5.97 units up give 20 points and 2.9 across give 10. Line leaves out its start, so the
  // corner at (-1.9, 3.2) appears only once after the join.
  std::vector<Vec2> up = Line(kShooter + Vec2{0.0f, 0.5f}, {-1.9f, 3.2f});
  std::vector<Vec2> across = Line({-1.9f, 3.2f}, {1.0f, 3.2f});
  up.insert(up.end(), across.begin(), across.end());
  Draw("Shooter", up);
  S().Wait(0.5);
  // Makes sure that a bullet is in flight; otherwise the next press would have nothing to destroy.
  ASSERT_EQ(Bullets().size(), 1u);
  auto dontClear = Count(ConsString::EventGameDontClear);
  // A press on the astronaut again: the bullet goes, a new line starts.
  S().Run("draw Shooter -1.5 -3.0");
  // A destroyed bullet may still be listed for the moment, so one that is marked dead also passes.
  EXPECT_TRUE(Bullets().empty() || Bullets().front()->IsDead());
  EXPECT_EQ(Master()->_amountBullet, 0);
  EXPECT_EQ(*dontClear, 0);
  S().Wait(1.05);
  EXPECT_GE(*dontClear, 1) << "the emptied count with an alien alive is a failed attempt";
}

TEST_F(DrawLevelTest, ANewLineReplacesOnlyTheLineOfItsColour) {
  // The alien is green, so neither the blue nor the red line can win the level while the test
  // runs.
  json level = LevelJson({AstronautAt("Blue", "Blue", -1.9f, kAstronautOnFloor),
                          AstronautAt("Red", "Red", 1.9f, kAstronautOnFloor),
                          AlienAt("Target", "Green", 0.0f, 1.0f)});
  ASSERT_TRUE(Play(level));
  Draw("Blue", Line({-1.9f, -2.9f}, {-1.0f, -1.0f}));
  Draw("Red", Line({1.9f, -2.9f}, {1.0f, -1.0f}));
  S().Wait(0.5);
  auto lineOf = [&](ColorType c) -> DrawObj* {
    for (DrawObj* l : R().FindObjectsOfType<DrawObj>())
      if (l->colorType == c) return l;
    return nullptr;
  };
  ASSERT_TRUE(lineOf(ColorType::Red) && lineOf(ColorType::Blue));
  // Handles turn false when their object is destroyed, which is how the test can ask about the old
  // blue line without touching a dead pointer.
  Handle<DrawObj> red(lineOf(ColorType::Red)), oldBlue(lineOf(ColorType::Blue));
  // A copy, so the later comparison is with the path as it was before the new blue line.
  const std::vector<Vec3> redPath = red->TrailRecorded;
  ASSERT_FALSE(redPath.empty());
  Draw("Blue", Line({-1.9f, -2.9f}, {-1.2f, 0.0f}));
  const float redSpeed = red->speed;
  // Two frames let the replaced line disappear before the lines are counted.
  S().Frames(2);
  EXPECT_EQ(R().FindObjectsOfType<DrawObj>().size(), 2u);
  EXPECT_FALSE(oldBlue) << "the old blue line is gone";
  ASSERT_TRUE(red) << "the red line stays";
  EXPECT_EQ(red->TrailRecorded, redPath);
  EXPECT_GE(red->speed, redSpeed) << "and keeps its speed";
  EXPECT_GT(red->speed, 20.0f) << "grown while it fired";
}

TEST_F(DrawLevelTest, WinningTheLastLevelHidesTheNextLevelButton) {
  // The shipped list has LevelCount() templates; a level file plays as any number.
  for (bool last : {false, true}) {
    SCOPED_TRACE(last ? "last level" : "an earlier level");
    // This first level only serves to read the number of levels. The second Play then starts at
    // the last one or the one before it.
    ASSERT_TRUE(Play(OneLine({AlienAt("Target", "Blue", 1.6f, kAlienOnFloor)}), 1, 1));
    const int count = R().FindObjectOfType<LevelDrawManager>()->LevelCount();
    ASSERT_GT(count, 1);
    ASSERT_TRUE(Play(OneLine({AlienAt("Target", "Blue", 1.6f, kAlienOnFloor)}),
                     last ? count : count - 1, last ? count : count - 1));
    Draw("Shooter", Line(kShooter + Vec2{0.3f, 0.2f}, {1.6f, kAlienOnFloor}));
    ASSERT_TRUE(RunUntil([&] { return Won(); }, 5.0));
    S().Wait(2.6);
    // Called without a parent, this search also finds inactive objects, so a hidden button is
    // still found and its state can be checked.
    GameObject* next = Master::GetChildByName(nullptr, "NextLevel-big");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->ActiveSelf(), !last);
    // The value is 1 in both rounds because each Play sets up a new scenario.
    EXPECT_EQ(S().PrefInt(ConsString::CurProgressPopupShop), 1);
  }
}

TEST_F(DrawLevelTest, AfterADrawWinReplayAndNextOpenTheDrawSceneAgain) {
  for (const char* button : {"ReplayGameBtn", "NextLevelBigBtn"}) {
    SCOPED_TRACE(button);
    // Level 2 with 2 unlocked: the win moves the current level on to 3, and both buttons must
    // leave it there.
    ASSERT_TRUE(Play(OneLine({AlienAt("Target", "Blue", 1.6f, kAlienOnFloor)}), 2, 2));
    Draw("Shooter", Line(kShooter + Vec2{0.3f, 0.2f}, {1.6f, kAlienOnFloor}));
    ASSERT_TRUE(RunUntil([&] { return Won(); }, 5.0));
    S().Wait(4.0);  // the result panel and its progress step
    // The scene name is the same before and after, so only this handle turning false shows that
    // the scene was really loaded again.
    Handle<GameDrawMaster> before(Master());
    ASSERT_TRUE(S().TapNode(button));
    S().Frames(3);
    EXPECT_EQ(S().Scene(), ConsString::DrawMaster);
    EXPECT_FALSE(before) << "the won level is gone";
    EXPECT_TRUE(Master() && LevelObject()) << "a fresh Draw level is up";
    EXPECT_EQ(S().PrefInt("CurrentLevelDraw"), 3) << "the level won stays passed";
  }
}

/// A long-lived panel that a won level may open (as the dice board or the room panel are).
class ListeningPanel final : public Component, public LevelScenePanel {
 public:
  int wins = 0;
  // Called for a panel that outlives the scene, after the level has cleared the dispatcher.
  // Without it the panel would miss the win.
  void RegisterLevelSceneListeners() override {
    // The listener keeps a handle and not `this`, so an event sent after the panel is destroyed
    // does nothing.
    Handle<ListeningPanel> self(this);
    Runtime::Current().dispatcher.AddListener(ConsString::EventGameWin, [self] {
      if (self) ++self->wins;
    });
  }
};

TEST_F(DrawLevelTest, LongLivedPanelsListenAgainAfterTheLevelClearsTheDispatcher) {
  ASSERT_TRUE(Play(OneLine({AlienAt("Target", "Blue", 1.6f, kAlienOnFloor)})));
  // Added after the first level has loaded, so only the next load can register its listener.
  GameObject* holder = R().CreateObject("Panels");
  Handle<ListeningPanel> panel(holder->AddComponent<ListeningPanel>());
  R().DontDestroyOnLoad(holder);
  // An ordinary listener that must be gone after the reload. If it is still there at the win, the
  // test fails.
  R().dispatcher.AddListener(ConsString::EventGameWin, [] { ADD_FAILURE() << "not wiped"; });
  ASSERT_TRUE(S().Load(ConsString::DrawMaster));
  S().Frames(1);
  ASSERT_TRUE(panel);
  Draw("Shooter", Line(kShooter + Vec2{0.3f, 0.2f}, {1.6f, kAlienOnFloor}));
  ASSERT_TRUE(RunUntil([&] { return Won(); }, 5.0));
  // Exactly one: zero would mean the panel was not registered again, and two that it was
  // registered twice.
  EXPECT_EQ(panel->wins, 1);
}

TEST_F(DrawLevelTest, DrawLevelStartsCountTowardsTheRatePrompt) {
  ASSERT_TRUE(Play(OneLine({AlienAt("Target", "Blue", 1.6f, kAlienOnFloor)})));
  // The default of -1 tells a count that was never stored from one that starts at 0.
  EXPECT_EQ(S().PrefInt(ConsString::RateInt, -1), 0) << "the first level start creates the count";
  for (int start = 2; start <= 4; ++start) {
    ASSERT_TRUE(S().Load(ConsString::DrawMaster));
    S().Frames(2);
    // Compares both ways, so a popup at the second or third start fails as well as a missing one
    // at the fourth.
    EXPECT_EQ(R().Find("RatePopup") != nullptr, start == 4) << "level start " << start;
  }
}

TEST_F(DrawLevelTest, TheLevelRecordsSayRevenge) {
  // The last argument boots the game first, so that analytics is ready before the level starts and
  // its start record can be seen.
  ASSERT_TRUE(Play(OneLine({AlienAt("Target", "Blue", 1.6f, kAlienOnFloor)}), 4, 4, true));
  Draw("Shooter", Line(kShooter + Vec2{0.3f, 0.2f}, {1.6f, kAlienOnFloor}));
  ASSERT_TRUE(RunUntil([&] { return Won(); }, 5.0));
  // The end record is looked for only after this pause, not at the moment of the win.
  S().Wait(2.1);
  S().Run(
      "expect-event level_status action_type=_start mode_name=revenge level=4\n"
      "expect-event level_status action_type=_end mode_name=revenge result=_win\n"
      "expect-outcome win");
}

}  // namespace
}  // namespace pq::draw_test
