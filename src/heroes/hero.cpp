/*
 * Moves the hero by decisions made on timers and carried out in physics steps. `SeekTarget` and
 * `SeekSword` set `moveHorizontal` and `reachTarget`; `FixedUpdate` turns him at walls, sets
 * facing and state, and applies the force. Collisions and triggers meet in `OnContact`, which
 * settles by tag whether he wins, arms himself, strikes or dies, and reports the end to the
 * `GameManager`. `_isWin`, `isDied` and the Attack state each stop the walking. Branches that lose
 * store `LoseReason` before `GameOver`, which logs it.
 */
#include "heroes/hero.h"

#include "core/common.h"
#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "heroes/figure_animation.h"
#include "heroes/game_manager.h"
#include "heroes/goblin.h"
#include "heroes/gold.h"
#include "heroes/heroes_physics.h"
#include "heroes/level_ui.h"
#include "heroes/win_bonus.h"
#include "platform/audio/audio_player.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/particle_effect.h"
#include "platform/ui/skeleton_animation.h"
#include "platform/ui/sprite_shape.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pq {
namespace {

/// Bonus coins (and coins) the treasure pays.
constexpr int kTreasureCoins = 30;
/// The decisions start this long after the first frame, then repeat.
constexpr double kSeekDelay = 2.0;
constexpr double kSeekPeriod = 0.5;
/// The upward push while he walks against a rock.
constexpr float kClimbForce = 150.0f;
/// Wall probe offsets and lengths: the walking step looks just past his front, the
/// decisions a little further.
constexpr float kWalkProbeOffset = 0.3f;
// With the offset, this covers 0.3 to 0.4 in front of his position.
constexpr float kWalkProbeLength = 0.1f;
constexpr float kSeekProbeOffset = 0.35f;
// Covers 0.35 to 0.85 ahead, so a decision notices a wall before the walking probe would.
constexpr float kSeekProbeLength = 0.5f;
/// The princess is within reach only this close and this low.
constexpr float kPrincessReach = 3.0f;
// A world height, not a distance below the hero: a princess at y -1.5 is out of reach however near
// he stands.
constexpr float kPrincessBelow = -2.0f;
constexpr float kSwordHeight = 0.5f;
constexpr double kStrikeRecover = 0.5;

void PlayCue(const char* cue) { Runtime::Current().Service<AudioPlayer>().PlayCue(cue); }

}  // namespace

void Hero::Bind(FieldReader& fields) {
  fields.Read("speed", speed);
  fields.Read("target", _target);
}

// The burning effect is taken as the fourth child, so child order matters for it; the pet parts
// and the sword are found by name. Whatever is missing leaves an empty handle, which is tested
// before use.
void Hero::Awake() {
  GameObject* self = gameObject();
  _body = Handle<Rigidbody2D>(self->GetComponent<Rigidbody2D>());
  if (self->ChildCount() > 3)
    _fireEffect = Handle<ParticleEffect>(self->Child(3)->GetComponent<ParticleEffect>());
  _posPetRun = Handle<GameObject>(self->Find("PosPetRun"));
  _posPetFly = Handle<GameObject>(self->Find("PosPetFly"));
  _petSpr = Handle<GameObject>(self->Find("Pet"));
  _swordInHand = Handle<GameObject>(self->Find("SwordInHand"));
  hasWeapon = false;
  reachTarget = false;
}

void Hero::Start() {
  Runtime& rt = Runtime::Current();
  _skeleton =
      Handle<SkeletonAnimation>(gameObject()->GetComponentInChildren<SkeletonAnimation>(true));
  PlayAnimation(ConsString::Idle, true);
  // The goal and the things that decide the end of a strike, looked up once.
  _coin = Handle<GameObject>(rt.FindWithTag("Coin"));
  _sword = Handle<GameObject>(rt.FindWithTag("Sword"));
  _princess = Handle<GameObject>(rt.FindWithTag("Princess"));
  _chest = Handle<GameObject>(rt.FindWithTag("Chest"));
  // A target set in the content is kept; the search fills only an empty one.
  if (!_target) {
    // The last one found wins: chest before coin before princess.
    if (_princess) _target = _princess;
    if (_coin) _target = _coin;
    if (_chest) _target = _chest;
  }
  // Stays hidden until he touches a sword in the level, which also sets `hasWeapon`.
  if (_swordInHand) _swordInHand->SetActive(false);
  SetUpPet();
  InvokeRepeating(kSeekDelay, kSeekPeriod, [this] { SeekTarget(); });
  InvokeRepeating(kSeekDelay, kSeekPeriod, [this] { SeekSword(); });
  WearOutfit();
}

