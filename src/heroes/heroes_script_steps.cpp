/*
 * Adds two steps to the headless script runner: one plays a pin as a player would, the other
 * checks how the level stands. Each step has two phases: the outer function checks and reads the
 * arguments and returns an action, and that action does the work against the runner it is given.
 * Problems met in the action are reported through the runner's Fail.
 */
#include "heroes/heroes_script_steps.h"

#include "core/common.h"
#include "heroes/game_manager.h"
#include "heroes/pin_long_new.h"
#include "heroes/pin_tap_point.h"
#include "platform/engine/runtime.h"
#include "platform/headless/driver.h"
#include "platform/headless/script.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/layer_mask.h"

#include <optional>
#include <string>

namespace pq {
namespace {

/// Where a player taps the pin of that name: a point of its tap area no other pin covers.
std::optional<Vec2> TapPoint(Runtime& rt, const std::string& name, std::string& error) {
  // The first pin found with the name decides; each empty result leaves its reason in `error`.
  for (PinLongNew* pin : rt.FindObjectsOfType<PinLongNew>())
    if (pin->gameObject()->name == name) {
      std::optional<Vec2> point = PinTapPoint(*pin);
      if (!point) error = "pin \"" + name + "\" has no tap area (a shape on layer \"Drag\")";
      return point;
    }
  error = "no active pin named \"" + name + "\"";
  return std::nullopt;
}

}  // namespace

void RegisterHeroesScriptSteps(ScriptRunner& runner) {
  runner.RegisterStep("pull", "pull PIN_NAME", [](const StepArgs& args) -> StepAction {
    args.Expect(1);
    std::string name = args.Word(0);
    // The name is captured by value because the action outlives the arguments it was read from.
    return [name](ScriptRunner& r) {
      std::string error;
      auto world = TapPoint(r.GetRuntime(), name, error);
      if (!world) return r.Fail(error);
      // The world point goes through the driver's camera conversion, so the pull arrives as a
      // screen tap and not as a direct call on the pin.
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
          // Both flags can be set, so the message tells "won, then lost" apart from a plain win.
          std::string seen = gm->isGameWin    ? (gm->isGameOver ? "won, then lost" : "won")
                             : gm->isGameOver ? "lost (" + Common::LoseReason() + ")"
                                              : "neither won nor lost";
          // A win counts only while no loss has followed it. "lose" without a reason accepts any
          // loss; with one, the text must equal the recorded reason exactly. "none" needs both
          // flags clear.
          bool ok = outcome == "win" ? gm->isGameWin && !gm->isGameOver
                    : outcome == "lose"
                        ? gm->isGameOver && (!reason || *reason == Common::LoseReason())
                        : !gm->isGameWin && !gm->isGameOver;
          if (!ok) r.Fail("the level is " + seen);
        };
      });
}

}  // namespace pq
