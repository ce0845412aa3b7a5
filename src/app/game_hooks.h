#pragma once

#include "platform/headless/headless_hooks.h"

namespace pq {

class Runtime;

/// The headless hooks of the whole game: the engine layer's (camera, nodes) plus the game's
/// local clock, and the analytics log and cue recording where this build has them.
HeadlessHooks GameHeadlessHooks(Runtime& runtime);

}  // namespace pq