// Gives the pet object the chosen picture and hangs it on the running or the flying anchor,
// depending on how that pet moves. Index -1 means no pet, and the object is hidden.
void Hero::SetUpPet() {
  GameObject* pet = _petSpr.Get();
  if (!pet) return;
  GameDataManager* data = GameDataManager::Instance();
  int index = GameDataManager::CurPet();
  if (!data || index == -1) {
    pet->SetActive(false);
    return;
  }
  if (SpriteShape* sprite = pet->GetComponent<SpriteShape>()) {
    sprite->main.shape = ShapeKind::Picture;
    sprite->main.picture = data->GetSpritePet(index);
  }
  GameObject* anchor =
      data->GetPetMoveType(index) == PetMoveType::Run ? _posPetRun.Get() : _posPetFly.Get();
  if (anchor) pet->SetParent(anchor, false);
  // Cleared after the change of parent, so the zero is measured from the anchor and the pet sits
  // right on it.
  pet->transform.localPosition = {0.0f, 0.0f, 0.0f};
}

// Pack 3 puts "3b" on the face and "3a" on the body; pack -1 changes nothing. It needs
// `_skeleton`, so `Start` calls it after looking that up.
void Hero::WearOutfit() {
  int pack = GameDataManager::CurPack();
  SkeletonAnimation* skeleton = _skeleton.Get();
  if (!skeleton || !GameDataManager::Instance() || pack == -1) return;
  skeleton->SetAttachment(ConsString::FaceSkin, std::to_string(pack) + "b");
  skeleton->SetAttachment(ConsString::BodySkin, std::to_string(pack) + "a");
}

void Hero::PlayAnimation(const char* name, bool loop) {
  if (SkeletonAnimation* skeleton = _skeleton.Get()) skeleton->SetAnimation(0, name, loop);
}

// Changes only the state and its animation; flags such as `isDied` and the end of the level are up
// to the caller. The Attack animation loops, so something must end it: `OnContact` does so after
// 0.5 s or `ReleaseSequence` after 1 s.
void Hero::SwitchState(PlayerState newState) {
  if (newState == state) return;
  state = newState;
  if (PlaySharedStateAnimation(_skeleton.Get(), newState)) return;
  if (newState == PlayerState::Attack) PlayAnimation(ConsString::KillSword, true);
}

float Hero::FacingSign() const {
  return gameObject()->transform.localScale.x < 0.0f ? -1.0f : 1.0f;
}

// Casts from half a unit above his position towards the side he faces. At x 2 with an offset of
// 0.3, the ray starts at 1.7 and runs left, or, when he is mirrored, at 2.3 and runs right. A hit
// on anything not tagged "Ground" or "Pin" is no wall and gives false.
bool Hero::ProbeWall(float k, float length) {
  Vec3 p = gameObject()->Position();
  float s = FacingSign();
  _hitWall = Physics2D::Raycast({p.x - k * s, p.y + 0.5f}, {-s, 0.0f}, length, StaticLayerMask());
  if (!_hitWall) return false;
  GameObject* wall = _hitWall->gameObject.Get();
  return HasTag(wall, "Ground") || HasTag(wall, "Pin");
}

// Each early return leaves `moveHorizontal` and `reachTarget` as they were, so a goal that drops
// out of reach does not stop a hero who is already walking.
void Hero::SeekTarget() {
  GameObject* target = _target.Get();
  if (GameManager::IsLevelOver() || !target || target->IsBeingDestroyed()) return;
  Vec3 hero = gameObject()->Position();
  Vec3 goal = target->Position();
  if (HasTag(target, "Coin")) {
    Gold* gold = target->GetComponent<Gold>();
    bool blocked = ProbeWall(kSeekProbeOffset, kSeekProbeLength);
    if (blocked || !gold || !gold->isGround || hero.y < goal.y) return;
  } else {
    bool reachable = false;
    if (HasTag(target, "Princess")) {
      reachable = Vec2::Distance(hero.xy(), goal.xy()) < kPrincessReach && goal.y < kPrincessBelow;
    } else if (HasTag(target, "Chest")) {
      Gold* gold = target->GetComponent<Gold>();
      // A chest may lie up to 0.5 higher than he stands: from y 1 he sets off for a chest at 1.5,
      // but for a coin pile no higher than 1.
      reachable = gold && gold->isGround && hero.y >= goal.y - 0.5f;
    }
    if (!reachable) return;
    if (ProbeWall(kSeekProbeOffset, kSeekProbeLength)) return;
  }
  reachTarget = true;
  moveHorizontal = hero.x > goal.x ? -1.0f : 1.0f;
}

