/*
 * Gives level objects their reactions to bullets, touches and time: boulders are pushed, planks
 * and bombs vanish with an effect, coins pay a bonus, and other pieces spawn, hide, destroy or
 * move objects. The pieces work independently of each other and mostly act from a trigger contact
 * or a timer. Those that are used up hide their object instead of destroying it, and check that it
 * is still active so that a second contact in the same step has no effect. Collected coins go into
 * the shared WinBonus, which the referee pays out on a win.
 */
#include "draw/level_props.h"

#include "core/cons_string.h"
#include "heroes/win_bonus.h"
#include "platform/audio/audio_player.h"
#include "platform/engine/content.h"
#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/point_effector_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/camera.h"
#include "platform/ui/world_renderer.h"

namespace pq {
namespace {

constexpr const char* kBulletTag = "Bullet";
constexpr const char* kEnemyTag = "Enemy";

void PlayCue(const char* cue) { Runtime::Current().Service<AudioPlayer>().PlayCue(cue); }

}  // namespace

// --- BallStone ---------------------------------------------------------------------------------

void BallStone::Bind(FieldReader& fields) { fields.Read("force", _force); }

// The push grows with distance: with a force of 80, a bullet one unit to the left gives (80, 0),
// and one half a unit to the left gives (40, 0). The body is looked up on the first push and kept;
// without one nothing happens.
void BallStone::PushFrom(Vec2 from) {
  Rigidbody2D* body = _body.Get();
  if (!body) {
    body = gameObject()->GetComponent<Rigidbody2D>();
    _body = Handle<Rigidbody2D>(body);
  }
  if (!body) return;
  body->AddForce((gameObject()->Position().xy() - from) * _force);
  body->WakeUp();
}

// Bullets are answered here and in OnTriggerEnter2D, so the push works whether the contact is
// solid or a trigger.
void BallStone::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject* other = collision.gameObject;
  if (other->tag == kBulletTag) {
    PushFrom(other->Position().xy());
  } else if (other->tag == kEnemyTag && collision.ownCollider && collision.collider) {
    // The boulder rolls on through aliens (which it kills as a trap).
    Physics2D::IgnoreCollision(*collision.ownCollider, *collision.collider, true);
  }
}

void BallStone::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject()->tag == kBulletTag) PushFrom(other.gameObject()->Position().xy());
}

// --- WoodObj -----------------------------------------------------------------------------------

void WoodObj::Bind(FieldReader& fields) { fields.Read("woodEffectTemplate", woodEffectTemplate); }

void WoodObj::OnTriggerEnter2D(Collider2D& other) {
  GameObject* self = gameObject();
  // A hidden plank gets no further contacts; this also covers two bullets in one step.
  if (other.gameObject()->tag != kBulletTag || !self->ActiveInHierarchy()) return;
  PlayCue(ConsString::WoodDestroyFx);
  // The splinters go under the plank's parent, not the plank, because hiding the plank would hide
  // its children too.
  if (woodEffectTemplate) Instantiate(woodEffectTemplate, self->Position(), 0.0f, self->Parent());
  self->SetActive(false);
}

// --- ExplodeBomb -------------------------------------------------------------------------------

void ExplodeBomb::Bind(FieldReader& fields) {
  fields.Read("ExplosionTemplate", ExplosionTemplate);
  fields.Read("ForceMagnitude", ForceMagnitude);
  fields.Read("ForceVariation", ForceVariation);
}

// A bomb without a template still makes its sound and disappears, but pushes nothing.
void ExplodeBomb::OnTriggerEnter2D(Collider2D& other) {
  GameObject* self = gameObject();
  if (other.gameObject()->tag != kBulletTag || !self->ActiveInHierarchy()) return;
  GameObject* blast =
      ExplosionTemplate ? Instantiate(ExplosionTemplate, self->Position(), 0.0f) : nullptr;
  // Placed beside the bomb, the blast stays visible once the bomb is hidden and goes away with the
  // level if that is destroyed.
  if (blast) blast->SetParent(self->Parent(), true);
  PlayCue(ConsString::bombfx);
  if (blast)
    if (PointEffector2D* field = blast->GetComponentInChildren<PointEffector2D>(true)) {
      // Written after the copy is made, so the bomb's own values replace those in the template and
      // bombs of different strength can share one.
      field->forceMagnitude = ForceMagnitude;
      field->forceVariation = ForceVariation;
    }
  self->SetActive(false);
}

