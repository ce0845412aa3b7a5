#pragma once

namespace pq {

class ScriptRunner;

/// Adds "expect-text NODE TEXT" (the first text on the active node or under it reads TEXT) and
/// "expect-enabled NODE true|false" (the button on the active node can or cannot be pressed).
/// Part of the built-in steps.
void RegisterUiCheckSteps(ScriptRunner& runner);

}  // namespace pq