// Only the height counts here: a sword less than 0.5 above or below him draws him at any
// horizontal distance, with no wall probe.
void Hero::SeekSword() {
  GameObject* sword = _sword.Get();
  if (!sword || sword->IsBeingDestroyed()) return;
  Vec3 hero = gameObject()->Position();
  Vec3 at = sword->Position();
  if (std::fabs(hero.y - at.y) >= kSwordHeight) return;
  moveHorizontal = hero.x > at.x ? -1.0f : 1.0f;
  reachTarget = true;
}

// Turns him at once. The Attack state that follows makes `FixedUpdate` return before its own
// turning, so he would otherwise strike facing the wrong way.
void Hero::FaceTowards(float x) {
  float sign = gameObject()->Position().x > x ? 1.0f : -1.0f;
  Vec3& scale = gameObject()->transform.localScale;
  if (scale.x != sign || scale.y != 1.0f) scale = {sign, 1.0f, 1.0f};
}

void Hero::FixedUpdate() {
  Climb();
  // Going on would switch the state to Move or Idle and replace the animation of a win, a death or
  // a strike.
  if (GameManager::IsLevelOver() || _isWin || isDied || state == PlayerState::Attack) return;
  // Before any decision has set `reachTarget`, a wall does not turn him. Afterwards 1 becomes -1,
  // and -1 or 0 becomes 1. The facing follows in this same step, so the next probe looks the other
  // way; otherwise the same wall would turn him straight back.
  if (ProbeWall(kWalkProbeOffset, kWalkProbeLength) && reachTarget)
    moveHorizontal = moveHorizontal != 1.0f ? 1.0f : -1.0f;
  Vec3& scale = gameObject()->transform.localScale;
  if (moveHorizontal < 0.0f && scale.x != 1.0f) scale = {1.0f, 1.0f, 1.0f};
  if (moveHorizontal > 0.0f && scale.x != -1.0f) scale = {-1.0f, 1.0f, 1.0f};
  SwitchState(moveHorizontal != 0.0f ? PlayerState::Move : PlayerState::Idle);
  if (Rigidbody2D* body = _body.Get()) body->AddForce({moveHorizontal * speed, 0.0f});
}

// Ended contacts go first, since one left in the list would keep lifting him in the open. A hero
// who stands still gets no push.
void Hero::Climb() {
  std::erase_if(_rocks, [](const RockContact& touch) { return !touch.Valid(); });
  if (_rocks.empty() || _isWin || isDied || moveHorizontal == 0.0f) return;
  if (Rigidbody2D* body = _body.Get()) body->AddForce({0.0f, kClimbForce});
}

void Hero::OnCollisionEnter2D(const Collision2D& collision) {
  // Kept apart from `_contacts`: this list feeds `Climb`, while `Begin` decides whether
  // `OnContact` runs.
  if (HasTag(collision.gameObject, "Rock")) AddRockContact(_rocks, collision);
  if (collision.gameObject && _contacts.Begin(collision.collider))
    OnContact(*collision.gameObject, collision.collider);
}

void Hero::OnCollisionExit2D(const Collision2D& collision) {
  RemoveRockContact(_rocks, collision);
  _contacts.End(collision.collider);
}

void Hero::OnTriggerEnter2D(Collider2D& other) {
  if (GameObject* object = other.gameObject(); object && _contacts.Begin(&other))
    OnContact(*object, &other);
}

void Hero::OnTriggerExit2D(Collider2D& other) { _contacts.End(&other); }

// Lowers only the `GameManager`'s `_life`; nothing is written to the saved value here. At 0 it
// stays at 0 rather than going negative.
void Hero::LoseLife() {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  if (gm->_life > 0) gm->_life -= 1;
  if (LevelUi* ui = gm->Ui()) ui->UpdateLife(gm->_life);
}

