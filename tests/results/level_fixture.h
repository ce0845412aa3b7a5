#pragma once

// Shared by the level-interface and win-screen scenario tests: the shipped game started from
// its first scene, then a Heroes level opened at a chosen level number.

#include <gtest/gtest.h>

#include <string>

#include "core/common.h"
#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "heroes/game_manager.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/tracker_controller.h"
#include "support/scenario.h"

namespace pq::testing {

class LevelScenario {
 public:
  explicit LevelScenario(uint64_t seed = 1) : s(Options(seed)) {
    s.Load("Boot");
    s.Frames(3);
    EXPECT_EQ(s.Scene(), ConsString::MainHome);
    // The analytics stand-in answers after a short while of game frames.
    for (int i = 0; i < 120 && !AnalyticsReady(); ++i) s.Frames(1);
    EXPECT_TRUE(AnalyticsReady());
    // No advertisement is ready unless a test says so.
    Ads("rewarded unavailable");
    Ads("interstitial unavailable");
  }

  static bool AnalyticsReady() {
    TrackerController* tracker = TrackerController::Instance();
    return tracker && tracker->analyticsReady;
  }
  static ScenarioOptions Options(uint64_t seed) {
    ScenarioOptions options;
    options.seed = seed;
    return options;
  }

  /// Opens Heroes level `current` with `lock` unlocked.
  void Play(int current, int lock) {
    s.SetPref("CurrentLevelHeroes", current);
    s.SetPref("LockLevelHeroes", lock);
    Common::Values(s.runtime()).TypeGame = GameType::Heroes;
    s.Load(ConsString::MainGame);
    s.Frames(2);
  }
  void Win() {
    if (GameManager* gm = GameManager::instance()) gm->GameWin();
    else ADD_FAILURE() << "no Heroes level is being played";
  }
  void Lose() {
    if (GameManager* gm = GameManager::instance()) gm->GameOver();
    else ADD_FAILURE() << "no Heroes level is being played";
  }
  /// "ads rewarded ready", "ads finish reward", …
  void Ads(const std::string& words) { s.Run("ads " + words + "\n"); }
  /// Taps an advertisement button and watches the video to its reward.
  void TapAndWatch(const std::string& node, bool adExpected = true) {
    Ads("rewarded ready");
    s.Wait(1.1);  // the screens look for a ready advertisement once a second
    s.TapNode(node);
    s.Frames(1);
    if (adExpected) Ads("finish reward");
    s.WaitRealtime(0.4);
    s.Frames(2);
  }
  /// Events named `name` whose parameter `key` is `value` (any when `key` is empty).
  int Count(const std::string& name, const std::string& key = "", const std::string& value = "") const {
    int n = 0;
    for (const auto& e : s.Events()) {
      if (e.name != name) continue;
      if (key.empty()) { ++n; continue; }
      for (const auto& [k, v] : e.params)
        if (k == key && v == value) ++n;
    }
    return n;
  }
  int CueCount(const std::string& cue) const {
    int n = 0;
    for (const auto& c : s.Cues()) n += c == cue;
    return n;
  }
  /// The level scene's own node of that name first (the long-lived room panel has nodes of the
  /// same names), then any.
  GameObject* Node(const std::string& name) {
    if (Scene* scene = s.runtime().ActiveScene())
      for (const auto& root : scene->Roots())
        if (GameObject* found = root->FindDeep(name)) return found;
    return s.runtime().FindAnywhere(name);
  }
  std::string TextOf(const std::string& name) {
    GameObject* node = Node(name);
    Text* text = node ? node->GetComponentInChildren<Text>(true) : nullptr;
    return text ? text->text : "<no text " + name + ">";
  }
  bool Shown(const std::string& name) const { return s.Find(name) != nullptr; }
  bool Pressable(const std::string& name) const {
    GameObject* node = s.Find(name);
    Button* b = node ? node->GetComponent<Button>() : nullptr;
    return b && b->IsInteractable();
  }
  int Pref(const std::string& key, int fallback = 0) const { return s.PrefInt(key, fallback); }

  mutable Scenario s;
};

}  // namespace pq::testing
