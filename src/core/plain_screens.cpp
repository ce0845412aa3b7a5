#include "core/plain_screens.h"

#include "core/common.h"
#include "core/level_keys.h"
#include "core/scene_flow.h"

namespace pq {

void PlainHomeScreen::PlayMode(GameType mode) { SceneFlow::PlayMode(mode); }

void PlainHomeScreen::PlayLevel(GameType mode, int level) { SceneFlow::StartLevel(mode, level); }

void PlainLevelScreen::GoHome() { SceneFlow::GoHome(); }

void PlainLevelScreen::Replay() { SceneFlow::ReloadActiveScene(); }

void PlainLevelScreen::NextLevel() {
  LevelKeys::AdvanceAfterWin(Common::TypeGame());
  SceneFlow::LoadCurrentModeLevel();
}

}  // namespace pq
