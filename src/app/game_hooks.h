#pragma once

#include "platform/headless/headless_hooks.h"

namespace pq {

class Runtime;

/// The headless hooks of the whole game: the engine layer's (clock, camera, nodes, cues) plus
/// the analytics log where this build has it.
HeadlessHooks GameHeadlessHooks(Runtime& runtime);

}  // namespace pq
