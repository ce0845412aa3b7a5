// The first-run opening over the home screen: its steps in time, the home menu it hides until
// the room's character greets, and when it plays at all.

#include "core/cons_string.h"
#include "home/home_manager.h"
#include "home/intro_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/sdl/screenshot.h"
#include "platform/ui/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/skeleton_graphic.h"

#include "support/scenario.h"
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace pq::testing {
namespace {

/// The game started from its first scene with the opening left to play; `savedBefore` writes
/// what an earlier run left in the store.
class IntroScenario {
 public:
  explicit IntroScenario(const std::function<void(Scenario&)>& savedBefore = {}) : s(Options()) {
    s.runtime().log.muted = true;
    if (savedBefore) savedBefore(s);
    s.Run("ads rewarded unavailable\nads interstitial unavailable\n");
    s.Load("Boot");
    s.Frames(2);
    Listen();
  }
  static ScenarioOptions Options() {
    ScenarioOptions options;
    options.playIntro = true;
    return options;
  }
  /// Counts the opening's last event from now on (the home scene keeps its listeners).
  void Listen() {
    auto counter = greetings;
    s.runtime().dispatcher.AddListener(ConsString::EventSetupAnimIntroCharacter,
                                       [counter] { ++*counter; });
  }

  IntroController* Intro() const {
    auto found = s.runtime().FindObjectsOfType<IntroController>();
    return found.empty() ? nullptr : found.front();
  }
  bool Shown(const char* name) const { return s.Find(name) != nullptr; }
  bool MenuShown() const {
    HomeManager* home = HomeManager::instance();
    GameObject* menu = home ? home->menuUi.Get() : nullptr;
    return menu && menu->ActiveInHierarchy();
  }
  float OrthoSize() const {
    Camera* camera = Camera::Main(s.runtime());
    return camera ? camera->orthographicSize : -1.0f;
  }
  /// Seconds of game time since the home screen opened.
  void WaitUntil(double at) {
    s.Wait(at - _clock);
    _clock = at;
  }

  mutable Scenario s;
  std::shared_ptr<int> greetings = std::make_shared<int>(0);

 private:
  double _clock = 0.0;
};

TEST(IntroTest, TheOpeningPlaysItsStepsInOrderOnTheFirstStart) {
  IntroScenario g;
  IntroController* intro = g.Intro();
  ASSERT_NE(intro, nullptr);
  EXPECT_TRUE(intro->IsPlaying());
  EXPECT_TRUE(g.Shown("IntroLayer"));
  EXPECT_EQ(g.s.PrefInt("isShowIntro"), 1) << "stored before anything plays";
  SkeletonGraphic* hero = intro->character.Get();
  SkeletonGraphic* small = intro->charSmall.Get();
  RectTransform* rocket = intro->rocket.Get();
  ASSERT_TRUE(hero && small && rocket);
  const float heroStartX = hero->gameObject()->GetComponent<RectTransform>()->anchoredPosition.x;

  g.WaitUntil(0.3);
  const float fade = intro->bgFade->color.a;
  EXPECT_GT(fade, 0.0f);
  EXPECT_LT(fade, 1.0f);
  EXPECT_FALSE(small->gameObject()->ActiveSelf()) << "hidden until it runs out";

  g.WaitUntil(2.1);  // landed at 2 s
  EXPECT_FALSE(g.Shown("IntroFade"));
  EXPECT_FLOAT_EQ(rocket->anchoredPosition.y, intro->posYRocket);
  EXPECT_TRUE(small->gameObject()->ActiveSelf());
  EXPECT_EQ(small->AnimationName(), "run");

  g.WaitUntil(3.4);  // ran off at 3 s; the hero waits half a second
  EXPECT_FLOAT_EQ(small->gameObject()->GetComponent<RectTransform>()->anchoredPosition.x,
                  IntroController::kPosXCharSmall * IntroController::kCanvasPixelsPerUnit);
  EXPECT_EQ(hero->AnimationName(), "idle");
  EXPECT_FLOAT_EQ(hero->gameObject()->GetComponent<RectTransform>()->anchoredPosition.x,
                  heroStartX);

  g.WaitUntil(3.7);
  EXPECT_EQ(hero->AnimationName(), "run");

  g.WaitUntil(5.1);  // stands from 5 s
  EXPECT_EQ(hero->AnimationName(), "idle");
  EXPECT_FLOAT_EQ(hero->gameObject()->GetComponent<RectTransform>()->anchoredPosition.x,
                  intro->posXCharacter * IntroController::kCanvasPixelsPerUnit);
  EXPECT_FALSE(g.Shown("IntroFaceSad"));

  g.WaitUntil(7.0);  // grows sad from 6.5 s
  EXPECT_TRUE(g.Shown("IntroFaceSad"));
  EXPECT_GT(intro->faceSad->color.a, 0.0f);
  EXPECT_FLOAT_EQ(g.OrthoSize(), 5.0f);
  EXPECT_TRUE(g.MenuShown());

  g.WaitUntil(7.7);  // zooming in from 7.5 s
  EXPECT_FALSE(hero->gameObject()->ActiveSelf());
  EXPECT_LT(g.OrthoSize(), 5.0f);
  EXPECT_TRUE(g.Shown("IntroLayer"));
  EXPECT_EQ(*g.greetings, 0);

  g.WaitUntil(8.0);  // zooming out from 7.8 s
  EXPECT_FALSE(g.Shown("IntroLayer"));
  EXPECT_FALSE(g.MenuShown());
  EXPECT_EQ(*g.greetings, 0);

  g.WaitUntil(8.15);  // the event at 8.1 s
  EXPECT_EQ(*g.greetings, 1);
  EXPECT_FLOAT_EQ(g.OrthoSize(), 5.0f);
  EXPECT_FALSE(intro->IsPlaying());
  GameObject* room = g.s.runtime().Find("ContentListRoom");
  ASSERT_NE(room, nullptr);
  EXPECT_FLOAT_EQ(room->transform.localScale.x, 1.0f) << "the room is left as it was";
}

TEST(IntroTest, TheHomeMenuStaysHiddenUntilTheGreetingBringsItBack) {
  IntroScenario g;
  g.WaitUntil(7.7);
  EXPECT_TRUE(g.MenuShown());
  g.WaitUntil(7.9);
  EXPECT_FALSE(g.MenuShown());
  g.WaitUntil(11.5);  // the greeting shows it 3.5 s after the event
  EXPECT_FALSE(g.MenuShown());
  g.WaitUntil(11.7);
  EXPECT_TRUE(g.MenuShown());
  EXPECT_TRUE(g.s.Find("PlayHeroesBtn"));
}

TEST(IntroTest, ASecondStartHidesTheOpeningAtOnce) {
  // What the first start left in the store.
  IntroScenario g([](Scenario& s) {
    s.SetPref("ClearData", 1);
    s.SetPref("isShowIntro", 1);
  });
  IntroController* intro = g.Intro();
  ASSERT_NE(intro, nullptr);
  EXPECT_FALSE(g.Shown("IntroLayer"));
  const float rocketY = intro->rocket->anchoredPosition.y;
  g.WaitUntil(12.0);
  EXPECT_FALSE(intro->IsPlaying());
  EXPECT_FALSE(g.Shown("IntroLayer"));
  EXPECT_FLOAT_EQ(intro->rocket->anchoredPosition.y, rocketY) << "nothing moved";
  EXPECT_EQ(*g.greetings, 0);
  EXPECT_TRUE(g.MenuShown());
  EXPECT_FLOAT_EQ(g.OrthoSize(), 5.0f);
}

TEST(IntroTest, EmptyingTheStoreBringsTheOpeningBack) {
  IntroScenario g;
  g.WaitUntil(12.0);
  ASSERT_EQ(*g.greetings, 1);
  g.s.runtime().settings.Merge({{"debug", {{"panel", true}}}});
  ASSERT_TRUE(g.s.Run("debug-panel\n").Passed());
  ASSERT_TRUE(g.s.TapNode("TestClearBtn"));
  g.s.Frames(3);
  ASSERT_EQ(g.s.Scene(), ConsString::MainHome);
  IntroController* intro = g.Intro();
  ASSERT_NE(intro, nullptr);
  EXPECT_TRUE(intro->IsPlaying());
  EXPECT_TRUE(g.Shown("IntroLayer"));
  g.Listen();
  g.s.Wait(8.2);
  EXPECT_GE(*g.greetings, 1);
  EXPECT_FALSE(g.Shown("IntroLayer"));
}

TEST(IntroTest, ThreeMomentsOfTheOpeningDraw) {
  IntroScenario g;
  struct Moment {
    double at;
    const char* name;
  };
  // The rocket coming down, the astronaut running off as the hero comes in, the sad hero.
  for (const Moment& m : {Moment{1.4, "intro_1"}, Moment{2.35, "intro_2"}, Moment{7.3, "intro_3"}}) {
    g.WaitUntil(m.at);
    std::string error;
    const auto file = ScreenshotPath(m.name);
    EXPECT_TRUE(RenderScreenshot(g.s.runtime(), file, &error)) << m.name << ": " << error;
    EXPECT_TRUE(std::filesystem::exists(file)) << m.name;
  }
}

}  // namespace
}  // namespace pq::testing
