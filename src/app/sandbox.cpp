/*
 * Runs a small demo scene of engine features. Bind fills in the scene's handles and numbers, Start
 * launches the tween, the animation and the button listener, and FixedUpdate moves the bar.
 * SandboxTrigger reports entries to the SandboxDemo it is bound to, which refreshes the counter.
 * Handles are tested before use, so a missing object only switches off its own part.
 */
#include "app/sandbox.h"

#include <cmath>
#include <string>

#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/button.h"
#include "platform/ui/skeleton_animation.h"
#include "platform/ui/text.h"
#include "platform/ui/tween_engine.h"

namespace pq {

void SandboxDemo::Bind(FieldReader& f) {
  f.Read("bar", bar);
  f.Read("barFrom", barFrom);
  f.Read("barTo", barTo);
  f.Read("barSeconds", barSeconds);
  f.Read("spinner", spinner);
  f.Read("figure", figure);
  f.Read("counter", counter);
  f.Read("dropButton", dropButton);
  f.Read("crate", crate);
  f.Read("dropAt", dropAt);
}

void SandboxDemo::Start() {
  // One full turn takes 1.5 seconds; linear easing keeps the speed even where one loop meets the
  // next.
  if (GameObject* s = spinner.Get()) Tweens().RotateBy(s, -360.0f, 1.5f).SetEase(Ease::Linear).SetLoops(-1);
  if (GameObject* f = figure.Get())
    if (auto* skeleton = f->GetComponent<SkeletonAnimation>()) skeleton->SetAnimation(0, "run", true);
  if (GameObject* b = dropButton.Get())
    if (auto* button = b->GetComponent<Button>()) {
      // The listener holds a handle instead of a raw pointer, so a press after the demo is gone
      // does nothing.
      Handle<SandboxDemo> self(this);
      button->onClick.AddListener([self] {
        if (SandboxDemo* demo = self.Get(); demo && demo->crate)
          Runtime::Current().Instantiate(demo->crate, Vec3(demo->dropAt), 15.0f);
      });
    }
  ShowCount();
}

void SandboxDemo::FixedUpdate() {
  GameObject* b = bar.Get();
  if (!b || barSeconds <= 0.0f) return;
  auto* body = b->GetComponent<Rigidbody2D>();
  if (!body) return;
  // The phase grows by 1 per crossing. With barSeconds 2, phase 0 is at barFrom, phase 1 at barTo
  // after 2 seconds, and phase 2 back at barFrom after 4.
  _phase += Runtime::Current().time.fixedDeltaTime / barSeconds;
  // Back and forth along the line, easing at both ends.
  float t = 0.5f - 0.5f * std::cos(_phase * 3.14159265f);
  body->MovePosition(barFrom + (barTo - barFrom) * t);
}

void SandboxDemo::CountEntry() {
  ++_entries;
  ShowCount();
}

void SandboxDemo::ShowCount() {
  if (GameObject* c = counter.Get())
    if (auto* text = c->GetComponent<Text>()) text->text = "Trigger: " + std::to_string(_entries);
}

void SandboxTrigger::Bind(FieldReader& f) { f.ReadComponent("demo", demo); }

void SandboxTrigger::OnTriggerEnter2D(Collider2D& /*other*/) {
  if (SandboxDemo* d = demo.Get()) d->CountEntry();
}

void RegisterSandboxContent(ComponentRegistry& registry) {
  registry.Register<SandboxDemo>("SandboxDemo");
  registry.Register<SandboxTrigger>("SandboxTrigger");
}

}  // namespace pq
