/*
 * Turns JSON configuration into catalogue and reward structs, and reports faulty content by file
 * and field. ReadConfigField takes a field that holds its settings inline or names a file, and
 * passes a named file on to ReadConfigFile. Either way the same callback gets a FieldReader, so
 * the struct readers need not know where their data came from.
 */
#include "core/catalogue_loader.h"

#include "core/enums.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"

namespace pq {

void ReadPackCatalogue(FieldReader& fields, PackCatalogue& out) {
  out = {};
  fields.Read("lstAccessoriesSpr", out.lstAccessoriesSpr);
  // The index counts from 0: a blank second name is reported as "entry 1 has no picture name".
  for (size_t i = 0; i < out.lstAccessoriesSpr.size(); ++i)
    if (out.lstAccessoriesSpr[i].empty())
      fields.Fail("lstAccessoriesSpr", "entry " + std::to_string(i) + " has no picture name");
}

void ReadPetCatalogue(FieldReader& fields, PetCatalogue& out) {
  // The list below is appended to, so without this reset a second read would add to the old pets.
  out = {};
  fields.ReadArray("lstPetData", [&](FieldReader& entry, size_t) {
    PetData pet;
    entry.ReadEnum("petMoveType", pet.petMoveType, PetMoveTypeNames());
    entry.Read("spr", pet.spr);
    if (pet.spr.empty()) entry.Fail("spr", "expected a picture name");
    out.lstPetData.push_back(std::move(pet));
  });
}

void ReadDiceBoardConfig(FieldReader& fields, DiceBoardConfig& out) {
  out = {};
  fields.Read("totalLoop", out.totalLoop);
  fields.ReadArray("lstBigRewardDiceData", [&](FieldReader& entry, size_t) {
    BigRewardDiceData big;
    entry.Read("loop", big.loop);
    entry.ReadEnum("rewardType", big.rewardType, RewardTypeNames());
    entry.Read("value", big.value);
    out.lstBigRewardDiceData.push_back(big);
  });
  fields.ReadArray("lstBoardDiceData", [&](FieldReader& entry, size_t) {
    BoardDiceData cell;
    entry.ReadEnum("rewardType", cell.rewardType, RewardTypeNames());
    entry.Read("value", cell.value);
    out.lstBoardDiceData.push_back(cell);
  });
}

void ReadItemSpinWheel(FieldReader& fields, ItemSpinWheel& out) {
  fields.Read("indexSpin", out.indexSpin);
  fields.ReadEnum("rewardType", out.rewardType, RewardTypeNames());
  fields.Read("percent", out.percent);
  fields.Read("reward", out.reward);
}

void ReadListDailyReward(FieldReader& fields, ListDailyReward& out) {
  fields.ReadEnum("rewardType", out.rewardType, RewardTypeNames());
  fields.Read("value", out.value);
}

void ReadConfigFile(Runtime& runtime, const std::string& relativePath,
                    const std::function<void(FieldReader&)>& read) {
  auto file = runtime.GetResources().Resolve(relativePath);
  if (!file) throw ContentError(relativePath, "", "not a path inside the assets folder");
  std::error_code ec;
  // With an error_code this does not throw: a missing file, a folder or a failed lookup all give
  // false.
  if (!std::filesystem::is_regular_file(*file, ec))
    throw ContentError(file->string(), "", "no such configuration file");
  nlohmann::json json = ContentLoader::ReadJsonFile(file->string());
  if (!json.is_object()) throw ContentError(file->string(), "", "expected an object");
  LoadContext context(runtime, file->string());
  FieldReader fields(json, "", context);
  read(fields);
  // Has to follow the callback, which must by then have read every key the file holds.
  fields.CheckAllRead();
}

bool ReadConfigField(FieldReader& fields, const std::string& key,
                     const std::function<void(FieldReader&)>& read) {
  // An absent key is no error: the callback does not run, and false tells the caller so.
  if (!fields.Has(key)) return false;
  const nlohmann::json& value = fields.Raw(key);
  if (value.is_string()) {
    // When a named file names another in turn, each level adds its own "named by" note, innermost
    // first, while file and path stay those of the fault.
    try {
      ReadConfigFile(fields.Context().runtime, value.get<std::string>(), read);
    } catch (const ContentError& e) {
      // The fault is in the configuration file; also say which field pointed there.
      throw ContentError(e.File(), e.JsonPath(),
                         e.Message() + " (named by " + fields.Context().file + " at " +
                             fields.Path() + "/" + key + ")");
    }
    return true;
  }
  if (value.is_object()) {
    fields.ReadObject(key, read);
    return true;
  }
  // Other kinds of value, such as a number or an array, are refused, not treated as absent.
  fields.Fail(key, "expected a configuration file path or an inline object");
}

}  // namespace pq
