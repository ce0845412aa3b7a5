// The browser game's entry point (scripts/web). The page has already read the saved game back
// from IndexedDB (web/profile.js); main opens the game in the canvas and returns, and the
// page's animation frames run it from then on.
#include "app/game_runtime.h"
#include "app/run_command.h"
#include "platform/browser/browser_profile.h"
#include "platform/engine/runtime.h"
#include "platform/sdl/window.h"
#include "platform/ui/ui_event_system.h"

#include <emscripten.h>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Where scripts/web packs the content.
constexpr const char* kBrowserAssetsDir = "/assets";
// The canvas's pixels, 9:16 as the game is laid out; the page scales the canvas to the window.
constexpr int kCanvasWidth = 720;
constexpr int kCanvasHeight = 1280;

// The game runs as long as the page; the page's test script reads it through the functions
// below, so it is reachable from outside main.
pq::Runtime* game = nullptr;
// The scene name last handed to the page, kept until the next call.
std::string shownSceneName;

EM_JS(void, ShowFault, (const char* text), {
  if (Module.pinquestFault) Module.pinquestFault(UTF8ToString(text));
});

int Fail(const std::string& why) {
  std::cerr << "pinquest: " << why << "\n";
  ShowFault(why.c_str());
  return 1;
}

}  // namespace

/// The name of the scene on screen, for the page and its test ("" before the game runs).
extern "C" EMSCRIPTEN_KEEPALIVE const char* pinquest_scene_name() {
  shownSceneName = game ? game->ActiveSceneName() : std::string();
  return shownSceneName.c_str();
}

/// Where the active node `name` is on the canvas, in canvas pixels: `axis` 0 for x, 1 for y;
/// -1 when no such node is on screen. The browser test presses buttons there.
extern "C" EMSCRIPTEN_KEEPALIVE double pinquest_node_centre(const char* name, int axis) {
  if (!game) return -1;
  auto centre = pq::NodeScreenCenter(*game, name);
  if (!centre) return -1;
  return axis == 0 ? centre->x : centre->y;
}

int main() {
  pq::WatchProfileWrites();
  pq::GameRuntimeOptions options;
  options.profileDir = pq::kBrowserProfileDir;
  options.assetsDir = kBrowserAssetsDir;
  options.headless = false;
  std::string error;
  std::unique_ptr<pq::Runtime> runtime = pq::OpenGameRuntime(options, std::cerr, &error);
  if (!runtime) return Fail(error);
  if (!runtime->LoadSceneNow(pq::kBootScene, &error))
    return Fail("the game cannot start: " + error);
  pq::WindowOptions window;
  window.width = kCanvasWidth;
  window.height = kCanvasHeight;
  window.beforeFrame = pq::SaveProfileIfChanged;
  game = runtime.release();
  const int code = pq::RunWindow(*game, window);
  if (code != 0) return Fail("the canvas could not be opened");
  return 0;
}
