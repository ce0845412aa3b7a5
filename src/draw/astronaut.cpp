/*
 * Dresses the figure a line starts from, seats its pet and plays its animations. Awake paints the
 * team colour and the symbol from the colour that Bind read. Start then finds the skeleton and the
 * pet nodes, applies the outfit pack and registers two listeners. From then on dispatcher events
 * drive it: a release plays the throw if a line of its colour exists, and a win plays the cheer.
 */
#include "draw/astronaut.h"

#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "draw/color_marks.h"
#include "draw/draw_obj.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/ui/skeleton_animation.h"
#include "platform/ui/sprite_shape.h"

#include <string>

namespace pq {
namespace {

constexpr const char* kMarkNode = "Mark";
constexpr float kAstronautMarkSize = 0.5f;

}  // namespace

void Astronaut::Bind(FieldReader& fields) {
  fields.ReadEnum("colorType", colorType, ColorTypeNames());
}

void Astronaut::Awake() {
  GameObject* self = gameObject();
  if (auto* skeleton = self->GetComponentInChildren<SkeletonAnimation>(true))
    skeleton->SetBodyColor(TeamColor(colorType));
  // The badge is optional: a figure without a "Mark" node is simply left without a symbol.
  if (GameObject* mark = self->FindDeep(kMarkNode))
    PaintColorBadge(*mark, colorType, kAstronautMarkSize, 22);
}

void Astronaut::Start() {
  GameObject* self = gameObject();
  _skeleton = Handle<SkeletonAnimation>(self->GetComponentInChildren<SkeletonAnimation>(true));
  SkeletonAnimation* skeleton = _skeleton.Get();
  if (skeleton) skeleton->SetAnimation(0, "idle", true);
  _posPetFly = Handle<GameObject>(self->FindDeep("PosPetFly"));
  _posPetRun = Handle<GameObject>(self->FindDeep("PosPetRun"));
  _petSpr = Handle<GameObject>(self->FindDeep("PetSpr"));
  const int pack = GameDataManager::CurPack();
  // Pack -1 leaves the skeleton's own skin. Otherwise the pack number picks both attachments: pack
  // 3 puts "3b" on the face slot and "3a" on the body slot.
  if (skeleton && pack != -1) {
    skeleton->SetAttachment(ConsString::FaceSkin, std::to_string(pack) + "b");
    skeleton->SetAttachment(ConsString::BodySkin, std::to_string(pack) + "a");
  }
  // The listeners hold a handle rather than `this`, so a call that comes after the astronaut is
  // gone does nothing.
  Handle<Astronaut> me(this);
  Dispatcher& d = Runtime::Current().dispatcher;
  _finishListener = d.AddListener(ConsString::EventFinishDraw, [me] {
    if (me) me->CallBackEventFinishDraw();
  });
  _winListener = d.AddListener(ConsString::EventGameWin, [me] {
    if (me) me->CallBackEventGameWin();
  });
  SetupPet();
}

void Astronaut::OnDestroy() {
  Dispatcher& d = Runtime::Current().dispatcher;
  // Id 0 means nothing was registered, as when Start never ran.
  if (_finishListener) d.RemoveListener(_finishListener);
  if (_winListener) d.RemoveListener(_winListener);
  _finishListener = _winListener = 0;
}

// Needs the nodes that Start looks up, so it runs at the end of Start. With no pet chosen (-1) or
// no data manager the pet node is hidden.
void Astronaut::SetupPet() {
  GameObject* pet = _petSpr.Get();
  if (!pet) return;
  const int index = GameDataManager::CurPet();
  GameDataManager* data = GameDataManager::Instance();
  if (index == -1 || !data) {
    pet->SetActive(false);
    return;
  }
  pet->SetActive(true);
  if (SpriteShape* sprite = pet->GetComponent<SpriteShape>()) {
    sprite->main.shape = ShapeKind::Picture;
    sprite->main.picture = data->GetSpritePet(index);
  }
  GameObject* anchor =
      data->GetPetMoveType(index) == PetMoveType::Run ? _posPetRun.Get() : _posPetFly.Get();
  if (anchor) pet->SetParent(anchor, false);
  // Zeroed after the change of parent, so the pet sits exactly on its anchor whatever offset it
  // had before.
  pet->transform.localPosition = {0.0f, 0.0f, 0.0f};
}

void Astronaut::CallBackEventFinishDraw() {
  // One line of the colour is enough, so the throw plays once however many there are.
  for (DrawObj* line : Runtime::Current().FindObjectsOfType<DrawObj>())
    if (line->colorType == colorType) {
      if (SkeletonAnimation* skeleton = _skeleton.Get())
        skeleton->SetAnimation(0, "mouth att", false);
      return;
    }
}

void Astronaut::CallBackEventGameWin() {
  if (SkeletonAnimation* skeleton = _skeleton.Get()) skeleton->SetAnimation(0, "win", true);
}

}  // namespace pq
