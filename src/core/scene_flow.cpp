/*
 * Checks and carries out the changes between home and level scenes. PlayMode picks a level and
 * hands it to StartLevel, which stores the mode and level before requesting the scene;
 * LoadCurrentModeLevel later relies on that stored mode.
 */
#include "core/scene_flow.h"

#include "core/common.h"
#include "core/cons_string.h"
#include "core/level_keys.h"
#include "platform/engine/runtime.h"

namespace pq {

std::string SceneFlow::LevelSceneFor(GameType mode) {
  return mode == GameType::Heroes ? ConsString::MainGame : ConsString::DrawMaster;
}

bool SceneFlow::StartLevel(GameType mode, int level) {
  Runtime& rt = Runtime::Current();
  if (mode != GameType::Heroes && mode != GameType::Draw) {
    rt.log.Error("a level needs a mode (Heroes or Draw); nothing started");
    return false;
  }
  const int lock = LevelKeys::LockLevel(mode);
  // With lock 5, levels 1 to 5 pass, while 0 and 6 are refused before anything is stored.
  if (level < 1 || level > lock) {
    rt.log.Error("level " + std::to_string(level) + " of " + std::string(GameTypeName(mode)) +
                 " is not unlocked (highest " + std::to_string(lock) + "); nothing started");
    return false;
  }
  Common::TypeGame() = mode;
  LevelKeys::SetCurrentLevel(mode, level);
  if (const auto& levelStarting = rt.Service<SceneFlowHooks>().levelStarting) levelStarting();
  rt.LoadScene(LevelSceneFor(mode));
  return true;
}

bool SceneFlow::PlayMode(GameType mode) {
  // LockLevel is not read for an invalid mode; StartLevel rejects the mode before it looks at the
  // 0, so the refusal is logged in one place.
  if (mode != GameType::Heroes && mode != GameType::Draw) return StartLevel(mode, 0);
  return StartLevel(mode, LevelKeys::LockLevel(mode));
}

void SceneFlow::GoHome() { Runtime::Current().LoadScene(ConsString::MainHome); }

void SceneFlow::ReloadActiveScene() {
  Runtime& rt = Runtime::Current();
  const std::string name = rt.ActiveSceneName();
  // Without a named open scene there is nothing to load again.
  if (name.empty()) return;
  rt.LoadScene(name);
}

void SceneFlow::LoadCurrentModeLevel() {
  Runtime::Current().LoadScene(LevelSceneFor(Common::TypeGame()));
}

}  // namespace pq