// --- ExplosionEffect ---------------------------------------------------------------------------

void ExplosionEffect::Bind(FieldReader& fields) { fields.Read("duration", duration); }

void ExplosionEffect::Start() {
  Invoke(duration, [this] { EffectEnd(); });
}

void ExplosionEffect::EffectEnd() { gameObject()->SetActive(false); }

// --- CoinObj -----------------------------------------------------------------------------------

void CoinObj::Bind(FieldReader& fields) { fields.Read("coinEffectTemplate", coinEffectTemplate); }

void CoinObj::OnTriggerEnter2D(Collider2D& /*other*/) {
  GameObject* self = gameObject();
  // Two objects touching the coin in one step earn 3 bonus coins, not 6.
  if (!self->ActiveInHierarchy()) return;
  PlayCue(ConsString::HitCoinFx);
  WinBonus::Current().bonusCoin += kBonusCoin;
  if (coinEffectTemplate) Instantiate(coinEffectTemplate, self->Position(), 0.0f);
  self->SetActive(false);
}

// --- GoalSpawner -------------------------------------------------------------------------------

void GoalSpawner::Bind(FieldReader& fields) {
  fields.Read("coin1", coin1);
  fields.Read("coin2", coin2);
  fields.Read("coin3", coin3);
  fields.Read("coin4", coin4);
  fields.Read("totalCoin", totalCoin);
}

// Rolls 0 to 2 give coin1, 3 to 5 coin2, 6 and 7 coin4, and 8 and 9 coin3. The last two are out of
// numerical order but equally likely.
const Prefab* GoalSpawner::CoinFor(int r) const {
  if (r <= 2) return coin1;
  if (r <= 5) return coin2;
  if (r <= 7) return coin4;
  return coin3;
}

void GoalSpawner::Awake() {
  Runtime& rt = Runtime::Current();
  GameObject* self = gameObject();
  const Vec3 at = self->Position();
  for (int i = 0; i < totalCoin; ++i) {
    const Prefab* coin = CoinFor(rt.random.Range(0, 10));
    const float u = rt.random.Range(-0.25f, 0.25f);
    const float v = rt.random.Range(-0.25f, 0.25f);
    // Checked after the offsets are drawn, so a missing template uses up as many random numbers as
    // a present one. That roll simply yields no coin, and fewer than totalCoin appear.
    if (!coin) continue;
    // Each coin overwrites the handle, so coinPre ends up referring to the last one made.
    coinPre = Handle<GameObject>(Instantiate(coin, {at.x + u, at.y + v, 0.0f}, self->Rotation()));
  }
}

// --- AutoDestroy -------------------------------------------------------------------------------

void AutoDestroy::Bind(FieldReader& fields) { fields.Read("timeDelay", timeDelay); }

void AutoDestroy::Start() {
  Invoke(timeDelay, [this] { Destroy(gameObject()); });
}

// --- FollowCamera ------------------------------------------------------------------------------

void FollowCamera::Bind(FieldReader& fields) { fields.Read("onlyWhilePressed", onlyWhilePressed); }

void FollowCamera::Update() {
  Camera* camera = Camera::Main();
  if (!camera) return;
  const Input& input = Runtime::Current().Service<Input>();
  const Vec2 p = camera->ScreenToWorldPoint(input.ScreenPosition());
  // The marker sits 10 units in front of the camera, where the level is.
  gameObject()->SetPosition({p.x, p.y, camera->gameObject()->Position().z + 10.0f});
  if (!onlyWhilePressed) return;
  // The press itself counts as well as the hold, so the pictures appear in the very frame the
  // finger lands.
  const bool down = input.GetPointer() || input.GetPointerDown();
  // Hidden pictures are included in the search, as otherwise they might not be found again to be
  // shown; only those whose state differs are changed.
  for (WorldRenderer* picture : gameObject()->GetComponentsInChildren<WorldRenderer>(true))
    if (picture->enabled() != down) picture->SetEnabled(down);
}

}  // namespace pq
