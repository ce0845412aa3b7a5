/*
 * Applies the frame rate and keep-awake settings in Awake, then requests the home scene from
 * Start.
 */
#include "core/loading_scene.h"

#include "core/cons_string.h"
#include "platform/engine/runtime.h"

namespace pq {

void LoadingScene::Awake() {
  Runtime& rt = Runtime::Current();
  rt.time.targetFrameRate = kTargetFrameRate;
  rt.time.screenNeverSleep = true;
}

void LoadingScene::Start() { SceneManager::LoadScene(ConsString::MainHome); }

}  // namespace pq
