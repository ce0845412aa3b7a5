/*
 * Dresses, moves and animates the character of a room, and plays its timed greeting. Start chooses
 * between standing idle and arriving by teleporter, then registers for outfit and greeting events;
 * OnSceneLoaded registers again after a scene change. AssignObjects does its lookups once and is
 * also called by the move and the greeting, so these may come before Start. Delayed steps and
 * tween callbacks capture handles and test them when they fire, because the character or its nodes
 * may be gone by then.
 */
#include "home/character_room.h"

#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "core/master.h"
#include "home/build_room_manager.h"
#include "home/home_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/skeleton_graphic.h"
#include "platform/ui/tween_engine.h"

#include <string>

namespace pq {
namespace {

// The greeting, in seconds from its event.
constexpr double kGreetSign = 0.5;
// These count from the moment the sign appears, 0.5 s after the event, so it hides at 0.8 s, shows
// at 1.1 s and hides for good at 1.4 s.
constexpr double kBlinkSteps[] = {0.3, 0.6, 0.9};  ///< hide, show, hide, after the sign shows
constexpr double kGreetBubble = 1.5;
constexpr float kBubbleFadeSeconds = 1.0f;
constexpr double kGreetMenu = 3.5;
constexpr double kGreetEnd = 9.5;

Runtime& Rt() { return Runtime::Current(); }

void Show(GameObject* node, bool shown) {
  if (node) node->SetActive(shown);
}

float AnchoredXOf(GameObject* node) {
  RectTransform* rect = node ? node->GetComponent<RectTransform>() : nullptr;
  return rect ? rect->anchoredPosition.x : 0.0f;
}

// Attachment names are the pack number plus a letter: pack 3 puts "3b" on the face slot and "3a"
// on the body slot.
void Dress(SkeletonGraphic* figure, int pack) {
  if (!figure) return;
  figure->SetAttachment(ConsString::FaceSkin, std::to_string(pack) + "b");
  figure->SetAttachment(ConsString::BodySkin, std::to_string(pack) + "a");
}

}  // namespace

void CharacterRoom::AssignObjects() {
  // The flag goes up on the first call, so later calls keep the handles already found.
  if (_started) return;
  _started = true;
  GameObject* root = gameObject();
  _figure = Handle<SkeletonGraphic>(root->GetComponent<SkeletonGraphic>());
  _rect = Handle<RectTransform>(root->GetComponent<RectTransform>());
  notification = Handle<GameObject>(root->FindDeep("notification"));
  GameObject* bubble = root->FindDeep("bubbleText");
  bubbleText = Handle<Image>(bubble ? bubble->GetComponent<Image>() : nullptr);
  GameObject* hand = root->FindDeep("handTapToStart");
  handTapToStart = Handle<RectTransform>(hand ? hand->GetComponent<RectTransform>() : nullptr);
}

SkeletonGraphic* CharacterRoom::Figure() const { return _figure.Get(); }

float CharacterRoom::AnchoredX() const {
  RectTransform* rect = _rect.Get();
  return rect ? rect->anchoredPosition.x : 0.0f;
}

void CharacterRoom::SetAnchoredX(float x) {
  if (RectTransform* rect = _rect.Get()) rect->anchoredPosition.x = x;
}

void CharacterRoom::Start() {
  AssignObjects();
  BuildRoomManager* panel = BuildRoomManager::Instance();
  if (panel && panel->charAppearFromTeleport) {
    // Reached through the teleporter: out of sight until it steps out of the other one.
    SetAnchoredX(kOffScreenX);
    Handle<CharacterRoom> self(this);
    Master::WaitAndDo(
        kArrivalDelay,
        [self] {
          if (CharacterRoom* character = self.Get()) character->Arrive();
        },
        BuildRoomManager::TimerHost(this));
  } else {
    if (SkeletonGraphic* figure = Figure()) figure->SetAnimation(0, "idle", true);
    DressWithRoomPack();
  }
  // Cleared only after the branch above has read it, so the next character to start stands in
  // place unless the flag is set again.
  if (panel) panel->charAppearFromTeleport = false;
  RegisterListeners();
  // Runs after the room outfit has been put on, so for a standing character a current pack other
  // than -1 replaces it.
  SetupCharacterShop();
}

void CharacterRoom::OnDestroy() { RemoveListeners(); }

void CharacterRoom::Arrive() {
  BuildRoomManager* panel = BuildRoomManager::Instance();
  // The run begins at the exit teleporter's x. Without a panel or teleporter that is 0, which is
  // also where the run ends.
  SetAnchoredX(AnchoredXOf(panel ? panel->teleportOut.Get() : nullptr));
  if (SkeletonGraphic* figure = Figure()) figure->SetAnimation(0, "idle", true);
  DressWithRoomPack();
  Handle<CharacterRoom> self(this);
  // The teleporter is hidden and the resting depth restored only when the run is over, so both
  // last through the arrival.
  SetupMoveToPosX(0.0f, [self] {
    CharacterRoom* character = self.Get();
    if (!character) return;
    if (SkeletonGraphic* figure = character->Figure()) figure->SetAnimation(0, "idle", true);
    if (BuildRoomManager* room = BuildRoomManager::Instance()) {
      Show(room->teleportOut.Get(), false);
      room->SetRoomCameraDepth(BuildRoomManager::kDepthResting);
    }
  });
}

// --- outfits ---------------------------------------------------------------------------------

void CharacterRoom::DressWithRoomPack() {
  const int pack = GameDataManager::GetIdCharacterRoom(idRoom);
  // A stored 0 means no outfit for this room, and the figure keeps what it wears.
  if (pack != 0) ActiveCharacterRoom(pack);
}

void CharacterRoom::ActiveCharacterRoom(int packId) {
  SkeletonGraphic* figure = Figure();
  if (!figure) return;
  Dress(figure, packId);
  // Only room outfits reset the tint to opaque white; SetupCharacterShop changes the attachments
  // alone.
  figure->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void CharacterRoom::SetupCharacterShop() {
  const int pack = GameDataManager::CurPack();
  // At -1 no pack is current, so the outfit already on stays.
  if (pack == -1) return;
  Dress(Figure(), pack);
}

// --- moving ----------------------------------------------------------------------------------

void CharacterRoom::SetupMoveToPosX(float x, std::function<void()> callBack) {
  AssignObjects();
  // The next room's outfit is worn for the run: with idRoom 2, entry 3 is looked up. A 0 there
  // keeps the present look.
  const int nextPack = GameDataManager::GetIdCharacterRoom(idRoom + 1);
  if (nextPack != 0) ActiveCharacterRoom(nextPack);
  SkeletonGraphic* figure = Figure();
  if (figure) {
    figure->SetAnimation(0, "run", true);
    // The direction is read before the tween moves anything: from x 0 to -300 the figure is
    // flipped, and the completion step turns it back.
    figure->flipX = x < AnchoredX();
  }
  RectTransform* rect = _rect.Get();
  // With nothing to move, the callback still runs at once, so steps waiting for the arrival are
  // not left hanging.
  if (!rect) {
    if (callBack) callBack();
    return;
  }
  Tweens()
      .MoveAnchoredX(rect, x, kRunSeconds)
      .SetEase(Ease::Linear)
      .OnComplete([self = Handle<CharacterRoom>(this), callBack = std::move(callBack)] {
        if (CharacterRoom* character = self.Get())
          if (SkeletonGraphic* figure = character->Figure()) figure->flipX = false;
        // This runs even if the character has gone, so a callback must check what it uses, as the
        // one in Arrive does.
        if (callBack) callBack();
      });
}

// --- listeners -------------------------------------------------------------------------------

void CharacterRoom::RegisterListeners() {
  // Start and OnSceneLoaded both come here; dropping the old ids first keeps one listener for each
  // event.
  RemoveListeners();
  Dispatcher& d = Rt().dispatcher;
  Handle<CharacterRoom> self(this);
  auto dressLater = [self] {
    // Hosted by the scene's Master: the outfit changes even if this room goes meanwhile
    // (then it finds no figure and does nothing).
    Master::WaitAndDo(kDressDelay, [self] {
      if (CharacterRoom* character = self.Get()) character->SetupCharacterShop();
    });
  };
  // Both events share one delayed step, which reads the current pack when it fires. Two quick
  // changes therefore both end on the latest pack.
  _listeners.push_back(d.AddListener(ConsString::EventInitPack, dressLater));
  _listeners.push_back(d.AddListener(ConsString::EventChangePack, dressLater));
  _listeners.push_back(d.AddListener(ConsString::EventSetupAnimIntroCharacter, [self] {
    if (CharacterRoom* character = self.Get()) character->StartGreeting();
  }));
}

void CharacterRoom::RemoveListeners() {
  // At shutdown the runtime may be gone before the character, leaving only the list to empty.
  if (Runtime* rt = Runtime::CurrentOrNull())
    for (ListenerId id : _listeners) rt->dispatcher.RemoveListener(id);
  _listeners.clear();
}

void CharacterRoom::OnSceneLoaded() { RegisterListeners(); }

// --- the greeting ----------------------------------------------------------------------------

void CharacterRoom::ShowHomeMenu() {
  if (HomeManager* home = HomeManager::instance()) Show(home->menuUi.Get(), true);
}

void CharacterRoom::StartGreeting() {
  AssignObjects();
  Handle<CharacterRoom> self(this);
  Master::WaitAndDo(
      kGreetSign,
      [self] {
        CharacterRoom* character = self.Get();
        if (!character) return;
        // The blink steps hold the sign itself, so they need no further look at the character.
        Handle<GameObject> sign = character->notification;
        Show(sign.Get(), true);
        bool shown = false;
        for (double delay : kBlinkSteps) {
          Master::WaitAndDo(delay, [sign, shown] { Show(sign.Get(), shown); });
          shown = !shown;
        }
      },
      this);
  Master::WaitAndDo(
      kGreetBubble,
      [self] {
        CharacterRoom* character = self.Get();
        Image* bubble = character ? character->bubbleText.Get() : nullptr;
        if (!bubble) return;
        bubble->gameObject()->SetActive(true);
        Tweens().Fade(bubble, 1.0f, kBubbleFadeSeconds);
      },
      this);
  Master::WaitAndDo(
      kGreetMenu,
      [self] {
        // The menu comes back before the hand is looked up, so a room without a hand does not
        // leave the home screen without its menu.
        ShowHomeMenu();
        CharacterRoom* character = self.Get();
        RectTransform* hand = character ? character->handTapToStart.Get() : nullptr;
        if (!hand) return;
        hand->gameObject()->SetActive(true);
        // A loop count of -1 repeats without end, back and forth, so the hand moves until the last
        // greeting step stops it.
        Tweens()
            .MoveAnchored(hand, Vec2{kHandX, kHandY}, kHandSeconds)
            .SetLoops(-1, LoopType::Yoyo);
      },
      this);
  Master::WaitAndDo(
      kGreetEnd,
      [self] {
        CharacterRoom* character = self.Get();
        if (!character) return;
        if (RectTransform* hand = character->handTapToStart.Get()) {
          // The endless tween is ended before hiding, as switching the hand off is not relied on
          // to stop it.
          Tweens().KillTweens(hand->gameObject());
          hand->gameObject()->SetActive(false);
        }
        if (Image* bubble = character->bubbleText.Get()) bubble->gameObject()->SetActive(false);
      },
      this);
}

}  // namespace pq
