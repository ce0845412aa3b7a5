/*
 * Builds the level to play when the manager awakes and answers what kind of goal a level has.
 * LoadLevel takes the current level number, fills the list of level types, copies either the
 * override file's level or the shipped template for that number, and then shows the matching
 * background. Type questions about the current level go to the built copy first and to the list
 * otherwise. CleanLevel removes the copy and empties the pool.
 */
#include "heroes/level_manager.h"

#include "core/common.h"
#include "core/level_keys.h"
#include "core/singleton.h"
#include "heroes/level.h"
#include "heroes/level_control.h"
#include "heroes/level_file.h"
#include "heroes/level_pool.h"
#include "platform/engine/content.h"
#include "platform/engine/resources.h"
#include "platform/engine/runtime.h"

namespace pq {
namespace {

constexpr const char* kLevelListHeroes = "ListLevelHeroes";
/// Levels per background band.
constexpr int kBandLength = 25;
// Three bands of 25 levels cover levels 1 to 75.
constexpr int kBandCount = 3;

using LEVEL_TYPE = LevelManager::LEVEL_TYPE;

// A name's position is cast straight to LEVEL_TYPE, so the order here must stay that of the enum.
const std::vector<std::string> kLevelTypeNames = {"COIN", "BIG_COIN", "GOBLIN", "PRINCESS"};

/// The level type a template records on its root's "Level" component, read from its JSON
/// without building it. False with `error` (file and JSON path) when it records none.
bool TemplateLevelType(const Prefab& prefab, LEVEL_TYPE& out, std::string& error) {
  const nlohmann::json& root = prefab.Json();
  const auto& names = LevelManager::LevelTypeNames();
  if (root.contains("components") && root["components"].is_array()) {
    const nlohmann::json& list = root["components"];
    for (size_t i = 0; i < list.size(); ++i) {
      const nlohmann::json& c = list[i];
      // The first "Level" component decides; whatever follows it is not looked at.
      if (!c.is_object() || c.value("type", std::string()) != "Level") continue;
      std::string path = "/components/" + std::to_string(i) + "/levelType";
      if (!c.contains("levelType")) {
        error = prefab.File() + ": " + path + ": missing";
        return false;
      }
      const nlohmann::json& v = c["levelType"];
      // The type may be given as a number from 0 to 3 or as a name: 2 and "GOBLIN" mean the same.
      if (v.is_number_integer() && v.get<int>() >= 0 &&
          v.get<int>() < static_cast<int>(names.size())) {
        out = static_cast<LEVEL_TYPE>(v.get<int>());
        return true;
      }
      if (v.is_string())
        for (size_t n = 0; n < names.size(); ++n)
          if (names[n] == v.get<std::string>()) {
            out = static_cast<LEVEL_TYPE>(n);
            return true;
          }
      error = prefab.File() + ": " + path + ": not a level type (COIN, BIG_COIN, GOBLIN, PRINCESS)";
      return false;
    }
  }
  error = prefab.File() + ": /components: the root has no \"Level\" component";
  return false;
}

}  // namespace

const std::vector<std::string>& LevelManager::LevelTypeNames() { return kLevelTypeNames; }

LevelManager* LevelManager::_instance() { return SingletonInstance<LevelManager>(); }

void LevelManager::Bind(FieldReader& fields) {
  fields.Read("bg1", bg1);
  fields.Read("bg2", bg2);
  fields.Read("bg3", bg3);
  if (fields.Has("levelTypeLst")) {
    const nlohmann::json& list = fields.Raw("levelTypeLst");
    if (!list.is_array()) fields.Fail("levelTypeLst", "expected an array of level types");
    const auto& names = LevelTypeNames();
    // Content that has the field replaces the whole list; without the field the list stays as it
    // is and FillLevelTypes can derive it from the templates.
    levelTypeLst.clear();
    for (size_t i = 0; i < list.size(); ++i) {
      const nlohmann::json& v = list[i];
      bool found = false;
      for (size_t n = 0; n < names.size() && !found; ++n)
        if ((v.is_string() && v.get<std::string>() == names[n]) ||
            (v.is_number_integer() && v.get<int>() == static_cast<int>(n))) {
          levelTypeLst.push_back(static_cast<LEVEL_TYPE>(n));
          found = true;
        }
      if (!found)
        fields.Fail("levelTypeLst/" + std::to_string(i),
                    "not a level type (COIN, BIG_COIN, GOBLIN, PRINCESS)");
    }
  }
}

void LevelManager::Awake() {
  // Remembered before loading, so code that runs while the level is being built can already reach
  // the manager through _instance().
  RememberInstance(this);
  LoadLevel();
}

// Levels past the end start over: with 30 templates, level 30 gives index 29 and level 31 gives 0.
// Numbers below 1 count as level 1, and -1 is returned only for an empty list.
int LevelManager::TemplateIndexFor(int level, int count) {
  if (count <= 0) return -1;
  int n = level < 1 ? 1 : level;
  return (n - 1) % count;
}

LEVEL_TYPE LevelManager::LevelTypeOf(int level) const {
  // The level in play may come from an override file, so its own record goes before the list entry
  // for its number.
  if (level == currentLevel) return CurrentLevelType();
  int index = TemplateIndexFor(level, static_cast<int>(levelTypeLst.size()));
  return index < 0 ? LEVEL_TYPE::COIN : levelTypeLst[index];
}

LEVEL_TYPE LevelManager::CurrentLevelType() const {
  if (GameObject* level = currentLevelObj.Get())
    if (Level* info = level->GetComponent<Level>()) return info->levelType;
  int index = TemplateIndexFor(currentLevel, static_cast<int>(levelTypeLst.size()));
  return index < 0 ? LEVEL_TYPE::COIN : levelTypeLst[index];
}

void LevelManager::FillLevelTypes(const std::vector<const Prefab*>& templates) {
  Runtime& rt = Runtime::Current();
  // A list given by content is kept even when its length differs from the number of templates; the
  // mismatch is only logged.
  if (!levelTypeLst.empty()) {
    if (levelTypeLst.size() != templates.size())
      rt.log.Error("LevelManager: levelTypeLst has " + std::to_string(levelTypeLst.size()) +
                   " entries for " + std::to_string(templates.size()) + " level templates");
    return;
  }
  for (const Prefab* prefab : templates) {
    LEVEL_TYPE type = LEVEL_TYPE::COIN;
    std::string error;
    if (prefab && !TemplateLevelType(*prefab, type, error)) rt.log.Error(error);
    // One entry is added per template, COIN when no type could be read, so that positions in both
    // lists keep matching.
    levelTypeLst.push_back(type);
  }
}

void LevelManager::LoadLevel() {
  Runtime& rt = Runtime::Current();
  currentLevel = LevelKeys::CurrentLevel(Common::TypeGame());

  LevelControl* control = nullptr;
  if (GameObject* list = rt.Find(kLevelListHeroes)) control = list->GetComponent<LevelControl>();
  std::vector<const Prefab*> templates;
  if (control) templates = control->lstGameLevel;
  // Filled before the copy is made, because CurrentLevelType answers from this list until
  // currentLevelObj is set.
  FillLevelTypes(templates);

  GameObject* copy = nullptr;
  const LevelFile& file = LevelFile::Of(rt);
  // An override file takes the place of the shipped list entirely: when it fails, no shipped
  // template is tried and currentLevelObj stays empty.
  if (!file.path.empty()) {
    try {
      nlohmann::json node = ContentLoader::ReadJsonFile(file.path.string());
      copy = rt.InstantiateJson(node, file.path.string());
    } catch (const ContentError& e) {
      // A content error is logged here and leaves `copy` null, so the check below records the
      // fault for whoever asked for the file.
      rt.log.Error(std::string("level file not played: ") + e.what());
    }
    if (!copy) LevelFile::Of(rt).buildFault = "level file " + file.path.string() + " (see the log)";
  } else if (templates.empty()) {
    rt.log.Error(control ? "LevelManager: \"ListLevelHeroes\" lists no level template"
                         : "LevelManager: no \"ListLevelHeroes\" with a LevelControl in the scene");
  } else {
    // The list is not empty in this branch, so the index is valid. The fault message counts from
    // 1, unlike the index.
    int index = TemplateIndexFor(currentLevel, static_cast<int>(templates.size()));
    copy = rt.Instantiate(templates[index]);
    if (!copy) {
      std::string fault = "level template " + std::to_string(index + 1) + " could not be built";
      rt.log.Error("LevelManager: " + fault);
      LevelFile::Of(rt).buildFault = fault;
    }
  }
  currentLevelObj = Handle<GameObject>(copy);
  ShowBand();
}

void LevelManager::ShowBand() {
  // Outside levels 1 to 75 the backgrounds keep the state they had.
  if (currentLevel < 1 || currentLevel > kBandLength * kBandCount) return;
  // Level 25 is still band 0, level 26 is band 1 and level 75 is band 2.
  int band = (currentLevel - 1) / kBandLength;
  const Handle<GameObject>* bands[kBandCount] = {&bg1, &bg2, &bg3};
  for (int i = 0; i < kBandCount; ++i)
    if (GameObject* bg = bands[i]->Get()) bg->SetActive(i == band);
}

void LevelManager::CleanLevel() {
  if (GameObject* level = currentLevelObj.Get()) Destroy(level);
  // With the handle emptied at once, CurrentLevelType falls back to the list instead of reading
  // the level being destroyed.
  currentLevelObj.Reset();
  if (LevelPool* pool = LevelPool::_instance()) pool->CleanAlllObjects();
}

}  // namespace pq
