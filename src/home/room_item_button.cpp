/*
 * Runs the rebuild loop of one room item. A press takes a hammer and counts the hit at once, then
 * a tween plays the swing; when it ends, the hit is stored in the room, the pictures are redrawn
 * and the same callback starts the next swing. The hammer count and the index of the item being
 * built live in `GameDataManager`, shared between items, so the button group and the landing of a
 * hit depend on `IsCurrent`. Callbacks hold a `Handle` because the item may be gone when they run.
 */
#include "home/room_item_button.h"

#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "home/room_item.h"
#include "platform/audio/audio_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/motion.h"
#include "platform/ui/text.h"
#include "platform/ui/tween_engine.h"

#include <algorithm>
#include <string>

namespace pq {
namespace {

/// Confetti thrown when an item is rebuilt.
constexpr int kBuiltBits = 18;

Runtime& Rt() { return Runtime::Current(); }

void Show(const Handle<GameObject>& node, bool shown) {
  if (GameObject* n = node.Get()) n->SetActive(shown);
}

std::string HitsText(int hits, int need) {
  return std::to_string(hits) + "/" + std::to_string(need);
}

}  // namespace

void RoomItemButton::Start() {
  AssignObjects();
  RegisterListener();
  if (Button* button = _buildBtn.Get()) {
    Handle<RoomItemButton> self(this);
    button->onClick.AddListener([self] {
      if (RoomItemButton* item = self.Get()) item->AnimationHammerHit();
    });
  }
  SetupUi();
}

void RoomItemButton::OnDestroy() {
  RemoveListener();
  if (Runtime* rt = Runtime::CurrentOrNull())
    if (auto* tweens = rt->FindService<TweenEngine>())
      tweens->KillTweens(gameObject(), false, true);
}

void RoomItemButton::AssignObjects() {
  // Also reached from the room before this item's first frame (a next item's redraw).
  if (_started) return;
  // Set before the lookups so the stored hits are read once; a later read would overwrite hits
  // already counted in `_curHammer` but not yet landed.
  _started = true;
  GameObject* root = gameObject();
  auto node = [root](const char* name) { return Handle<GameObject>(root->FindDeep(name)); };
  _itemImg = node("ItemImg");
  _itemDestroy = node("itemDestroy");
  _btnGroup = node("BtnGroup");
  _hammerHit = node("hammerHitRtf");
  _groupZoomInOut = node("groupZoomInOut");
  _notification = node("notification");
  GameObject* circle = root->FindDeep("ProgressCircleImg");
  GameObject* text = root->FindDeep("ProgressTxt");
  GameObject* build = root->FindDeep("BuildItemRoomBtn");
  _progressCircle = Handle<Image>(circle ? circle->GetComponent<Image>() : nullptr);
  _progressTxt = Handle<Text>(text ? text->GetComponent<Text>() : nullptr);
  _buildBtn = Handle<Button>(build ? build->GetComponent<Button>() : nullptr);
  _room = Handle<RoomItem>(root->GetComponentInParent<RoomItem>());
  if (RoomItem* room = Room()) _curHammer = room->GetCurHammerItemRoom(idItem);
}

RoomItem* RoomItemButton::Room() const { return _room.Get(); }

bool RoomItemButton::IsCurrent() const { return idItem == GameDataManager::CurrentRoomItemId(); }

void RoomItemButton::RegisterListener() {
  // Dropping the old id first keeps a single subscription, because `OnSceneLoaded` registers again
  // on an item that `Start` has already registered.
  RemoveListener();
  Handle<RoomItemButton> self(this);
  _hammerListener = Rt().dispatcher.AddListener(ConsString::EventTotalHammerChange, [self] {
    if (self) self->RefreshHammerState();
  });
}

void RoomItemButton::RemoveListener() {
  if (_hammerListener == 0) return;
  if (Runtime* rt = Runtime::CurrentOrNull()) rt->dispatcher.RemoveListener(_hammerListener);
  _hammerListener = 0;
}

void RoomItemButton::OnSceneLoaded() {
  RegisterListener();
  RefreshHammerState();
}

// --- drawing ---------------------------------------------------------------------------------

void RoomItemButton::SetupUi() {
  AssignObjects();
  const bool finished = IsFinished();
  Show(_itemImg, finished);
  Show(_itemDestroy, !finished);
  if (!IsCurrent()) {
    Show(_btnGroup, false);
    return;
  }
  RefreshHammerState();
  Show(_btnGroup, !finished);
  if (Text* text = _progressTxt.Get()) text->SetText(HitsText(_curHammer, needHammer));
  if (Image* circle = _progressCircle.Get())
    circle->fillAmount = std::clamp(static_cast<float>(_curHammer) / kCircleSteps, 0.0f, 1.0f);
}

void RoomItemButton::RefreshHammerState() {
  if (!IsCurrent()) return;
  const bool hammers = GameDataManager::Hammer() > 0;
  Show(_notification, hammers);
  if (Button* button = _buildBtn.Get()) button->interactable = hammers;
}

// --- building --------------------------------------------------------------------------------

void RoomItemButton::AnimationHammerHit() {
  // This also ends the chain, since each landing calls the method again. With 3 hammers and 2 hits
  // missing, two swings run and one hammer is kept.
  if (GameDataManager::Hammer() <= 0 || _curHammer >= needHammer) return;
  Show(_notification, false);
  // Must come before `SetHammer`, whose announcement runs `RefreshHammerState` and switches the
  // control back on while hammers remain. In the opposite order it would stay off.
  if (Button* button = _buildBtn.Get()) button->interactable = false;
  Show(_hammerHit, true);
  // Counted when the swing starts, not when it lands, so a second chain cannot spend a hammer on a
  // hit that is already on its way.
  ++_curHammer;
  if (RoomItem* room = Room()) ++room->curHammer;
  // Announced at once: while hammers remain the build control is back before the hit lands.
  GameDataManager::SetHammer(GameDataManager::Hammer() - 1);

  Handle<RoomItemButton> self(this);
  auto afterSwing = [self] {
    RoomItemButton* item = self.Get();
    if (!item) return;
    if (GameObject* group = item->_groupZoomInOut.Get()) {
      // A pulse begun during the last one would take its half-grown size as the rest size.
      Tweens().KillTweens(group);
      group->transform.localScale = {1.0f, 1.0f, 1.0f};
      Tweens()
          .Scale(group, Vec3{kPulseScale, kPulseScale, 1.0f}, kPulseSeconds)
          .SetLoops(2, LoopType::Yoyo);
    }
    item->BuildItemRoom();
    item->AnimationHammerHit();
    if (GameObject* hammer = item->_hammerHit.Get()) {
      Tweens()
          .Rotate(hammer, kSwingUpDegrees, kSwingBackSeconds)
          .SetEase(Ease::Linear)
          .OnComplete([self] {
            RoomItemButton* done = self.Get();
            if (done && (GameDataManager::Hammer() <= 0 || done->IsFinished()))
              Show(done->_hammerHit, false);
          });
    }
  };
  if (GameObject* hammer = _hammerHit.Get())
    Tweens()
        .Rotate(hammer, kSwingDownDegrees, kSwingSeconds)
        .SetEase(Ease::InQuart)
        .OnComplete(afterSwing);
  else
    Tweens().Wait(gameObject(), kSwingSeconds).OnComplete(afterSwing);
}

void RoomItemButton::BuildItemRoom() {
  if (!IsCurrent()) return;
  Rt().Service<AudioPlayer>().PlayCue(ConsString::BuildItemRoomFx);
  RoomItem* room = Room();
  // Passes the running total, not one more hit: with two swings in the air, the first landing
  // already stores both.
  if (room) room->UpdateCurrentHammerItemRoom(idItem, _curHammer);
  const bool finished = IsFinished();
  GameObject* builtImg = _itemImg.Get();
  // Read before `Show` changes it. On the room's last item the index does not move on, so a second
  // chain can still land here after the rebuild, and this keeps the pop and confetti from playing
  // twice.
  const bool wasShown = builtImg && builtImg->ActiveSelf();
  Show(_itemImg, finished);
  Show(_btnGroup, !finished);
  Show(_itemDestroy, !finished);
  if (Text* text = _progressTxt.Get()) text->SetText(HitsText(_curHammer, needHammer));
  if (Image* circle = _progressCircle.Get())
    circle->fillAmount =
        std::min(1.0f, static_cast<float>(_curHammer + 1) / static_cast<float>(needHammer));
  if (!finished) return;
  if (GameObject* built = _itemImg.Get(); built && !wasShown) {
    // The rebuilt item pops up in place.
    motion::PopOpen(built);
    motion::Burst(built, kBuiltBits, static_cast<unsigned>(idItem) + 7u);
  }
  const int items = room ? static_cast<int>(room->lstButtonRoomItem.size()) : 0;
  // With 4 items the index climbs to 3 and stays there. It is set before the event goes out, so
  // listeners already see the next item as current.
  if (GameDataManager::CurrentRoomItemId() < items - 1 && room && !room->isDestroy) {
    GameDataManager::SetCurrentRoomItemId(GameDataManager::CurrentRoomItemId() + 1);
    Rt().dispatcher.Send(ConsString::EventCheckNextItemRoom);
  }
}

}  // namespace pq
