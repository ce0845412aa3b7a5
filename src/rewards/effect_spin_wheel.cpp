/*
 * Fills a copied reward marker and lets two tweens carry it away. Show makes the copy under the
 * popup, places it and hands it to SetupEffect, which writes icon and amount and starts a rise and
 * a fade of equal length. The end of the fade destroys the object, so the pointer Show returns
 * must not be kept beyond that.
 */
#include "rewards/effect_spin_wheel.h"

#include "core/master.h"
#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/tween_engine.h"

namespace pq {

void EffectSpinWheel::Bind(FieldReader& fields) {
  fields.ReadComponent("iconImg", iconImg);
  fields.ReadComponent("rewardTxt", rewardTxt);
  fields.Read("coinSpr", coinSpr);
  fields.Read("hammerSpr", hammerSpr);
  fields.Read("diceSpr", diceSpr);
}

void EffectSpinWheel::SetupEffect(RewardType rewardType, int reward) {
  if (Image* icon = iconImg.Get()) {
    switch (rewardType) {
      case RewardType::Hammer:
        icon->picture = hammerSpr;
        break;
      case RewardType::Dice:
        icon->picture = diceSpr;
        break;
      case RewardType::Coin:
        icon->picture = coinSpr;
        break;
      case RewardType::Pack:
        icon->picture.clear();
        break;
    }
    // A pack has no picture here, so its icon node is hidden as a whole; the other types switch it
    // on.
    icon->gameObject()->SetActive(rewardType != RewardType::Pack);
  }
  if (Text* text = rewardTxt.Get()) text->SetText("+" + std::to_string(reward));

  TweenEngine& tweens = Runtime::Current().Service<TweenEngine>();
  GameObject* self = gameObject();
  if (RectTransform* rect = self->GetComponent<RectTransform>())
    tweens.MoveAnchoredY(rect, kRiseToY, kSeconds);
  CanvasGroup* group = self->GetComponent<CanvasGroup>();
  // The destruction hangs on the end of the fade, so a marker without a group gets one.
  if (!group) group = self->AddComponent<CanvasGroup>();
  // The popup may be destroyed during the 3 seconds; the handle then comes back empty and the
  // callback does nothing.
  Handle<GameObject> marker(self);
  tweens.Fade(group, 0.0f, kSeconds).OnComplete([marker] {
    if (GameObject* m = marker.Get()) Runtime::Current().Destroy(m);
  });
}

EffectSpinWheel* EffectSpinWheel::Show(GameObject* popup, RewardType rewardType, int reward) {
  Runtime& rt = Runtime::Current();
  const Prefab* prefab = Master::LoadResourceTemplate(kTemplate);
  if (!popup || !prefab) {
    rt.log.Debug(std::string("reward effect: ") + (popup ? "no template " : "no popup for ") +
                 kTemplate);
    return nullptr;
  }
  GameObject* made = rt.Instantiate(prefab, popup);
  EffectSpinWheel* effect = made ? made->GetComponent<EffectSpinWheel>() : nullptr;
  if (!effect) return nullptr;
  made->SetAsLastSibling();
  // Set before SetupEffect starts the rise, which then runs from y 0 to 641 while x stays at -130.
  if (RectTransform* rect = made->GetComponent<RectTransform>()) rect->anchoredPosition = kPosition;
  effect->SetupEffect(rewardType, reward);
  return effect;
}

}  // namespace pq
