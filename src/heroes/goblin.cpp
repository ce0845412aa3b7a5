/*
 * Steers a goblin in two stages: a repeating timer picks the direction in `moveHorizontal`, and
 * each physics step turns it into facing, state and a sideways force. Collisions and triggers both
 * lead to `OnContact`, which decides deaths, the attack on the princess and turns at way points.
 * `isDied` is raised before a death is counted, which keeps `_totalGoblinKilled` at one per
 * goblin. Deaths by contact count at once, a sword strike half a second later.
 */
#include "heroes/goblin.h"

#include "core/common.h"
#include "core/cons_string.h"
#include "heroes/figure_animation.h"
#include "heroes/game_manager.h"
#include "heroes/hero.h"
#include "heroes/heroes_physics.h"
#include "heroes/level.h"
#include "heroes/level_manager.h"
#include "heroes/princess.h"
#include "platform/audio/audio_player.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/particle_effect.h"
#include "platform/ui/skeleton_animation.h"

#include <algorithm>
#include <cmath>

namespace pq {
namespace {

constexpr const char* kAttackAnimation = "kill_mouth";
constexpr const char* kSkin = "blue";
constexpr double kSeekDelay = 2.0;
constexpr double kSeekPeriod = 0.5;
constexpr float kSightHeight = 0.5f;
constexpr float kClimbForce = 150.0f;
constexpr double kRemoveAfterDeath = 1.0;
constexpr double kStrikeToDeath = 0.5;
constexpr float kFirstPush = 100.0f;
constexpr float kSecondPush = 200.0f;

const std::vector<std::string> kGoblinTypeNames = {"NO_WEAPON", "SWORD", "BOW"};

void PlayCue(const char* cue) { Runtime::Current().Service<AudioPlayer>().PlayCue(cue); }

}  // namespace

void Goblin::Bind(FieldReader& fields) {
  fields.Read("speed", speed);
  fields.Read("runWayPoint", runWayPoint);
  fields.ReadEnum("goblinType", _currentType, kGoblinTypeNames);
  fields.Read("dieFxTemplate", dieFxTemplate);
}

// Figure and fire are taken by child index, so the order of the children in the content matters.
// With fewer children the handles stay empty, and the code that uses them tests for that.
void Goblin::Awake() {
  GameObject* self = gameObject();
  _body = Handle<Rigidbody2D>(self->GetComponent<Rigidbody2D>());
  if (self->ChildCount() > 0)
    _skeleton = Handle<SkeletonAnimation>(self->Child(0)->GetComponent<SkeletonAnimation>());
  if (self->ChildCount() > 1)
    _fireEffect = Handle<ParticleEffect>(self->Child(1)->GetComponent<ParticleEffect>());
  if (runWayPoint) moveHorizontal = 1.0f;
}

void Goblin::Start() {
  if (SkeletonAnimation* skeleton = _skeleton.Get()) skeleton->SetSkin(kSkin);
  PlayAnimation(ConsString::Idle, true);
  _seekTimer = InvokeRepeating(kSeekDelay, kSeekPeriod, [this] { SeekTarget(); });
}

void Goblin::PlayAnimation(const char* name, bool loop) {
  if (SkeletonAnimation* skeleton = _skeleton.Get()) skeleton->SetAnimation(0, name, loop);
}

// Entering the current state again does nothing, so the call `FixedUpdate` makes in each step does
// not restart a looping animation. Die also starts the removal of the goblin. A state without an
// animation here, such as Jump, changes `state` and leaves the old animation running.
void Goblin::SwitchState(PlayerState newState) {
  if (newState == state) return;
  state = newState;
  if (!PlaySharedStateAnimation(_skeleton.Get(), newState) && newState == PlayerState::Attack)
    PlayAnimation(kAttackAnimation, false);
  if (newState == PlayerState::Die) {
    Runtime& rt = Runtime::Current();
    Vec3 at = gameObject()->Position();
    if (GameObject* fx = rt.Instantiate(dieFxTemplate, at, 0.0f)) {
      _fxDie = Handle<ParticleEffect>(fx->GetComponentInChildren<ParticleEffect>(true));
      // Without a particle effect `Update` has no end to wait for, so the copy goes after a fixed
      // second.
      if (!_fxDie) Destroy(fx, kRemoveAfterDeath);
    }
    PlayCue(ConsString::GoblinDieFx);
    Destroy(gameObject(), kRemoveAfterDeath);
  }
}

void Goblin::Update() {
  ParticleEffect* fx = _fxDie.Get();
  if (fx && fx->IsFinished()) {
    Destroy(fx->gameObject());
    // Cleared so that `OnDestroy` does not schedule the same effect a second time.
    _fxDie.Reset();
  }
}

void Goblin::OnDestroy() {
  // The death effect outlives the goblin by a moment; it must not stay behind for good.
  if (ParticleEffect* fx = _fxDie.Get()) Destroy(fx->gameObject(), fx->lifetime + fx->duration);
}

bool Goblin::CanSee(const GameObject& target) const {
  Vec2 from = gameObject()->Position().xy();
  Vec2 to = target.Position().xy();
  if (std::fabs(from.y - to.y) > kSightHeight) return false;
  float distance = Vec2::Distance(from, to);
  // At the same point there is no direction to cast in, and nothing can stand between the two.
  if (distance <= 0.0f) return true;
  return !Physics2D::Raycast(from, (to - from).Normalized(), distance, StaticLayerMask());
}

// When neither is seen, `moveHorizontal` keeps its last value and the goblin walks on. From x 4 a
// hero at x 2 gives -1; at equal x the result is 1.
void Goblin::SeekTarget() {
  if (GameManager::IsLevelOver()) return;
  Runtime& rt = Runtime::Current();
  if (!_princess) _princess = Handle<GameObject>(rt.FindWithTag("Princess"));
  if (!_hero) _hero = Handle<GameObject>(rt.FindWithTag("Hero"));
  float x = gameObject()->Position().x;
  if (GameObject* hero = _hero.Get(); hero && CanSee(*hero))
    moveHorizontal = x > hero->Position().x ? -1.0f : 1.0f;
  // The princess is preferred: tested last, she overrides the hero.
  if (GameObject* princess = _princess.Get(); princess && CanSee(*princess))
    moveHorizontal = x > princess->Position().x ? -1.0f : 1.0f;
}

void Goblin::FixedUpdate() {
  // Ended contacts are dropped here as well as on exit, because one left in the list would keep
  // the climbing push going.
  std::erase_if(_rocks, [](const RockContact& touch) { return !touch.Valid(); });
  Rigidbody2D* body = _body.Get();
  if (body && !_rocks.empty() && !isDied && moveHorizontal != 0.0f)
    body->AddForce({0.0f, kClimbForce});

  // Going on would switch the state to Move or Idle and replace the animation of an attack or a
  // death.
  if (GameManager::IsLevelOver() || isDied || state == PlayerState::Attack) return;
  Vec3& scale = gameObject()->transform.localScale;
  if (moveHorizontal < 0.0f && scale.x != 1.0f) scale = {1.0f, 1.0f, 1.0f};
  if (moveHorizontal > 0.0f && scale.x != -1.0f) scale = {-1.0f, 1.0f, 1.0f};
  SwitchState(moveHorizontal != 0.0f ? PlayerState::Move : PlayerState::Idle);
  if (body) body->AddForce({moveHorizontal * speed, 0.0f});
}

// Pushes the way the goblin faces: a strength of 100 becomes -100 facing left and +100 when
// mirrored. The world scale is used, so a mirrored parent counts too.
void Goblin::Push(float strength) {
  bool flipped = gameObject()->LossyScale().x < 0.0f;
  if (Rigidbody2D* body = _body.Get()) body->AddForce({flipped ? strength : -strength, 0.0f});
}

// `isDied` is raised now although the death is counted later: during that half second the goblin
// no longer walks, and other causes of death pass it over. It then spends one more second in state
// Die, so it is removed about 1.5 s after the strike.
void Goblin::GetDamage() {
  if (isDied) return;  // struck (or killed otherwise) already: counted once
  moveHorizontal = 0.0f;
  isDied = true;
  Push(kFirstPush);
  SwitchState(PlayerState::Idle);
  Invoke(kStrikeToDeath, [this] {
    Push(kSecondPush);
    SwitchState(PlayerState::Die);
    CountDeath();
  });
}

void Goblin::CountDeath() {
  if (GameManager* gm = GameManager::instance()) gm->_totalGoblinKilled += 1;
  CheckGoblinLevel();
}

// Callers raise the count first, since the win needs it to equal `_totalGoblin`: with three
// goblins, the third death wins. Repeated calls do not win twice, because `GameWin` acts once.
void Goblin::CheckGoblinLevel() {
  GameManager* gm = GameManager::instance();
  LevelManager* levels = LevelManager::_instance();
  if (!gm || !levels || levels->CurrentLevelType() != LevelManager::LEVEL_TYPE::GOBLIN) return;
  if (gm->_totalGoblinKilled != gm->_totalGoblin) return;
  gm->GameWin();
  if (GameObject* hero = _hero.Get())
    if (Hero* h = hero->GetComponent<Hero>()) h->SwitchState(Hero::PlayerState::Win);
}

void Goblin::OnCollisionEnter2D(const Collision2D& collision) {
  // Recorded before the `Begin` test, so a rock touch is kept for climbing even when `OnContact`
  // is skipped.
  if (HasTag(collision.gameObject, "Rock")) AddRockContact(_rocks, collision);
  if (collision.gameObject && _contacts.Begin(collision.collider)) OnContact(*collision.gameObject);
}

void Goblin::OnCollisionExit2D(const Collision2D& collision) {
  RemoveRockContact(_rocks, collision);
  _contacts.End(collision.collider);
}

void Goblin::OnTriggerEnter2D(Collider2D& other) {
  if (GameObject* object = other.gameObject(); object && _contacts.Begin(&other))
    OnContact(*object);
}

void Goblin::OnTriggerExit2D(Collider2D& other) { _contacts.End(&other); }

void Goblin::OnContact(GameObject& other) {
  if (GameManager::IsLevelOver()) return;
  const std::string& tag = other.tag;
  if (tag == "Princess" && !isDied && !_atPrincess) {
    _atPrincess = true;
    SwitchState(PlayerState::Attack);
    // This holds for the whole layer, not just this goblin, until the next level's
    // `ResetCollision`.
    IgnoreLayers("Hero", "Goblin");
    // A running timer could give the goblin a new direction during the attack's one-second wait.
    StopRoutine(_seekTimer);
    moveHorizontal = 0.0f;
    Common::LoseReason() = "princess_collision_goblin";
    StartRoutine(PrincessAttack());
  }
  if (tag == "Magma") {
    if (!isDied) {
      isDied = true;
      SwitchState(PlayerState::Die);
      if (GameManager* gm = GameManager::instance()) gm->_totalGoblinKilled += 1;
      if (ParticleEffect* fire = _fireEffect.Get()) fire->Play();
    }
    CheckGoblinLevel();
  }
  if (tag == "Saw" && !isDied) {
    isDied = true;
    if (GameManager* gm = GameManager::instance()) gm->_totalGoblinKilled += 1;
    SwitchState(PlayerState::Die);
    CheckGoblinLevel();
  }
  // Height decides: a rock at y 2 kills a goblin at y 1, while one at y 0.5 that it walks against
  // does not.
  if ((tag == "Chest" || tag == "Sword" || tag == "Rock" || tag == "Weight") && !isDied &&
      gameObject()->Position().y < other.Position().y) {
    // Crushed from above.
    isDied = true;
    if (GameManager* gm = GameManager::instance()) gm->_totalGoblinKilled += 1;
    SwitchState(PlayerState::Die);
    CheckGoblinLevel();
  }
  if (tag == "ToxicCloud") {
    if (isDied) {
      IgnoreLayers("Hero", "Air");
    } else {
      isDied = true;
      if (GameManager* gm = GameManager::instance()) gm->_totalGoblinKilled += 1;
      SwitchState(PlayerState::Die);
      IgnoreLayers("Hero", "Air");
      CheckGoblinLevel();
    }
  }
  // -1 becomes 1, and both 1 and 0 become -1, so a standing goblin sets off to the left.
  if (tag == "WayPoint") moveHorizontal = moveHorizontal == -1.0f ? 1.0f : -1.0f;
}

// The wait gives the attack a second before anyone falls. The hero's `isDied` is set by hand
// because his `SwitchState` changes only state and animation.
Routine Goblin::PrincessAttack() {
  co_await Seconds(1.0);
  PlayCue(ConsString::GoblinAttackFx);
  SwitchState(PlayerState::Idle);
  if (_princess) {
    if (GameObject* princess = Runtime::Current().FindWithTag("Princess"))
      if (Princess* p = princess->GetComponent<Princess>())
        p->SwitchState(Princess::PlayerState::Die);
  }
  if (Level* level = Level::_instance())
    if (Hero* hero = level->GetHero()) {
      hero->isDied = true;
      hero->SwitchState(Hero::PlayerState::Die);
    }
  if (GameManager* gm = GameManager::instance()) gm->GameOver();
}

}  // namespace pq
