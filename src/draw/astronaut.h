#pragma once

#include "core/enums.h"
#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/object.h"

namespace pq {

class GameObject;
class SkeletonAnimation;

/// The figure a Draw line starts from. Its own object carries the touch area, tagged
/// "Character", that the level controller looks for under the finger. It wears the player's
/// outfit pack and shows the current pet; it throws ("mouth att") when the finger is released
/// and a line of its colour exists, and cheers ("win") at a win.
///
/// Nodes found under it: "PosPetFly", "PosPetRun", "PetSpr"; a child "Mark" shows the
/// colour's symbol.
///
/// Content: {"type": "Astronaut", "colorType": "Blue"}
class Astronaut final : public Component {
 public:
  ColorType colorType = ColorType::Blue;

  void Bind(FieldReader& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CallBackEventFinishDraw();
  void CallBackEventGameWin();
  void SetupPet();

  Handle<SkeletonAnimation> _skeleton;
  Handle<GameObject> _posPetFly;
  Handle<GameObject> _posPetRun;
  Handle<GameObject> _petSpr;
  ListenerId _finishListener = 0;
  ListenerId _winListener = 0;
};

}  // namespace pq