void Hero::OnContact(GameObject& other, Collider2D* /*otherCollider*/) {
  if (GameManager::IsLevelOver()) return;
  GameManager* gm = GameManager::instance();
  const std::string& tag = other.tag;

  if (tag == "Coin" || tag == "Chest") {
    if (!_isWin) {
      if (gm) gm->AddCoin(kTreasureCoins);
      // Set along with the payment, so a second treasure touch does not pay again, even without a
      // `GameManager` to end the level.
      _isWin = true;
      WinBonus& bonus = WinBonus::Current();
      bonus.bonusCoin += kTreasureCoins;
      // The counter shows the bonus coins: show them with the treasure's share.
      if (gm)
        if (LevelUi* ui = gm->Ui()) ui->ShowCoinText(bonus.bonusCoin);
    }
    SwitchState(PlayerState::Win);
    if (gm) gm->GameWin();
    PlayCue(ConsString::CoinDrop1);
  }
  // A sword he has taken exists until the end of the frame, and another touch in that time must
  // not pick it up again.
  if (tag == "Sword" && !other.IsBeingDestroyed()) {
    hasWeapon = true;
    // Halts him for the moment; a later `SeekTarget` sends him on once his goal is within reach.
    moveHorizontal = 0.0f;
    PlayAnimation(ConsString::Idle, true);
    if (_swordInHand) _swordInHand->SetActive(true);
    Destroy(&other);
  }
  if (tag == "Goblin") {
    Goblin* goblin = other.GetComponentInParent<Goblin>();
    // A goblin that is already dying neither fights nor is struck again.
    if (goblin && !goblin->isDied) {
      if (hasWeapon) {
        FaceTowards(goblin->gameObject()->Position().x);
        SwitchState(PlayerState::Attack);
        goblin->GetDamage();
        // The struck goblin is counted dead only 0.5 s from now.
        if (gm && gm->_totalGoblin == gm->_totalGoblinKilled) {
          StartRoutine(ReleaseSequence());
        } else {
          Invoke(kStrikeRecover, [this] { SwitchState(PlayerState::Idle); });
        }
      } else {
        isDied = true;
        // Only shows the attack: the goblin's `SwitchState` harms nobody, and the lines around it
        // settle the hero's death.
        goblin->SwitchState(Goblin::PlayerState::Attack);
        LoseLife();
        SwitchState(PlayerState::Die);
        PlayCue(ConsString::KillEnemySound);
        Common::LoseReason() = "hero_collision_goblin";
        if (gm) gm->GameOver();
      }
    }
  }
  if (tag == "Princess") {
    _isWin = true;
    SwitchState(PlayerState::Win);
    // A direction of 0 leaves him no walking direction after the win.
    moveHorizontal = 0.0f;
    if (gm) gm->GameWin();
  }
  if (tag == "Magma") {
    if (isDied) {
      IgnoreLayers("Hero", "Lava");
    } else {
      isDied = true;
      SwitchState(PlayerState::Die);
      PlayCue(ConsString::KillEnemySound);
      if (ParticleEffect* fire = _fireEffect.Get()) fire->Play();
      // The pair stays off for the rest of this level; the next level's `ResetCollision` switches
      // it back on.
      IgnoreLayers("Hero", "Lava");
      LoseLife();
      Common::LoseReason() = "hero_collision_magma";
      if (gm) gm->GameOver();
    }
  }
  if (tag == "Saw" && !isDied) {
    isDied = true;
    SwitchState(PlayerState::Die);
    PlayCue(ConsString::KillEnemySound);
    LoseLife();
    Common::LoseReason() = "hero_collision_saw";
    if (gm) gm->GameOver();
  }
  if (tag == "ToxicCloud" && !_isWin) {
    if (isDied) {
      IgnoreLayers("Hero", "Air");
    } else {
      isDied = true;
      SwitchState(PlayerState::Die);
      PlayCue(ConsString::KillEnemySound);
      IgnoreLayers("Hero", "Air");
      LoseLife();
      Common::LoseReason() = "hero_collision_toxicCloud";
      if (gm) gm->GameOver();
    }
  }
}

// Holds the Attack state for a second, with the sword sound halfway, then decides. Objects being
// destroyed count as gone, as do those the level never had. If princess, coin and chest are all
// gone, the strike wins the level; if one is left, Idle lets `FixedUpdate` walk him on towards it.
Routine Hero::ReleaseSequence() {
  co_await Seconds(0.5);
  PlayCue(ConsString::SwordFx);
  co_await Seconds(0.5);
  auto gone = [](const Handle<GameObject>& h) {
    GameObject* o = h.Get();
    return !o || o->IsBeingDestroyed();
  };
  if (gone(_princess) && gone(_coin) && gone(_chest)) {
    SwitchState(PlayerState::Win);
    if (GameManager* gm = GameManager::instance()) gm->GameWin();
  } else {
    SwitchState(PlayerState::Idle);
  }
}

}  // namespace pq
