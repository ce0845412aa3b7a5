/*
 * Drives the home screen's level list by taps and reads back what it shows: the page caption, the
 * slot numbers, the lock pictures and the state of the arrows. Each test calls OpenList first,
 * which builds a scenario, saves the counters, sets the mode and leaves the list open; the readers
 * below it work on that shared `s`, which is null until then. A page holds twenty slots, so slot k
 * of page p stands for level (p - 1) * 20 + k.
 */
#include "heroes/level_selector.h"

#include "core/common.h"
#include "core/cons_string.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include "support/scenario.h"
#include <gtest/gtest.h>

#include <string>

namespace pq::heroes_test {
namespace {

class LevelSelectorTest : public ::testing::Test {
 protected:
  /// The home screen with `unlocked` levels open in `mode`, and its level list opened.
  void OpenList(int unlocked, GameType mode = GameType::Heroes) {
    s = std::make_unique<pq::testing::Scenario>();
    s->runtime().log.muted = true;
    s->SetPref(ConsString::StartGame, 1);  // not a first run: the home screen keeps the counters
    s->SetPref(ConsString::Life, 3);       // the Heroes list opens only with a life left
    // The mode picks which saved counter is set: LockLevelHeroes or LockLevelDraw.
    s->SetPref(std::string("LockLevel") + (mode == GameType::Heroes ? "Heroes" : "Draw"), unlocked);
    Common::Values(s->runtime()).TypeGame = mode;
    ASSERT_TRUE(s->Load(ConsString::MainHome));
    s->Frames(2);
    ASSERT_FALSE(s->IsActive("LevelSelector")) << "the list starts hidden";
    ASSERT_TRUE(s->TapNode("LevelsBtn"));
    s->Frames(1);
    ASSERT_TRUE(s->IsActive("LevelSelector"));
  }
  LevelSelector* Selector() { return s->Find("LevelSelector")->GetComponent<LevelSelector>(); }
  std::string Caption() { return s->Find("PageText")->GetComponent<Text>()->text; }
  /// The arrow takes presses (an arrow with no page to go to is dimmed).
  bool Live(const std::string& arrow) {
    return s->Find(arrow)->GetComponent<Button>()->IsInteractable();
  }
  std::string Number(int slot) {
    return s->Find("Level" + std::to_string(slot))->Find("LevelText")->GetComponent<Text>()->text;
  }
  bool Locked(int slot) {
    // A slot counts as locked when its panel shows the very picture the selector holds as
    // lockLevel, so the check follows what is drawn and not the saved counter.
    return s->Find("Level" + std::to_string(slot))->Find("Panel")->GetComponent<Image>()->picture ==
           Selector()->lockLevel;
  }
  std::unique_ptr<pq::testing::Scenario> s;
};

TEST_F(LevelSelectorTest, TheListOpensOnThePageAfterTheLastFullOne) {
  struct Case {
    int unlocked;
    const char* caption;
    int firstNumber;
    int lastOpenSlot;  // 0: every slot locked
  };
  // With 20 unlocked, page 1 is full and the list opens on page 2, where slot 1 is level 21 and
  // still locked. With 19 it stays on page 1, and slot 20 is the one locked slot.
  const Case cases[] = {
      {19, "PAGE 1", 1, 19}, {20, "PAGE 2", 21, 0}, {21, "PAGE 2", 21, 1}, {1, "PAGE 1", 1, 1}};
  for (const Case& c : cases) {
    OpenList(c.unlocked);
    EXPECT_EQ(Caption(), c.caption) << c.unlocked;
    EXPECT_EQ(Number(1), std::to_string(c.firstNumber)) << c.unlocked;
    EXPECT_EQ(Number(20), std::to_string(c.firstNumber + 19)) << c.unlocked;
    for (int slot = 1; slot <= 20; ++slot)
      EXPECT_EQ(Locked(slot), slot > c.lastOpenSlot) << c.unlocked << " slot " << slot;
  }
}

TEST_F(LevelSelectorTest, AButtonStartsItsLevelOnlyWhenItIsOpen) {
  // Level 23 is slot 3 of page 2 (20 + 3): the last open level here, and the first locked one when
  // 22 are unlocked below.
  OpenList(23);
  ASSERT_EQ(Caption(), "PAGE 2");
  ASSERT_TRUE(s->TapNode("Level3"));
  s->Frames(2);
  EXPECT_EQ(s->Scene(), ConsString::MainGame);
  EXPECT_EQ(s->PrefInt("CurrentLevelHeroes"), 23);

  OpenList(22);
  ASSERT_TRUE(s->TapNode("Level3"));
  s->Frames(2);
  EXPECT_EQ(s->Scene(), ConsString::MainHome) << "level 23 is locked";
}

TEST_F(LevelSelectorTest, TheArrowsStopAtTheFirstAndTheLastAuthoredPage) {
  for (GameType mode : {GameType::Heroes, GameType::Draw}) {
    OpenList(1, mode);
    LevelSelector* list = Selector();
    const int pages = mode == GameType::Heroes ? list->totalPageHeroes : list->totalPageDraw;
    ASSERT_TRUE(s->TapNode("PrePageBtn"));
    EXPECT_EQ(Caption(), "PAGE 1");
    EXPECT_FALSE(Live("PrePageBtn")) << "dimmed on the first page";
    EXPECT_TRUE(Live("NextPageBtn"));
    // From page 1, pages - 1 taps reach the end; the three left over must change nothing, though a
    // tap on the dimmed arrow still counts as made.
    for (int i = 0; i < pages + 2; ++i) ASSERT_TRUE(s->TapNode("NextPageBtn"));
    EXPECT_EQ(Caption(), "PAGE " + std::to_string(pages));
    EXPECT_TRUE(Live("PrePageBtn"));
    EXPECT_FALSE(Live("NextPageBtn")) << "dimmed on the last page";
    EXPECT_EQ(Number(20), std::to_string(pages * 20));
    // This slot is level (pages - 1) * 20 + 1, above the single unlocked level.
    EXPECT_TRUE(Locked(1));
    ASSERT_TRUE(s->TapNode("PrePageBtn"));
    EXPECT_EQ(Caption(), "PAGE " + std::to_string(pages - 1));
    // Closed and opened again within the visit, it stays on its page.
    ASSERT_TRUE(s->TapNode("CloseBtn"));
    s->Wait(0.5);  // the closing animation
    EXPECT_FALSE(s->IsActive("LevelSelector"));
    ASSERT_TRUE(s->TapNode("LevelsBtn"));
    s->Frames(1);
    EXPECT_EQ(Caption(), "PAGE " + std::to_string(pages - 1));
  }
}

}  // namespace
}  // namespace pq::heroes_test
