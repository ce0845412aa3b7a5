#pragma once

#include <functional>
#include <string>

#include "core/player_data_records.h"

namespace pq {

class FieldReader;
class Runtime;

// Readers of the configuration records from authored JSON. Every fault (wrong type, unknown
// member, unknown enum name, empty picture name) throws a ContentError naming the file and the
// JSON path. Enum members take the value name ("Fly", "Coin") or its int.

/// {"lstAccessoriesSpr": ["pack_0", "pack_1", ...]}
void ReadPackCatalogue(FieldReader& fields, PackCatalogue& out);
/// {"lstPetData": [{"petMoveType": "Run", "spr": "pet_0"}, ...]}
void ReadPetCatalogue(FieldReader& fields, PetCatalogue& out);
/// {"totalLoop": 5, "lstBigRewardDiceData": [{"loop", "rewardType", "value"}...],
///  "lstBoardDiceData": [{"rewardType", "value"}...]}
void ReadDiceBoardConfig(FieldReader& fields, DiceBoardConfig& out);
/// {"indexSpin", "rewardType", "percent", "reward"}
void ReadItemSpinWheel(FieldReader& fields, ItemSpinWheel& out);
/// {"rewardType", "value"}
void ReadListDailyReward(FieldReader& fields, ListDailyReward& out);

/// Reads a configuration file below the assets folder ("config/packs.json") with `read`, then
/// reports members nobody read. Throws ContentError naming the file (a missing or unsafe path
/// included).
void ReadConfigFile(Runtime& runtime, const std::string& relativePath,
                    const std::function<void(FieldReader&)>& read);

/// A component field that holds a configuration either as a file path below the assets folder
/// ("config/packs.json") or inline as an object. Returns false when the field is absent (the
/// caller keeps its default). Throws ContentError on a fault in either form.
bool ReadConfigField(FieldReader& fields, const std::string& key,
                     const std::function<void(FieldReader&)>& read);

}  // namespace pq
