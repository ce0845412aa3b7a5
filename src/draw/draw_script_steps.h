#pragma once

#include "platform/engine/math.h"

#include <optional>
#include <string>

namespace pq {

class Runtime;
class ScriptRunner;

/// Where a finger presses to start a line from the astronaut named `name`: the centre of its
/// touch area. Empty with `error` filled when no such active astronaut exists.
std::optional<Vec2> AstronautPressPoint(Runtime& runtime, const std::string& name,
                                        std::string& error);

/// Where a finger taps to cut the rope named `name`: the centre of its shape.
std::optional<Vec2> RopeTapPoint(Runtime& runtime, const std::string& name, std::string& error);

/// The Draw steps of headless scripts:
///   draw ASTRONAUT X1 Y1 X2 Y2 ...   presses on the astronaut, moves through the world points
///                                    one a frame, releases
///   cut ROPE                         taps the rope of that name
/// and makes `expect-outcome` understand Draw levels: win (every alien dead), lose (the last
/// attempt ended with aliens alive) or none. Call after the Heroes steps, whose
/// `expect-outcome` it extends.
void RegisterDrawScriptSteps(ScriptRunner& runner);

}  // namespace pq
