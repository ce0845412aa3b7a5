#include "services/level_bar.h"

#include "core/common.h"
#include "core/cons_string.h"
#include "core/level_keys.h"
#include "platform/engine/runtime.h"
#include "services/reward_ads.h"
#include "services/tracker.h"
#include "services/tracker_records.h"

namespace pq {

void LevelBar::BackHome() {
  RewardAds::PlayCue(ConsString::ClickBtnFx);
  RewardAds::HideBanner();
  const GameType mode = Common::TypeGame();
  const int level = LevelKeys::CurrentLevel(mode);
  Tracker::LogEvent(LevelBreakRecord(level, mode, LevelKeys::LevelLose(level)));
  RewardAds::ShowInterstitial("back_home");
  SceneManager::LoadScene(ConsString::MainHome);
}

void LevelBar::SkipLevel(const std::string& successPosition, const std::string& failurePosition,
                         const std::string& levelScene) {
  RewardAds::Ask(
      [successPosition, levelScene] {
        const GameType mode = Common::TypeGame();
        const LevelAdvance advance = LevelKeys::AdvanceAfterWin(mode);
        Tracker::LogLevelAdvanceMilestone(mode, advance.previousLevel);
        RewardAds::LogSuccess(successPosition);
        Tracker::LogEvent(LevelSkipRecord(advance.lockLevel, mode));
        SceneManager::LoadScene(levelScene);
      },
      [failurePosition, levelScene] {
        RewardAds::LogFailure(failurePosition);
        SceneManager::LoadScene(levelScene);
      });
}

}  // namespace pq
