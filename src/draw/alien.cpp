/*
 * Runs one coloured alien from its idle pose to its death. Awake and Start prepare the skeleton,
 * colour badge and hidden laughing face; trigger and collision callbacks then pick out deadly
 * contacts and pass them to Die. The _isDie flag links these paths: once set, further contacts and
 * the laugh event are ignored. Update only clears away the finished death effect.
 */
#include "draw/alien.h"

#include "core/cons_string.h"
#include "draw/bullet_obj.h"
#include "draw/color_marks.h"
#include "heroes/win_bonus.h"
#include "platform/audio/audio_player.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/point_effector_2d.h"
#include "platform/ui/camera.h"
#include "platform/ui/particle_effect.h"
#include "platform/ui/skeleton_animation.h"

namespace pq {
namespace {

constexpr const char* kTrapTag = "Trap";
constexpr const char* kLaughNode = "FaceLaught";
constexpr const char* kMarkNode = "Mark";
/// The lava drops of the Heroes levels, whose component is looked up by its content name.
constexpr const char* kLavaComponent = "Magma";
constexpr float kAlienMarkSize = 0.5f;

// Lava is recognised by component type name, so this code needs no lava class. A component already
// being destroyed does not count.
bool IsLava(const GameObject& object) {
  for (const auto& c : object.Components())
    if (c->TypeName() == kLavaComponent && !c->IsBeingDestroyed()) return true;
  return false;
}

}  // namespace

void Alien::Bind(FieldReader& fields) {
  fields.ReadEnum("colorType", colorType, ColorTypeNames());
  fields.Read("dieFxTemplate", _dieFxTemplate);
}

void Alien::Awake() {
  GameObject* self = gameObject();
  _skeleton = Handle<SkeletonAnimation>(self->GetComponentInChildren<SkeletonAnimation>(true));
  if (SkeletonAnimation* skeleton = _skeleton.Get()) skeleton->SetBodyColor(TeamColor(colorType));
  if (GameObject* mark = self->FindDeep(kMarkNode))
    PaintColorBadge(*mark, colorType, kAlienMarkSize, 22);
  // The listener holds a handle, so an event that arrives after the alien is gone does nothing.
  Handle<Alien> me(this);
  _dontClearListener =
      Runtime::Current().dispatcher.AddListener(ConsString::EventGameDontClear, [me] {
        if (me) me->CallBackEventGameDontClear();
      });
}

void Alien::Start() {
  if (SkeletonAnimation* skeleton = _skeleton.Get()) skeleton->SetAnimation(0, "idle", true);
  GameObject* laugh = gameObject()->FindDeep(kLaughNode);
  // The handle is kept because the face is shown again on the game's "don't clear" event and
  // hidden once more on death.
  _fakeLaugh = Handle<GameObject>(laugh);
  if (laugh) laugh->SetActive(false);
}

void Alien::OnDestroy() {
  // An id of 0 means no listener is registered; resetting it afterwards keeps a repeated call from
  // removing twice.
  if (_dontClearListener) Runtime::Current().dispatcher.RemoveListener(_dontClearListener);
  _dontClearListener = 0;
}

void Alien::Update() {
  // The finished effect's object is destroyed and the handle reset in the same step, so the
  // clean-up happens once.
  if (ParticleEffect* fx = _fxDie.Get(); fx && fx->IsFinished()) {
    Destroy(fx->gameObject());
    _fxDie.Reset();
  }
}

void Alien::CallBackEventGameDontClear() {
  if (_isDie) return;
  if (GameObject* laugh = _fakeLaugh.Get()) laugh->SetActive(true);
}

void Alien::OnTriggerEnter2D(Collider2D& other) {
  if (_isDie) return;
  GameObject* o = other.gameObject();
  const BulletObj* bullet = o->GetComponent<BulletObj>();
  // A live bullet kills only an alien of its own colour: a red bullet passes a blue alien without
  // effect. An object tagged as a trap kills whatever the colour.
  if ((bullet && !bullet->IsDead() && bullet->colorType == colorType) || o->tag == kTrapTag)
    Die(o, false);
}

void Alien::OnCollisionEnter2D(const Collision2D& collision) {
  // Solid contacts count only for traps; the true passed to Die lets it stop lava from colliding
  // with the body.
  if (_isDie || collision.gameObject->tag != kTrapTag) return;
  Die(collision.gameObject, true);
}

void Alien::Die(GameObject* killer, bool solidContact) {
  // Several contacts can arrive for one alien; this test makes the coins, sound and kill event
  // happen once per alien.
  if (_isDie) return;
  Runtime& rt = Runtime::Current();
  WinBonus::Of(rt).bonusCoin += kBonusCoin;
  rt.Service<AudioPlayer>().PlayCue(ConsString::GoblinDieFx);
  // Set before the kill event goes out, so a handler that reaches this alien again finds it dead.
  _isDie = true;
  GameObject* self = gameObject();
  if (SkeletonAnimation* skeleton = _skeleton.Get()) {
    // The body falls towards the middle of the level, never through the wall beside it.
    if (Camera* camera = Camera::Main())
      skeleton->flipX = self->Position().x < camera->gameObject()->Position().x;
    // The last argument is false, so the pose plays once, unlike the looping idle.
    skeleton->SetAnimation(0, "lose", false);
  }
  if (GameObject* laugh = _fakeLaugh.Get()) laugh->SetActive(false);
  // The colour symbol goes with the alien it names.
  if (GameObject* mark = self->FindDeep(kMarkNode)) mark->SetActive(false);
  if (_dieFxTemplate) {
    // The effect becomes a child of the alien, so it also goes when the alien is destroyed before
    // it finishes.
    GameObject* fx = Instantiate(_dieFxTemplate, self->Position(), 0.0f, self);
    _fxDie =
        Handle<ParticleEffect>(fx ? fx->GetComponentInChildren<ParticleEffect>(true) : nullptr);
  }
  // Applies only to solid contact, since a trigger does not block movement. The killing drop is
  // one of many, so the colliders of all lava objects found are gathered and each is paired with
  // each of the alien's own: 2 own colliders and 10 drops give 20 ignored pairs.
  if (solidContact && killer && IsLava(*killer)) {
    // Lava flows on through the dead body.
    std::vector<Collider2D*> lava;
    rt.ForEachObject([&](GameObject& o) {
      if (!IsLava(o)) return;
      for (Collider2D* c : o.GetComponents<Collider2D>()) lava.push_back(c);
    });
    for (Collider2D* own : self->GetComponents<Collider2D>())
      for (Collider2D* drop : lava) Physics2D::IgnoreCollision(*own, *drop, true);
  }
  rt.dispatcher.Send(ConsString::EventKillAlien);
  // A blast that has killed stops pushing.
  if (killer)
    if (PointEffector2D* blast = killer->GetComponent<PointEffector2D>()) blast->SetEnabled(false);
}

}  // namespace pq
