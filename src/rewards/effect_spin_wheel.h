#pragma once

#include "core/enums.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

#include <string>

namespace pq {

class GameObject;
class Image;
class Text;

/// The reward marker every reward feature shows when it pays: a plus sign and the amount
/// beside the icon of what was paid ("+50" and a coin). It rises and fades out in 3 s, then
/// removes itself.
///
/// A reward feature (the wheel, the dice board, the daily, login and league rewards) pays
/// first and then calls
///
///     EffectSpinWheel::Show(popupRoot, RewardType::Coin, 50);
///
/// which copies the template "EffectSpinWheel/EffectSpinWheel" into `popupRoot` (its popup's
/// panel or card), places it at anchored (-130, 0) and runs `SetupEffect`. Nothing else is
/// needed: the marker draws over the popup's other nodes and cleans up after itself.
///
/// Template fields: `iconImg` and `rewardTxt` (node paths inside the template) and the picture
/// names of the three icons `coinSpr`, `hammerSpr`, `diceSpr`. The template carries a canvas
/// group, through which the whole marker fades.
class EffectSpinWheel final : public Component {
 public:
  static constexpr const char* kTemplate = "EffectSpinWheel/EffectSpinWheel";
  /// Where callers place it inside their popup.
  static constexpr Vec2 kPosition{-130.0f, 0.0f};
  /// The anchored y it rises to, and how long it rises and fades.
  static constexpr float kRiseToY = 641.0f;
  static constexpr float kSeconds = 3.0f;

  Handle<Image> iconImg;
  Handle<Text> rewardTxt;
  std::string coinSpr = "coin";
  std::string hammerSpr = "hammer";
  std::string diceSpr = "dice";

  /// Shows the icon of `rewardType` (none for `Pack`) and "+" `reward`, then starts the rise
  /// and the fade; the marker destroys itself when the fade ends. Call it once.
  void SetupEffect(RewardType rewardType, int reward);

  /// Copies the template into `popup` at `kPosition` and sets it up. Null (and a debug line)
  /// when `popup` is missing or the template cannot be found.
  static EffectSpinWheel* Show(GameObject* popup, RewardType rewardType, int reward);

  void Bind(FieldReader& fields) override;
};

}  // namespace pq
