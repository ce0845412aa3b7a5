#pragma once

#include <string>
#include <string_view>

#include "core/player_data_records.h"

namespace pq {

// The saved league ("ListUserLeague"): a JSON object with one member "lstUserData", an array
// of players whose members come in the order "name", "avatar", "leagueScore", "curReward",
// written without whitespace:
//   {"lstUserData":[{"name":"You","avatar":3,"leagueScore":0,"curReward":1}]}

/// The saved text of the league. Text outside plain ASCII is written as \u escapes, so the
/// saved value stays ASCII; invalid UTF-8 in a name is replaced, never thrown.
std::string FormatLeagueList(const ListUserData& list);

/// Reads saved league text. "" gives an empty league. Text that is not JSON, or has no
/// "lstUserData" array, gives an empty league; a player that is not an object, or has a member
/// of the wrong type ("avatar":"3"), is skipped; a missing member keeps its default; unknown
/// members are ignored. `fault`, when given, describes what was dropped, or is cleared.
ListUserData ParseLeagueList(std::string_view text, std::string* fault = nullptr);

}  // namespace pq
