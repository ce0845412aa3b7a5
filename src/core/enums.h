#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pq {

// The game's enums. Each is stored and compared as its int value; where a preference key is
// built from an enum, the value's name text is appended (see cons_string.h).

/// The mode being played. The name text ("Heroes", "Draw") is part of the level keys, so it
/// must never be renamed.
enum class GameType { None = 0, Heroes = 1, Draw = 2 };

/// How a pet follows its owner: walking beside the feet or flying beside the head.
enum class PetMoveType { Run = 0, Fly = 1 };

/// Line, bullet and alien colours of Draw mode.
enum class ColorType { None = 0, Blue = 1, Green = 2, Red = 3, Yellow = 4, White = 5 };

/// What a reward pays.
enum class RewardType { Hammer = 0, Coin = 1, Pack = 2, Dice = 3 };

/// "None", "Heroes" or "Draw"; "" for a value outside the enum.
std::string_view GameTypeName(GameType type);
/// "Run" or "Fly"; "" for a value outside the enum.
std::string_view PetMoveTypeName(PetMoveType type);
/// "None", "Blue", "Green", "Red", "Yellow" or "White"; "" for a value outside the enum.
std::string_view ColorTypeName(ColorType type);
/// "Hammer", "Coin", "Pack" or "Dice"; "" for a value outside the enum.
std::string_view RewardTypeName(RewardType type);

/// The value names in int order, for content fields read with `FieldReader::ReadEnum`.
std::vector<std::string> GameTypeNames();
std::vector<std::string> PetMoveTypeNames();
std::vector<std::string> ColorTypeNames();
std::vector<std::string> RewardTypeNames();

}  // namespace pq
