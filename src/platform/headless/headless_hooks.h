#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/sdk/service_log.h"

namespace pq {

class Clock;
class Runtime;

/// What the headless driver and its scripts read from the parts of the engine beyond its core:
/// the clock, the analytics log, the sound cues, the camera. A hook left empty means this build
/// has no such part; a step or option that needs it says so instead of guessing. Tests replace
/// any hook with their own (a clock they hold, a list of events they fill).
struct HeadlessHooks {
  /// The runtime's local clock, or null when there is none.
  std::function<Clock*()> clock;
  /// Every analytics event in the log, oldest first.
  std::function<std::vector<EventRecord>()> events;
  /// The names of the sound cues played (and music tracks started) so far, oldest first.
  std::function<std::vector<std::string>()> cues;
  /// A world point (units) to screen pixels (origin top left) through the main camera; empty
  /// when there is no camera to look through.
  std::function<std::optional<Vec2>(Vec2 world)> worldToScreen;
  /// The screen point at the centre of the active node `name` (or path of names,
  /// "Panel/PlayBtn"): the centre of an interface node's rectangle, or of a world object's
  /// pictures. Empty when there is no such node or nothing to see it through.
  std::function<std::optional<Vec2>(const std::string& name)> nodeScreenCentre;
};

/// The hooks wired to what the engine layer has: the runtime's local clock, the main camera for
/// world points and nodes, the audio player's record of cues and music. The analytics log
/// belongs to the game's services; the program that assembles the game adds it.
HeadlessHooks DefaultHeadlessHooks(Runtime& runtime);

}  // namespace pq
