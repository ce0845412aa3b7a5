/*
 * Chooses the source of the Draw level once, then builds a copy of it at the start and at each
 * reset request. Start settles on either a level file or a list template, and BuildLevel copies
 * whichever was kept. After a reset the referee must recount, because its alien handles belong to
 * the copy just discarded.
 */
#include "draw/level_draw_manager.h"

#include "core/cons_string.h"
#include "core/level_keys.h"
#include "draw/game_draw_master.h"
#include "heroes/level_control.h"
#include "heroes/level_file.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"

#include <string>

namespace pq {

void LevelDrawManager::Bind(FieldReader& fields) { fields.Read("levelList", _levelList); }

// With 10 templates, level 3 gives index 2, level 15 gives 9, and level 0 or below gives 0.
int LevelDrawManager::TemplateIndexFor(int level, int count) {
  if (count <= 0) return -1;
  if (level < 1) return 0;
  return level > count ? count - 1 : level - 1;
}

int LevelDrawManager::LevelCount() const {
  GameObject* list = _levelList.Get();
  LevelControl* control = list ? list->GetComponent<LevelControl>() : nullptr;
  return control ? static_cast<int>(control->lstGameLevel.size()) : 0;
}

void LevelDrawManager::Start() {
  Runtime& rt = Runtime::Current();
  const LevelFile& file = LevelFile::Of(rt);
  if (!file.path.empty()) {
    try {
      _fileNode = ContentLoader::ReadJsonFile(file.path.string());
      _fromFile = true;
    } catch (const ContentError& e) {
      // There is no fallback to the list: with neither _fromFile nor _template set, BuildLevel
      // leaves currentLevelObj empty.
      rt.log.Error(std::string("level file not played: ") + e.what());
    }
  } else {
    GameObject* list = _levelList.Get();
    LevelControl* control = list ? list->GetComponent<LevelControl>() : nullptr;
    const int count = LevelCount();
    const int index = TemplateIndexFor(LevelKeys::CurrentLevel(GameType::Draw), count);
    if (index < 0)
      rt.log.Error(control ? "LevelDrawManager: the level list names no level"
                           : "LevelDrawManager: no level list with a LevelControl");
    else
      _template = control->lstGameLevel[index];
  }
  BuildLevel();
  Handle<LevelDrawManager> self(this);
  _resetListener = rt.dispatcher.AddListener(ConsString::EventResetMap, [self] {
    if (self) self->CallBackEventResetMap();
  });
}

void LevelDrawManager::OnDestroy() {
  if (_resetListener) Runtime::Current().dispatcher.RemoveListener(_resetListener);
  _resetListener = 0;
}

void LevelDrawManager::BuildLevel() {
  Runtime& rt = Runtime::Current();
  GameObject* copy = nullptr;
  if (_fromFile) {
    // A file that parsed as JSON can still fail to become objects; the level then stays empty and
    // the error is logged at each build.
    try {
      copy = rt.InstantiateJson(_fileNode, LevelFile::Of(rt).path.string());
    } catch (const ContentError& e) {
      rt.log.Error(std::string("level file not played: ") + e.what());
    }
  } else if (_template) {
    copy = rt.Instantiate(_template);
  }
  currentLevelObj = Handle<GameObject>(copy);
}

void LevelDrawManager::CallBackEventResetMap() {
  if (GameObject* level = currentLevelObj.Get()) Destroy(level);
  BuildLevel();
  if (GameDrawMaster* master = GameDrawMaster::Instance())
    master->AtEndOfFrame([] {
      // The referee is looked up again because it may be gone by the time the action runs.
      if (GameDrawMaster* m = GameDrawMaster::Instance()) m->SetupDataDefault();
    });
}

}  // namespace pq
