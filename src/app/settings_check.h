#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pq {

/// Faults in the values of the settings the game reads ("/ads/fill: expected \"always\",
/// \"never\" or a probability from 0 to 1, got true"), one a line with its JSON path. A setting
/// of the wrong type would otherwise be passed over in silence for its built-in default. Keys
/// the game does not know are left alone.
std::vector<std::string> CheckSettingValues(const nlohmann::json& settings);

}  // namespace pq
