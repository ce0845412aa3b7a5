// The hammer bonus of the level-complete popup: every sixth win a big hammer over a treasure.
// The first strike is free (200 coins); the super hit, paid by a rewarded advertisement,
// brings 15 hammers and a locked pack or pet shown in advance.

#include <string>

#include "accessories/accessories_manager.h"
#include "core/common.h"
#include "core/cons_string.h"
#include "core/counter.h"
#include "core/custom_method.h"
#include "core/game_data_manager.h"
#include "core/master.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/motion.h"
#include "platform/ui/skeleton_graphic.h"
#include "platform/ui/tween_engine.h"
#include "results/win_popup.h"
#include "services/reward_ads.h"

namespace pq {
namespace {

// The four delays run from the start of a strike, because HammerHit sets its timers right after it
// starts the animation. They have to match the moments in the animation when the hammer lands and
// the rewards appear.
constexpr double kHitSoundDelay = 0.8;
constexpr double kFreeHitPayDelay = 1.0;
constexpr double kSuperHitHammersDelay = 1.2;
constexpr double kSuperHitPrizeDelay = 1.7;
// Serves both as the first number shown and as the wait in seconds, so the text and the unlocking
// of the skip button stay in step.
constexpr int kSkipCountdown = 3;

}  // namespace

// Starts an animation on track 0 and, when a next step is given, runs that step at its completion.
// Without a figure the step runs at once, so the bonus still moves on instead of waiting for an
// animation that can't finish. Looping calls here pass nullptr; the two one-shot strikes pass a
// follow-up.
void WinPopup::PlayHammer(const char* animation, bool loop, void (WinPopup::*onComplete)()) {
  SkeletonGraphic* figure = _hammer.Get();
  if (!figure) {
    Runtime::Current().log.Error(std::string("hammer animation \"") + animation + "\" has no figure");
    if (onComplete) (this->*onComplete)();
    return;
  }
  TrackEntry entry = figure->SetAnimation(0, animation, loop);
  if (onComplete) entry.OnComplete([this, onComplete] { (this->*onComplete)(); });
}

void WinPopup::CheckHammerBonus() {
  AccessoriesManager* accessories = AccessoriesManager::Instance();
  const int packs = accessories ? static_cast<int>(accessories->lstPackGamePlay.size()) : 0;
  // Drawn once and kept, because the picture shown in ChooseHammerPrize and the gift in GivePrize
  // must use the same index.
  _indexHammerPack = packs > 0 ? Runtime::Current().random.Range(0, packs) : 0;
  GameDataManager::SetCurProgressAppearHammer(OneMore(GameDataManager::CurProgressAppearHammer()));
  _isHammerPanelAppear = false;
  // Below the threshold the raised count stays stored for the next win. With a threshold of 6, the
  // sixth win takes it from 5 to 6, resets it to 0 and opens the panel. WinStep reads
  // _isHammerPanelAppear afterwards to choose between this bonus and the usual celebration.
  if (GameDataManager::CurProgressAppearHammer() < Common::ProgressHammerAppear()) return;
  GameDataManager::SetCurProgressAppearHammer(0);
  _isHammerPanelAppear = true;
  _isHammerFreeHit = true;
  motion::OpenPanel(Node("HammerPanel"));
  SetText("ActionHammerTxt", "FREE HIT");
  Show("VideoHammerImg", false);
  PlayHammer(ConsString::IdleHammer1, true, nullptr);
  Show("SkipHammerBtn", false);
  ChooseHammerPrize();
}

// Fixes the kind of prize before the strike: 0 is a pack, 1 a pet, 2 neither. When one list is
// empty the other is taken; with both filled, each kind can be drawn.
void WinPopup::ChooseHammerPrize() {
  AccessoriesManager* accessories = AccessoriesManager::Instance();
  GameDataManager* data = GameDataManager::Instance();
  const bool packsLeft = accessories && !accessories->lstPackGamePlay.empty();
  const bool petsLeft = accessories && !accessories->lstPetLock.empty();
  if (!packsLeft && !petsLeft) {
    _typeReward = 2;
    Show("RewardHammerSuperHit", true);
    Show("HammerRewardImg", false);
    return;
  }
  // Shuffling the stored list itself makes its front a random pet. GivePrize reads the front
  // again, so reordering the list in between would give another pet than the one shown.
  CustomMethod::Shuffle(accessories->lstPetLock);
  if (!petsLeft) _typeReward = 0;
  else if (!packsLeft) _typeReward = 1;
  else _typeReward = Runtime::Current().random.Range(0, 2);
  if (Image* picture = ImageOf("HammerRewardImg"); picture && data) {
    picture->picture = _typeReward == 1
                           ? data->GetSpritePet(accessories->lstPetLock.front())
                           : data->GetSpritePack(accessories->lstPackGamePlay[static_cast<size_t>(_indexHammerPack)]);
  }
  Show("HammerRewardImg", true);
  Show("RewardHammerSuperHit", false);
}

void WinPopup::HammerHit() {
  // Blocked before anything else, so a second press can't start another strike during the
  // animation or the advertisement.
  SetPressable("ActionHammerBtn", false);
  if (_isHammerFreeHit) {
    PlayHammer(ConsString::HammerFreeHit, false, &WinPopup::AfterFreeHit);
    Invoke(kHitSoundDelay, [] { RewardAds::PlayCue(ConsString::HitHammerFx); });
    // The coins come on a timer of their own, while AfterFreeHit waits for the end of the
    // animation.
    Invoke(kFreeHitPayDelay, [this] {
      Show("FxReward1st", true);
      GameDataManager::SetCoin(GameDataManager::Coin() + kFreeHitCoins);
    });
    return;
  }
  Show("ActionHammerBtn", false);
  Show("SkipHammerBtn", false);
  // The advertisement can outlast the popup, so both callbacks go through a handle and check it
  // before touching the popup.
  Handle<WinPopup> self(this);
  RewardAds::Ask(
      [self] {
        WinPopup* popup = self.Get();
        if (!popup) return;
        popup->PlayHammer(ConsString::HammerSuperHit, false, &WinPopup::AfterSuperHit);
        popup->Invoke(kHitSoundDelay, [] { RewardAds::PlayCue(ConsString::HitHammerFx); });
        popup->Invoke(kSuperHitHammersDelay, [popup] {
          popup->Show("FxReward2nd", true);
          GameDataManager::SetHammer(GameDataManager::Hammer() + kSuperHitHammers);
        });
        popup->Invoke(kSuperHitPrizeDelay, [popup] {
          popup->Show("FxReward3rd", true);
          popup->GivePrize();
        });
        RewardAds::LogSuccess("super_hammer_hit");
      },
      [self] {
        RewardAds::LogFailure("super_hammer_hit");
        // Without the reward the player leaves with the ordinary hammer bonus, and an interstitial
        // may still be shown.
        if (self) self->NextLevel(false, false);
      });
}

// Hands over what ChooseHammerPrize picked and makes it the current pet or pack. The lists are
// checked again because time has passed since the choice; type 2 gives nothing here.
void WinPopup::GivePrize() {
  AccessoriesManager* accessories = AccessoriesManager::Instance();
  if (!accessories) return;
  if (_typeReward == 1 && !accessories->lstPetLock.empty()) {
    const int pet = accessories->lstPetLock.front();
    GameDataManager::SetCurPet(pet);
    accessories->UnlockPet(pet);
  } else if (_typeReward == 0 && static_cast<size_t>(_indexHammerPack) < accessories->lstPackGamePlay.size()) {
    const int pack = accessories->lstPackGamePlay[static_cast<size_t>(_indexHammerPack)];
    GameDataManager::SetCurPack(pack);
    accessories->UnlockPack(pack);
  }
}

void WinPopup::AfterFreeHit() {
  // From here on HammerHit takes the advertisement branch.
  _isHammerFreeHit = false;
  PlayHammer(ConsString::IdleHammer2, true, nullptr);
  SetText("ActionHammerTxt", "Super Hit");
  Show("SkipHammerBtn", true);
  SetPressable("SkipHammerBtn", false);
  Show("VideoHammerImg", true);
  Show("LoadingSkipHammer", true);
  Show("SkipHammerTxt", false);
  Handle<WinPopup> self(this);
  // HammerHit left the strike button blocked; it becomes pressable again only through this
  // callback.
  Master::WaitCheckAdsStatusRepeatAndDo(1.0, [self] {
    if (self && !self->_isHammerFreeHit) self->SetPressable("ActionHammerBtn", true);
  });
  if (GameObject* spinner = Node("LoadingImg")) {
    spinner->transform.localRotation = 0.0f;
    Tweens().Rotate(spinner, -180.0f, 2.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
  }
  SetText("CountdownTxt", std::to_string(kSkipCountdown));
  // With a countdown of 3, "3" is set at once, "2" after 1 second and "1" after 2. The step below
  // opens the skip button at 3.
  for (int left = kSkipCountdown - 1; left >= 1; --left)
    Invoke(kSkipCountdown - left, [this, left] { SetText("CountdownTxt", std::to_string(left)); });
  Invoke(kSkipCountdown, [this] {
    SetPressable("SkipHammerBtn", true);
    Show("SkipHammerTxt", true);
    Show("LoadingSkipHammer", false);
    // The rotation loops without end, so it has to be stopped by hand.
    if (GameObject* spinner = Node("LoadingImg")) Tweens().KillTweens(spinner);
  });
}

void WinPopup::AfterSuperHit() {
  PlayHammer(ConsString::IdleHammer2, true, nullptr);
  Show("ActionHammerBtn", false);
  // The pause leaves the final pose visible. NextLevel then adds the ordinary bonusHammer to the
  // hammers of the super hit and shows no interstitial.
  Invoke(1.0, [this] { NextLevel(false, true); });
}

}  // namespace pq
