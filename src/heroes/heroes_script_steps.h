#pragma once

namespace pq {

class ScriptRunner;

/// The Heroes steps of headless scripts:
///   pull PIN_NAME                       taps the tap area of the pin of that name
///   expect-outcome win|lose|none [REASON]  the level is won, lost (for that lose reason), or
///                                        neither yet
void RegisterHeroesScriptSteps(ScriptRunner& runner);

}  // namespace pq
