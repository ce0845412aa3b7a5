#pragma once

// The shipped game at its home screen with the game's clock at a chosen moment, for the
// daily reward's, the login-time reward's and the league's scenario tests.

#include "home/home_fixture.h"
#include "platform/clock/clock.h"
#include "platform/clock/date_format.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_event_system.h"
#include "rewards/effect_spin_wheel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pq::testing {

class RewardsScenario : public ::testing::Test {
 protected:
  /// Puts the clock at "yyyy-MM-dd HH:mm:ss".
  void At(const std::string& iso) {
    auto moment = ParseIso(iso);
    ASSERT_TRUE(moment) << iso;
    h.s.GetClock()->SetNow(*moment);
  }
  void AdReady(bool ready) {
    h.s.Run(ready ? "ads rewarded ready\n" : "ads rewarded unavailable\n");
  }
  /// A home visit at `iso` (the home screen opened again, as after a level), until its
  /// popups have grown open.
  void VisitAt(const std::string& iso, bool adReady = true) {
    At(iso);
    AdReady(adReady);
    BeforeVisit();
    h.Reopen();
    h.s.Wait(0.7);
  }
  /// Keeps the other reward popups of the visit closed, so taps reach the one tested.
  virtual void BeforeVisit() {}
  /// Node `name` under the root object `root` (inactive ones included), or null.
  GameObject* Node(const std::string& root, const std::string& name) {
    GameObject* top = h.s.runtime().FindAnywhere(root);
    return top ? top->FindDeep(name) : nullptr;
  }
  bool Shown(const std::string& root, const std::string& name) {
    GameObject* node = Node(root, name);
    return node && node->ActiveInHierarchy();
  }
  /// Taps node `name` of `root` where it is drawn, as a finger would.
  void Tap(const std::string& root, const std::string& name) {
    GameObject* node = Node(root, name);
    ASSERT_TRUE(node && node->ActiveInHierarchy()) << root << "/" << name << " is not shown";
    auto at = NodeScreenCenter(h.s.runtime(), *node);
    ASSERT_TRUE(at) << name;
    h.s.TapScreen(at->x, at->y);
    h.s.Frames(1);
  }
  std::string PictureOf(const std::string& root, const std::string& name) {
    GameObject* node = Node(root, name);
    Image* image = node ? node->GetComponent<Image>() : nullptr;
    return image ? image->picture : "(no image " + name + ")";
  }
  /// The reward effects on screen, as "Coin +300".
  std::vector<std::string> Effects() {
    std::vector<std::string> shown;
    for (EffectSpinWheel* e : h.s.runtime().FindObjectsOfType<EffectSpinWheel>()) {
      std::string icon = "none";
      if (Image* i = e->iconImg.Get()) icon = i->picture;
      shown.push_back(icon + " " + (e->rewardTxt ? e->rewardTxt->text : "?"));
    }
    return shown;
  }

  HomeScenario h;
};

}  // namespace pq::testing
