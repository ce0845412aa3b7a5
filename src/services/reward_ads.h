#pragma once

#include <functional>
#include <string>

namespace pq {

class Button;
class GameObject;

/// The advertisement and interface chores the level screens share.
struct RewardAds {
  RewardAds() = delete;
  /// Asks for a rewarded advertisement: `onReward` runs once it has paid out, `onNoAd` at once
  /// when none can be shown (also when the game has no ads control).
  static void Ask(std::function<void()> onReward, std::function<void()> onNoAd);
  /// Whether a rewarded advertisement could be shown now.
  static bool IsReady();
  /// "ad_status" of a rewarded advertisement at `position` that paid out (online, since it
  /// played).
  static void LogSuccess(const std::string& position);
  /// "ad_status" of one that could not be shown, with whether the device is online.
  static void LogFailure(const std::string& position);
  /// An interstitial at `position` (paced by the ads control); nothing without one.
  static void ShowInterstitial(const std::string& position);
  static void HideBanner();
  /// Plays a sound cue.
  static void PlayCue(const char* cue);
};

/// The node `name` under `root` (depth-first, inactive ones included), or null.
GameObject* NodeUnder(GameObject* root, const std::string& name);
/// The button on node `name` under `root`, or null.
Button* ButtonUnder(GameObject* root, const std::string& name);
/// Shows or hides a node that may be missing.
void SetShown(GameObject* node, bool shown);

}  // namespace pq
