/*
 * Turns pairs of world coordinates into a finger stroke played by the driver. The words are
 * checked and paired while the script is read, and the points are converted to screen pixels when
 * the step runs. A path of n points takes n + 2 frames: the press, the moves and the release.
 */
#include "platform/headless/drag_step.h"

#include "platform/headless/driver.h"
#include "platform/headless/script.h"

#include <optional>
#include <string>

namespace pq {

std::vector<Vec2> WorldPathArgs(const StepArgs& args, size_t first, size_t minPoints) {
  // Guards the unsigned subtraction, which would wrap to a huge count if there were fewer words
  // than `first`.
  const size_t words = args.Count() > first ? args.Count() - first : 0;
  if (words % 2 != 0) args.Fail("expected pairs of numbers X Y, got an odd count");
  if (words / 2 < minPoints)
    args.Fail("expected at least " + std::to_string(minPoints) + " points X Y");
  std::vector<Vec2> points;
  for (size_t i = first; i < first + words; i += 2)
    points.push_back({static_cast<float>(args.Number(i)), static_cast<float>(args.Number(i + 1))});
  return points;
}

void DragThroughWorld(ScriptRunner& runner, Vec2 press, const std::vector<Vec2>& path) {
  HeadlessDriver& driver = runner.Driver();
  std::string error;
  // Every point is converted before the finger goes down, so a missing camera presses nothing.
  std::vector<Vec2> screens;
  // All conversions happen before the first frame, so a camera that moves during the drag does not
  // bend the path.
  for (Vec2 world : path) {
    std::optional<Vec2> s = driver.WorldToScreen(world, &error);
    if (!s) return runner.Fail(error);
    screens.push_back(*s);
  }
  std::optional<Vec2> start = driver.WorldToScreen(press, &error);
  if (!start) return runner.Fail(error);
  driver.PressScreen(*start);
  for (Vec2 s : screens) driver.MoveScreen(s);
  driver.Release();
}

void RegisterDragStep(ScriptRunner& runner) {
  runner.RegisterStep("drag", "drag X1 Y1 X2 Y2 ...", [](const StepArgs& args) -> StepAction {
    std::vector<Vec2> points = WorldPathArgs(args, 0, 2);
    return [points](ScriptRunner& r) {
      // Reading demanded two points, so front() exists and the path holds at least one move.
      DragThroughWorld(r, points.front(), std::vector<Vec2>(points.begin() + 1, points.end()));
    };
  });
}

}  // namespace pq
