/*
 * Turns enum values into their name text and lists those names in int order. Each table holds an
 * enum's names at the position of their int value, and the public functions pass their table to
 * NameAt or AllNames, so the range check and the copying are written once.
 */
#include "core/enums.h"

#include <array>

namespace pq {

namespace {

template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int value) {
  // N comes from the table, so the limit follows its length: for three names, 0 to 2 pass, while
  // -1 and 3 give an empty view.
  if (value < 0 || value >= static_cast<int>(N)) return {};
  return names[static_cast<size_t>(value)];
}

template <size_t N>
std::vector<std::string> AllNames(const std::array<std::string_view, N>& names) {
  return {names.begin(), names.end()};
}

// Position is the enum's int value, so inserting or reordering names here without the enum shifts
// the results.
constexpr std::array<std::string_view, 3> kGameTypeNames{"None", "Heroes", "Draw"};
constexpr std::array<std::string_view, 2> kPetMoveTypeNames{"Run", "Fly"};
constexpr std::array<std::string_view, 6> kColorTypeNames{"None",   "Blue",   "Green",
                                                          "Red",    "Yellow", "White"};
constexpr std::array<std::string_view, 4> kRewardTypeNames{"Hammer", "Coin", "Pack", "Dice"};

}  // namespace

std::string_view GameTypeName(GameType type) {
  return NameAt(kGameTypeNames, static_cast<int>(type));
}
std::string_view PetMoveTypeName(PetMoveType type) {
  return NameAt(kPetMoveTypeNames, static_cast<int>(type));
}
std::string_view ColorTypeName(ColorType type) {
  return NameAt(kColorTypeNames, static_cast<int>(type));
}
std::string_view RewardTypeName(RewardType type) {
  return NameAt(kRewardTypeNames, static_cast<int>(type));
}

std::vector<std::string> GameTypeNames() { return AllNames(kGameTypeNames); }
std::vector<std::string> PetMoveTypeNames() { return AllNames(kPetMoveTypeNames); }
std::vector<std::string> ColorTypeNames() { return AllNames(kColorTypeNames); }
std::vector<std::string> RewardTypeNames() { return AllNames(kRewardTypeNames); }

}  // namespace pq
