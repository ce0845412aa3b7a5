/*
 * Shows a won pack full screen and holds it there until a wait has run out. Start finds the nodes
 * and connects the close button and the dispatcher event; the event's handler restarts the
 * animations, locks closing and starts the wait that unlocks it. The flag _canClose is the gate
 * between that wait and Close.
 */
#include "rewards/get_reward_spin_wheel.h"

#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "core/master.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/motion.h"
#include "platform/ui/tween_engine.h"
#include "services/reward_ads.h"

namespace pq {

void GetRewardSpinWheel::Start() {
  GameObject* root = gameObject();
  _panel = Handle<GameObject>(NodeUnder(root, "GetRewardSpinWheelPanel"));
  _rotate = Handle<GameObject>(NodeUnder(root, "RotateBlack"));
  _packImg = Handle<GameObject>(NodeUnder(root, "RewardPackImg"));
  Handle<GetRewardSpinWheel> self(this);
  if (Button* close = ButtonUnder(root, "BgEventBtn"))
    close->onClick.AddListener([self] {
      if (self) self->Close();
    });
  _listeners.push_back(
      Runtime::Current().dispatcher.AddListener(ConsString::EventReceivePackFromWheel, [self] {
        if (self) self->CallBackEventReceivePackFromWheel();
      }));
}

void GetRewardSpinWheel::OnDestroy() {
  // At shutdown the runtime may be gone before this component, and there is then no dispatcher to
  // leave.
  if (Runtime* rt = Runtime::CurrentOrNull())
    for (ListenerId id : _listeners) rt->dispatcher.RemoveListener(id);
  _listeners.clear();
}

void GetRewardSpinWheel::CallBackEventReceivePackFromWheel() {
  GameObject* panel = _panel.Get();
  if (!panel) return;
  TweenEngine& tweens = Runtime::Current().Service<TweenEngine>();
  if (GameObject* pack = _packImg.Get()) {
    if (Image* image = pack->GetComponent<Image>(); image && GameDataManager::Instance())
      image->picture = GameDataManager::Instance()->GetSpritePack(GameDataManager::CurPack());
    // A second pack can arrive while the first still grows. Stopping that tween and going back to
    // scale 1 gives each pack the same start.
    tweens.KillTweens(pack);
    pack->transform.localScale = {1.0f, 1.0f, 1.0f};
    Handle<GameObject> target(pack);
    tweens.Scale(pack, kGrowScale, kGrowSeconds).OnComplete([target] {
      if (GameObject* p = target.Get())
        Runtime::Current().Service<TweenEngine>().Scale(p, kSettleScale, kGrowSeconds);
    });
  }
  panel->SetActive(true);
  _canClose = false;
  const int shown = ++_shown;
  if (GameObject* rays = _rotate.Get()) {
    tweens.KillTweens(rays);
    // Whole turns (-1440 degrees per round) let the loop repeat without a visible jump. It has no
    // end of its own, so Close has to kill it.
    tweens.RotateBy(rays, -4.0f * 360.0f, kTurnSeconds).SetLoops(-1);
  }
  motion::Burst(panel, 48, static_cast<unsigned>(shown));
  RewardAds::PlayCue(ConsString::GetRewardFx);
  Handle<GetRewardSpinWheel> self(this);
  // With packs at 0 s and 3 s, the first wait ends at 4 s holding 1 while _shown is 2, so nothing
  // happens; the second unlocks closing at 7 s.
  Master::WaitAndDo(kBlockSeconds, [self, shown] {
    if (self && self->_shown == shown) self->_canClose = true;
  });
}

void GetRewardSpinWheel::Close() {
  if (!_canClose) return;
  TweenEngine& tweens = Runtime::Current().Service<TweenEngine>();
  if (GameObject* rays = _rotate.Get()) tweens.KillTweens(rays);
  if (GameObject* pack = _packImg.Get()) tweens.KillTweens(pack);
  SetShown(_panel.Get(), false);
}

}  // namespace pq
