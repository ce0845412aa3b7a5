/*
 * Adds the script steps that play and check Draw levels: "draw", "cut" and "expect-outcome". Each
 * step works in two stages: its reader checks the words and returns an action, and the action
 * looks up the level's objects when it runs. Drawing and cutting find an object by name, take the
 * centre of its collider and send pointer input there, so they go through the same input as a
 * player.
 */
#include "draw/draw_script_steps.h"

#include "draw/astronaut.h"
#include "draw/game_draw_master.h"
#include "draw/rope.h"
#include "platform/engine/runtime.h"
#include "platform/headless/drag_step.h"
#include "platform/headless/driver.h"
#include "platform/headless/script.h"
#include "platform/physics/collider_2d.h"

#include <vector>

namespace pq {
namespace {

/// The centre of the first shape on `object`, in the world.
std::optional<Vec2> ShapeCentre(const GameObject& object) {
  // Gives nothing without a collider, which the callers report as an error of their own.
  Collider2D* shape = object.GetComponent<Collider2D>();
  if (!shape) return std::nullopt;
  ShapeOutline outline = shape->Outline();
  // An outline without corner points falls back to the object's position.
  if (outline.points.empty()) return object.Position().xy();
  Vec2 sum;
  for (Vec2 p : outline.points) sum += p;
  // The mean of the corners is taken in the object's own space and then carried to the world:
  // corners (0,0), (2,0), (2,2), (0,2) give (1,1).
  return object.TransformPoint(sum / static_cast<float>(outline.points.size()));
}

}  // namespace

std::optional<Vec2> AstronautPressPoint(Runtime& rt, const std::string& name, std::string& error) {
  for (Astronaut* a : rt.FindObjectsOfType<Astronaut>()) {
    GameObject* o = a->gameObject();
    // Objects already on their way out are passed over, so a living one of the same name can still
    // be found. The first living match decides, even if it has no touch area.
    if (o->name != name || o->IsBeingDestroyed()) continue;
    if (auto p = ShapeCentre(*o)) return p;
    error = "astronaut \"" + name + "\" has no touch area";
    return std::nullopt;
  }
  error = "no active astronaut named \"" + name + "\"";
  return std::nullopt;
}

// The same search as for astronauts, over ropes; `error` is written only when nothing is returned.
std::optional<Vec2> RopeTapPoint(Runtime& rt, const std::string& name, std::string& error) {
  for (Rope* rope : rt.FindObjectsOfType<Rope>()) {
    GameObject* o = rope->gameObject();
    if (o->name != name || o->IsBeingDestroyed()) continue;
    if (auto p = ShapeCentre(*o)) return p;
    error = "rope \"" + name + "\" has no shape";
    return std::nullopt;
  }
  error = "no active rope named \"" + name + "\"";
  return std::nullopt;
}

void RegisterDrawScriptSteps(ScriptRunner& runner) {
  runner.RegisterStep("draw", "draw ASTRONAUT X1 Y1 X2 Y2 ...",
                      [](const StepArgs& args) -> StepAction {
                        if (args.Count() < 1)
                          args.Fail("expected the astronaut's name and the points of the line");
                        std::string name = args.Word(0);
                        std::vector<Vec2> points = WorldPathArgs(args, 1, 1);
                        // Name and points are captured by value because the action outlives the
                        // reader's arguments.
                        return [name, points](ScriptRunner& r) {
                          std::string error;
                          auto press = AstronautPressPoint(r.GetRuntime(), name, error);
                          if (!press) return r.Fail(error);
                          DragThroughWorld(r, *press, points);
                        };
                      });
  runner.RegisterStep("cut", "cut ROPE", [](const StepArgs& args) -> StepAction {
    args.Expect(1);
    std::string name = args.Word(0);
    return [name](ScriptRunner& r) {
      std::string error;
      auto world = RopeTapPoint(r.GetRuntime(), name, error);
      if (!world) return r.Fail(error);
      // The tap wants a screen position, and the conversion can fail with its own message.
      auto screen = r.Driver().WorldToScreen(*world, &error);
      if (!screen) return r.Fail(error);
      r.Driver().TapScreen(*screen);
    };
  });

  // Has to be fetched before the registration below takes the same name. It also means the Heroes
  // step must be registered earlier; otherwise there is nothing to fall back on.
  StepReader heroes = runner.ReaderOf("expect-outcome");
  runner.RegisterStep(
      "expect-outcome", "expect-outcome win|lose|none [REASON]",
      [heroes](const StepArgs& args) -> StepAction {
        // The words are checked as the Heroes step checks them, so a script reads the same
        // whichever mode it plays.
        StepAction heroesAction = heroes ? heroes(args) : StepAction{};
        args.Expect(1, 2);
        std::string outcome = args.Choice(0, {"win", "lose", "none"});
        const bool hasReason = args.Count() == 2;
        return [heroesAction, outcome, hasReason](ScriptRunner& r) {
          GameDrawMaster* master = GameDrawMaster::Instance();
          // Whether a GameDrawMaster exists tells the modes apart at run time. Without one the
          // Heroes action handles the check, or the step fails if there is none.
          if (!master) {
            if (heroesAction) return heroesAction(r);
            return r.Fail("no level is being played");
          }
          // In a Draw level a reason is refused whatever the outcome asked for, "win" included.
          if (hasReason) return r.Fail("a Draw attempt is lost without a reason");
          const bool won = master->_isGameWin;
          // A win takes precedence, so `won` and `failed` are never both true.
          const bool failed = !won && master->IsAttemptFailed();
          std::string seen = won      ? "won"
                             : failed ? "lost (the aliens laughed)"
                                      : "neither won nor lost";
          // "none" passes only when the level is neither won nor failed.
          bool ok = outcome == "win" ? won : outcome == "lose" ? failed : !won && !failed;
          if (!ok) r.Fail("the level is " + seen);
        };
      });
}

}  // namespace pq
