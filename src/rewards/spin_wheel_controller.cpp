/*
 * Runs the wheel from opening the popup to paying the prize. DoSpin draws the segment first, then
 * starts SpinAnim directly or after an advertisement; the end of the turn leads to EndSpin, which
 * pays through GetReward and then records a used free spin. The drawn segment travels as `k`
 * through the callbacks, so the prize is settled before the wheel moves. `_isSpinning` is set from
 * SpinAnim to EndSpin and blocks another spin meanwhile. Callbacks hold handles, because the
 * component may be gone when they run.
 */
#include "rewards/spin_wheel_controller.h"

#include "accessories/accessories_manager.h"
#include "core/catalogue_loader.h"
#include "core/cons_string.h"
#include "core/game_clock.h"
#include "core/game_data_manager.h"
#include "core/master.h"
#include "platform/clock/date_format.h"
#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/store/preferences_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/motion.h"
#include "platform/ui/tween_engine.h"
#include "rewards/effect_spin_wheel.h"
#include "services/reward_ads.h"

#include <cmath>

namespace pq {
namespace {

constexpr const char* kAdPosition = "do_spin";
constexpr const char* kBadge = "NotificationSpinWheel";

void Show(const Handle<GameObject>& node, bool shown) {
  if (GameObject* n = node.Get()) n->SetActive(shown);
}

/// The next pack the wheel hands out, or -1 when it has none left.
int NextWheelPack() {
  AccessoriesManager* accessories = AccessoriesManager::Instance();
  if (!accessories || accessories->lstPackWheel.empty()) return -1;
  // Only reads the front and leaves the list alone, so the picture and the grant name the same
  // pack until the list changes.
  return accessories->lstPackWheel.front();
}

}  // namespace

// --- rules -----------------------------------------------------------------------------------

int SpinWheelController::DrawSegment(const std::vector<ItemSpinWheel>& items, int r) {
  // With weights 20, 30 and 50, r = 19 gives the first segment, r = 20 the second (20 < 50) and r
  // = 50 the third. A segment of weight 0 is never drawn, as it does not raise the running sum.
  int running = 0;
  for (const ItemSpinWheel& item : items) {
    running += item.percent;
    if (r < running) return item.indexSpin;
  }
  return 0;
}

float SpinWheelController::StopAngle(int k, int n) {
  if (n <= 0) return 0.0f;
  // For k = 3 of 8 this is -135. fmod keeps the sign of its first operand, so k = 0 or k = n
  // yields -0, which the next line turns into 0.
  const float angle = std::fmod(-static_cast<float>(k) * (360.0f / static_cast<float>(n)), 360.0f);
  return angle == 0.0f ? 0.0f : angle;  // no "-0"
}

bool SpinWheelController::IsFreeAt(const std::string& stored, const DateTime& now, bool* parsed) {
  const std::optional<DateTime> used = ParseGeneral(stored);
  if (parsed) *parsed = used.has_value();
  // Counts elapsed time, not calendar days: 23 hours and 59 minutes are not enough. A stored
  // moment later than `now` gives a negative span, so the spin is not free.
  return !used || (now - *used).TotalDays() >= 1.0;
}

bool SpinWheelController::IsFreeSpin() {
  Runtime& rt = Runtime::Current();
  const std::string stored =
      rt.Prefs().GetString(ConsString::TimeUseFreeSpin, ConsString::DefaultTimeUseFreeSpin);
  bool parsed = true;
  const bool free = IsFreeAt(stored, LocalClock(rt).Now(), &parsed);
  // The check runs at start, on opening and around each spin, so the flag keeps one bad text from
  // filling the log.
  if (!parsed && !_reportedBadTime) {
    _reportedBadTime = true;
    rt.log.Warning("spin wheel: the stored free-spin moment \"" + stored +
                   "\" is unreadable; the spin counts as free");
  }
  return free;
}

int SpinWheelController::CalculatorItemSpin() {
  int total = 0;
  for (const ItemSpinWheel& item : LstItemSpinWheel) total += item.percent;
  // One number from 1 to S - 1; a wheel with less than 2 in weights always draws its first.
  const int r = total > 1 ? Runtime::Current().random.Range(1, total) : 0;
  indexSpin = DrawSegment(LstItemSpinWheel, r);
  return indexSpin;
}

// --- life ------------------------------------------------------------------------------------

void SpinWheelController::Bind(FieldReader& fields) {
  // Entries keep their content order, which matters to the running sum of the draw and to the
  // first match in GetReward.
  fields.ReadArray("LstItemSpinWheel", [this](FieldReader& entry, size_t) {
    ItemSpinWheel item;
    ReadItemSpinWheel(entry, item);
    LstItemSpinWheel.push_back(item);
  });
}

void SpinWheelController::Start() {
  FindNodes();
  // Skipped for an empty list to avoid dividing by zero; the default of 45 degrees then stays. Ten
  // segments give 36.
  if (!LstItemSpinWheel.empty()) _angeItem = 360.0f / static_cast<float>(LstItemSpinWheel.size());
  RegisterListeners();
  SetupUi();
}

void SpinWheelController::OnDestroy() { RemoveListeners(); }

void SpinWheelController::FindNodes() {
  GameObject* root = gameObject();
  auto node = [root](const char* name) { return Handle<GameObject>(NodeUnder(root, name)); };
  _panel = node("SpinWheelPanel");
  _wheel = node("SpinWheelUi");
  _freeSpin = node("FreeSpin");
  _viewAds = node("ViewAds");
  _packImg = node("PackImg");
  _doSpinBtn = Handle<Button>(ButtonUnder(root, "DoSpinBtn"));
  Handle<SpinWheelController> self(this);
  if (Button* spin = _doSpinBtn.Get())
    spin->onClick.AddListener([self] {
      if (self) self->DoSpin();
    });
  if (Button* close = ButtonUnder(root, "CloseBtn"))
    close->onClick.AddListener([self] {
      if (self) self->ClosePopup();
    });
}

void SpinWheelController::RegisterListeners() {
  // Clearing first means a repeated call cannot leave two listeners that both open the popup.
  RemoveListeners();
  Handle<SpinWheelController> self(this);
  _listeners.push_back(
      Runtime::Current().dispatcher.AddListener(ConsString::EventOpenSpinWheel, [self] {
        if (self) self->OpenPopup();
      }));
}

void SpinWheelController::RemoveListeners() {
  // The runtime may already be gone when the component is destroyed; the ids are then just
  // forgotten.
  if (Runtime* rt = Runtime::CurrentOrNull())
    for (ListenerId id : _listeners) rt->dispatcher.RemoveListener(id);
  _listeners.clear();
}

void SpinWheelController::ShowNextPack() {
  const int pack = NextWheelPack();
  GameObject* picture = _packImg.Get();
  Image* image = picture ? picture->GetComponent<Image>() : nullptr;
  // With no pack left the picture is not touched, so it keeps showing whatever it had.
  if (pack < 0 || !image || !GameDataManager::Instance()) return;
  image->picture = GameDataManager::Instance()->GetSpritePack(pack);
}

void SpinWheelController::SetupUi() {
  ShowNextPack();
  // Exactly one of the two labels is shown, and the home badge follows the free one.
  const bool free = IsFreeSpin();
  Show(_viewAds, !free);
  Show(_freeSpin, free);
  SetShown(Master::GetChildByName(nullptr, kBadge), free);
}

// --- the popup -------------------------------------------------------------------------------

void SpinWheelController::OpenPopup() {
  GameObject* panel = _panel.Get();
  if (!panel) return;
  SetShown(Master::GetChildByName(nullptr, kBadge), false);
  panel->SetActive(true);
  motion::PopOpen(panel);
  // A free spin has no advertisement to wait for, so this returns before the button is disabled.
  if (IsFreeSpin()) return;
  Show(_viewAds, false);
  Show(_freeSpin, false);
  // Without a free spin the button stays dead until the advertisement check calls back, and the
  // label appears together with it.
  if (Button* spin = _doSpinBtn.Get()) spin->interactable = false;
  Handle<SpinWheelController> self(this);
  Master::WaitCheckAdsStatusRepeatAndDo(kAdPollPeriod, [self] {
    if (!self) return;
    Show(self->_viewAds, true);
    if (Button* spin = self->_doSpinBtn.Get()) spin->interactable = true;
  });
}

void SpinWheelController::ClosePopup() {
  RewardAds::PlayCue(ConsString::ClickBtnFx);
  Show(_panel, false);
}

// --- the spin --------------------------------------------------------------------------------

void SpinWheelController::DoSpin() {
  if (_isSpinning) return;
  // The callback below captures this `k`, so the segment that is paid is the one drawn for this
  // click, even if `indexSpin` changes in between.
  const int k = CalculatorItemSpin();
  if (IsFreeSpin()) {
    SpinAnim(k);
    return;
  }
  Handle<SpinWheelController> self(this);
  RewardAds::Ask(
      [self, k] {
        if (self) self->SpinAnim(k);
        RewardAds::LogSuccess(kAdPosition);
      },
      [] { RewardAds::LogFailure(kAdPosition); });
}

void SpinWheelController::SpinAnim(int k) {
  RewardAds::PlayCue(ConsString::SpinFx);
  _isSpinning = true;
  if (Button* spin = _doSpinBtn.Get()) spin->gameObject()->SetActive(false);
  Show(_freeSpin, false);
  // The base of -1800 is five whole turns, so it does not affect where the wheel rests: segment 3
  // of 8 gives -1935, the same position as -135.
  angleRotate = _baseAngle - static_cast<float>(k) * _angeItem;
  GameObject* wheel = _wheel.Get();
  // A scene without the wheel node still pays, only without the turn.
  if (!wheel) {
    EndSpin(k);
    return;
  }
  // The wheel starts from its resting angle s taken as s - 360 in (-360, 0], so it always
  // turns 1440 + s + k * 360 / n degrees clockwise and stops with segment k under the pointer.
  float rest = std::fmod(wheel->transform.localRotation, 360.0f);
  if (rest > 0.0f) rest -= 360.0f;
  wheel->transform.localRotation = rest - 360.0f;
  Handle<SpinWheelController> self(this);
  TweenEngine& tweens = Runtime::Current().Service<TweenEngine>();
  // An older tween on the wheel would compete with the new one for the same rotation.
  tweens.KillTweens(wheel);
  tweens.Rotate(wheel, angleRotate, kSpinSeconds).SetEase(Ease::OutCubic).OnComplete([self, k] {
    if (self) self->EndSpin(k);
  });
}

void SpinWheelController::EndSpin(int k) {
  // The next spin normally costs an advertisement, so this label returns while the free one,
  // hidden by SpinAnim, stays hidden.
  Show(_viewAds, true);
  if (Button* spin = _doSpinBtn.Get()) {
    spin->gameObject()->SetActive(true);
    spin->interactable = true;
  }
  _isSpinning = false;
  GetReward(k);
  // After a free spin this still holds, because the moment has not been written since DoSpin.
  // Writing it here starts the day's wait at the end of the spin.
  if (IsFreeSpin()) {
    Runtime& rt = Runtime::Current();
    rt.Prefs().SetString(ConsString::TimeUseFreeSpin, FormatGeneral(LocalClock(rt).Now()));
  }
}

void SpinWheelController::GetReward(int k) {
  for (const ItemSpinWheel& item : LstItemSpinWheel) {
    // Matches on `indexSpin`, while SpinAnim uses the same number as a position on the wheel.
    // Content must therefore number segments by position, or the pointer shows a different prize
    // from the one paid.
    if (item.indexSpin != k) continue;
    switch (item.rewardType) {
      case RewardType::Hammer:
        GameDataManager::SetHammer(GameDataManager::Hammer() + item.reward);
        EffectSpinWheel::Show(_panel.Get(), RewardType::Hammer, item.reward);
        break;
      case RewardType::Coin:
        GameDataManager::SetCoin(GameDataManager::Coin() + item.reward);
        EffectSpinWheel::Show(_panel.Get(), RewardType::Coin, item.reward);
        break;
      case RewardType::Pack:
        ReceivePack();
        break;
      case RewardType::Dice:
        break;
    }
    // Stops at the first match, so a duplicate `indexSpin` cannot pay twice.
    return;
  }
}

void SpinWheelController::ReceivePack() {
  const int pack = NextWheelPack();
  if (pack < 0) {
    // Every wheel pack is owned: the segment pays coins instead of nothing.
    GameDataManager::SetCoin(GameDataManager::Coin() + kCoinsForNoPack);
    EffectSpinWheel::Show(_panel.Get(), RewardType::Coin, kCoinsForNoPack);
    return;
  }
  AccessoriesManager::GrantPack(pack);
  // Sent after the grant, so listeners that react to it find the pack already given.
  Runtime::Current().dispatcher.Send(ConsString::EventReceivePackFromWheel);
  // Reads the front of the list again, so it has to come after the grant to show the pack that
  // follows.
  ShowNextPack();
}

}  // namespace pq
