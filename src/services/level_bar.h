#pragma once

#include <string>

namespace pq {

/// What the level bars of both modes do alike (the Heroes `UIManager`, the Draw `GamePlayUI`):
/// leaving for home and skipping the level for a rewarded advertisement, for the mode being
/// played (`Common::TypeGame`).
struct LevelBar {
  LevelBar() = delete;

  /// Click, banner off, the level's "_break" status, a "back_home" interstitial, "MainHome".
  static void BackHome();
  /// Asks for a rewarded advertisement. Its reward unlocks the next level when this one is the
  /// highest unlocked, moves the current level on, logs the level-20 milestone when it was 19,
  /// the ad status at `successPosition` and the "_skip_level" status, then loads
  /// `levelScene` (the next level). Without an advertisement: the failure at
  /// `failurePosition` and `levelScene` again (the same level).
  static void SkipLevel(const std::string& successPosition, const std::string& failurePosition,
                        const std::string& levelScene);
};

}  // namespace pq
