#pragma once

#include "platform/engine/math.h"

#include <cstddef>
#include <vector>

namespace pq {

class ScriptRunner;
class StepArgs;

/// Reads the words from `first` on as pairs of world coordinates ("X1 Y1 X2 Y2 ..."); at
/// least `minPoints` pairs. Throws `ScriptError` for an odd count or a bad number.
std::vector<Vec2> WorldPathArgs(const StepArgs& args, size_t first, size_t minPoints);

/// A finger drawn through world points: press at `press`, move through `path` one point a
/// frame, release in the frame after the last. Fails the step when there is no camera.
void DragThroughWorld(ScriptRunner& runner, Vec2 press, const std::vector<Vec2>& path);

/// The step `drag X1 Y1 X2 Y2 ...`: press at the first world point, move through the others
/// one a frame, release.
void RegisterDragStep(ScriptRunner& runner);

}  // namespace pq
