/*
 * Wires the bar's home, replay and skip buttons to their actions and decides when skipping is
 * offered. Awake looks the buttons up by name, Start hides the skip button and begins a repeated
 * advertisement check that shows it again, and leaving or skipping is handed on to LevelBar.
 */
#include "draw/game_play_ui.h"

#include "core/cons_string.h"
#include "core/master.h"
#include "core/singleton.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "services/level_bar.h"
#include "services/reward_ads.h"

namespace pq {
namespace {

constexpr const char* kSkipPosition = "skip_level_revenge";

}  // namespace

GamePlayUI* GamePlayUI::Instance() { return SingletonInstance<GamePlayUI>(); }

void GamePlayUI::Awake() {
  RememberInstance(this);
  GameObject* root = gameObject();
  skipLevelBtn = Handle<Button>(ButtonUnder(root, "skipLevelBtn"));
  // A button missing from the layout is passed over, leaving the others wired.
  auto wire = [root](const char* name, std::function<void()> action) {
    if (Button* b = ButtonUnder(root, name)) b->onClick.AddListener(std::move(action));
  };
  wire("HomeBtn", [this] { BackHomeFromGamePlay(); });
  wire("ReplayBtn", [this] { ReplayGame(); });
  wire("skipLevelBtn", [this] { SkipLevel(); });
}

void GamePlayUI::Start() {
  if (Button* skip = skipLevelBtn.Get()) skip->gameObject()->SetActive(false);
  // The wait holds only a handle to the button, so it does nothing if the button is gone when an
  // advertisement becomes ready.
  Handle<Button> skip = skipLevelBtn;
  Master::WaitCheckAdsStatusRepeatAndDo(kAdCheckPeriod, [skip] {
    if (Button* b = skip.Get()) b->gameObject()->SetActive(true);
  });
}

void GamePlayUI::BackHomeFromGamePlay() {
  StopAllRoutines();
  LevelBar::BackHome();
}

void GamePlayUI::ReplayGame() {
  RewardAds::PlayCue(ConsString::ClickBtnFx);
  SceneManager::LoadScene(ConsString::DrawMaster);
}

void GamePlayUI::SkipLevel() {
  LevelBar::SkipLevel(kSkipPosition, kSkipPosition, ConsString::DrawMaster);
}

}  // namespace pq
