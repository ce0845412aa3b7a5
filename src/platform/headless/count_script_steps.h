#pragma once

namespace pq {

class ScriptRunner;

/// Adds "expect-count NAME N" (N active nodes named NAME in the open scenes; copies of a
/// template carry its name, so this counts the cards a list shows), "mark-prefs" (remembers
/// every stored number) and "expect-pref-change KEY DELTA" (the stored number under KEY moved
/// by DELTA since the last mark-prefs, or since the run began). Part of the built-in steps.
void RegisterCountSteps(ScriptRunner& runner);

}  // namespace pq
