/*
 * Converts the league between its records and JSON text. Reading works player by player:
 * ReadPlayer checks one entry with the help of ReadIntMember, and ParseLeagueList keeps the good
 * ones in their saved order. Faults are gathered as text and nothing is thrown for malformed JSON.
 */
#include "core/encodings/league_list_codec.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace pq {

namespace {

// Reads an int member; false when present with another type or out of int range.
bool ReadIntMember(const nlohmann::json& object, const char* key, int& out) {
  auto it = object.find(key);
  // A missing member counts as success and leaves `out` alone, which is how the default of
  // UserData survives.
  if (it == object.end()) return true;
  if (!it->is_number_integer()) return false;
  // The parser stores non-negative integers as unsigned, so they are compared as unsigned before
  // narrowing: 3000000000 is refused, not wrapped. A number written as 3.0 is a float and was
  // refused above.
  if (it->is_number_unsigned()) {
    auto v = it->get<unsigned long long>();
    if (v > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(v);
    return true;
  }
  auto v = it->get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

bool ReadPlayer(const nlohmann::json& entry, UserData& out) {
  if (!entry.is_object()) return false;
  // Filled locally and moved out only at the end, so a fault in a later member leaves `out`
  // untouched.
  UserData user;
  if (auto it = entry.find("name"); it != entry.end()) {
    if (!it->is_string()) return false;
    user.name = it->get<std::string>();
  }
  if (!ReadIntMember(entry, "avatar", user.avatar)) return false;
  if (!ReadIntMember(entry, "leagueScore", user.leagueScore)) return false;
  if (!ReadIntMember(entry, "curReward", user.curReward)) return false;
  out = std::move(user);
  return true;
}

}  // namespace

std::string FormatLeagueList(const ListUserData& list) {
  // ordered_json keeps insertion order; the plain json type would sort the members by name and put
  // "avatar" first.
  nlohmann::ordered_json players = nlohmann::ordered_json::array();
  for (const UserData& user : list.lstUserData) {
    nlohmann::ordered_json player;
    player["name"] = user.name;
    player["avatar"] = user.avatar;
    player["leagueScore"] = user.leagueScore;
    player["curReward"] = user.curReward;
    players.push_back(std::move(player));
  }
  nlohmann::ordered_json root;
  root["lstUserData"] = std::move(players);
  return root.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
}

ListUserData ParseLeagueList(std::string_view text, std::string* fault) {
  ListUserData out;
  std::string problem;
  if (!text.empty()) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
      problem = "not JSON";
    } else if (!root.is_object() || !root.contains("lstUserData") ||
               !root["lstUserData"].is_array()) {
      problem = "no \"lstUserData\" array";
    } else {
      const nlohmann::json& players = root["lstUserData"];
      std::string skipped;
      for (size_t i = 0; i < players.size(); ++i) {
        UserData user;
        if (ReadPlayer(players[i], user)) {
          out.lstUserData.push_back(std::move(user));
        } else {
          if (!skipped.empty()) skipped += ", ";
          // This is the position in the saved array, not in the result: if the second of three
          // players is bad, the fault names 1.
          skipped += std::to_string(i);
        }
      }
      if (!skipped.empty()) problem = "skipped players at " + skipped;
    }
  }
  if (fault) *fault = problem;
  return out;
}

}  // namespace pq
