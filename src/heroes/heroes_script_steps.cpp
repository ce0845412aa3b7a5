#include "heroes/heroes_script_steps.h"

#include "core/common.h"
#include "heroes/game_manager.h"
#include "heroes/pin_long_new.h"
#include "platform/engine/runtime.h"
#include "platform/headless/driver.h"
#include "platform/headless/script.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/layer_mask.h"

#include <optional>
#include <string>

namespace pq {
namespace {

/// The middle of a pin's tap area in world units: the tap shape on layer "Drag" carried by
/// the object of the pin's name (the pin itself or a child of the same name).
std::optional<Vec2> TapPoint(Runtime& rt, const std::string& name, std::string& error) {
  PinLongNew* pin = nullptr;
  for (PinLongNew* candidate : rt.FindObjectsOfType<PinLongNew>())
    if (candidate->gameObject()->name == name) pin = candidate;
  if (!pin) {
    error = "no active pin named \"" + name + "\"";
    return std::nullopt;
  }
  int drag = LayerMask::NameToLayer("Drag");
  std::optional<Vec2> point;
  pin->gameObject()->Walk([&](GameObject& o) {
    if (point || o.name != name || o.layer != drag || !o.ActiveInHierarchy()) return;
    for (Collider2D* shape : o.GetComponents<Collider2D>()) {
      if (!shape->enabled()) continue;
      ShapeOutline outline = shape->Outline();
      if (outline.points.empty()) continue;
      Vec2 sum;
      for (Vec2 p : outline.points) sum += p;
      point = o.TransformPoint(sum / static_cast<float>(outline.points.size()));
      return;
    }
  });
  if (!point) error = "pin \"" + name + "\" has no tap area (a shape on layer \"Drag\")";
  return point;
}

}  // namespace

void RegisterHeroesScriptSteps(ScriptRunner& runner) {
  runner.RegisterStep("pull", "pull PIN_NAME", [](const StepArgs& args) -> StepAction {
    args.Expect(1);
    std::string name = args.Word(0);
    return [name](ScriptRunner& r) {
      std::string error;
      auto world = TapPoint(r.GetRuntime(), name, error);
      if (!world) return r.Fail(error);
      auto screen = r.Driver().WorldToScreen(*world, &error);
      if (!screen) return r.Fail(error);
      r.Driver().TapScreen(*screen);
    };
  });
  runner.RegisterStep(
      "expect-outcome", "expect-outcome win|lose|none [REASON]",
      [](const StepArgs& args) -> StepAction {
        args.Expect(1, 2);
        std::string outcome = args.Choice(0, {"win", "lose", "none"});
        std::optional<std::string> reason;
        if (args.Count() == 2) {
          if (outcome != "lose") args.Fail("only a loss has a reason");
          reason = args.Word(1);
        }
        return [outcome, reason](ScriptRunner& r) {
          GameManager* gm = GameManager::instance();
          if (!gm) return r.Fail("no Heroes level is being played");
          std::string seen = gm->isGameWin    ? (gm->isGameOver ? "won, then lost" : "won")
                             : gm->isGameOver ? "lost (" + Common::LoseReason() + ")"
                                              : "neither won nor lost";
          bool ok = outcome == "win" ? gm->isGameWin && !gm->isGameOver
                    : outcome == "lose"
                        ? gm->isGameOver && (!reason || *reason == Common::LoseReason())
                        : !gm->isGameWin && !gm->isGameOver;
          if (!ok) r.Fail("the level is " + seen);
        };
      });
}

}  // namespace pq
