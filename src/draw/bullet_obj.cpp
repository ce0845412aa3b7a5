#include "draw/bullet_obj.h"

#include "core/cons_string.h"
#include "draw/alien.h"
#include "draw/color_marks.h"
#include "draw/game_draw_master.h"
#include "platform/audio/audio_player.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/ui/camera.h"
#include "platform/ui/sprite_shape.h"

namespace pq {
namespace {

constexpr const char* kMarkNode = "Mark";
constexpr float kBulletMarkSize = 0.34f;

/// What a bullet flying into `other` does: true when it stops there.
bool StopsBullet(const GameObject& other, ColorType color) {
  if (other.tag == "Platform" || other.tag == "Bullet" || other.tag == "Trap") return true;
  if (other.tag != "Enemy") return false;
  const Alien* alien = other.GetComponentInParent<Alien>();
  return alien && alien->colorType != color;
}

}  // namespace

void BulletObj::Bind(FieldReader& fields) {
  fields.Read("hitFxTemplate", _hitFxTemplate);
  if (fields.Has("colorType")) fields.ReadEnum("colorType", colorType, ColorTypeNames());
}

void BulletObj::SetColor(ColorType color) {
  colorType = color;
  if (SpriteShape* sprite = gameObject()->GetComponent<SpriteShape>())
    sprite->main.color = TeamColor(color);
  if (GameObject* mark = gameObject()->Find(kMarkNode)) {
    PaintColorBadge(*mark, color, kBulletMarkSize, 31);
    // The mark stays upright however the bullet turns.
    mark->transform.localRotation = 0.0f;
  }
}

void BulletObj::Start() {
  if (_dead) return;
  _reported = true;
  Runtime::Current().dispatcher.Send(ConsString::EventShootBullet);
}

void BulletObj::LateUpdate() {
  if (_dead && !gameObject()->IsBeingDestroyed()) Destroy(gameObject());
}

void BulletObj::Update() {
  if (_dead) return;
  if (GameObject* mark = gameObject()->Find(kMarkNode)) mark->SetRotation(0.0f);
  Camera* camera = Camera::Main();
  if (!camera) return;
  Rect view = camera->WorldView();
  const Vec3 p = gameObject()->Position();
  if (p.x < view.x - kBoundsMargin || p.x > view.x + view.width + kBoundsMargin ||
      p.y < view.y - kBoundsMargin || p.y > view.y + view.height + kBoundsMargin) {
    _leftBounds = true;
    if (GameDrawMaster* master = GameDrawMaster::Instance()) master->NoteBulletLeftBounds();
    Kill();
  }
}

void BulletObj::Kill() {
  if (_dead) return;
  _dead = true;
  Runtime& rt = Runtime::Current();
  rt.Service<AudioPlayer>().PlayCue(ConsString::BulletDestroyFx);
  GameObject* self = gameObject();
  if (_hitFxTemplate) Instantiate(_hitFxTemplate, self->Position(), 0.0f, self->Parent());
  // The object goes after this frame's contacts have all been told: whatever the bullet hit
  // in the same step (a plank, a boulder) still hears of it.
  if (SpriteShape* sprite = self->GetComponent<SpriteShape>()) sprite->SetEnabled(false);
  if (GameObject* mark = self->Find(kMarkNode)) mark->SetActive(false);
  // A bullet that never had its first frame was never counted.
  if (_reported) rt.dispatcher.Send(ConsString::EventBulletDestroy, static_cast<int>(colorType));
}

void BulletObj::OnTriggerEnter2D(Collider2D& other) {
  if (!_dead && StopsBullet(*other.gameObject(), colorType)) Kill();
}

void BulletObj::OnCollisionEnter2D(const Collision2D& /*collision*/) { Kill(); }

}  // namespace pq
