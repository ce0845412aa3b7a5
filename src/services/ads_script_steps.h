#pragma once

namespace pq {

class ScriptRunner;

/// Adds the script steps of advertisements, reminders and social start-up:
///
///     ads rewarded|interstitial ready|unavailable   the stand-in has one ready, or none
///     ads finish reward|close                       ends the advertisement on screen
///     expect-timescale VALUE
///     expect-banner shown|hidden
///     expect-notifications COUNT [first=YYYY-MM-DD HH:MM]   scheduled reminders, the
///                                                   earliest one due at that minute
///     social overlay shown|hidden                   the social SDK covers the game or not
void RegisterAdsScriptSteps(ScriptRunner& runner);

}  // namespace pq
