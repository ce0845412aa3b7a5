#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace pq {

class Runtime;

/// What a window run did: frames run (input, game time) and frames actually drawn, which is
/// fewer when the picture stood still.
struct WindowStats {
  long long framesRun = 0;
  long long framesDrawn = 0;
};

struct WindowOptions {
  std::string title = "pinquest";
  /// The window's first size in pixels (portrait); it may be resized, the game keeps 9:16.
  int width = 540;
  int height = 960;
  /// Stops after this many frames (tests); 0 runs until the window is closed.
  long long maxFrames = 0;
  /// Runs on SDL's "dummy" and "offscreen" video drivers too (tests). Without it those count
  /// as having no display.
  bool allowHeadlessVideo = false;
  /// Where F12 saves screenshots; empty: "screenshots" in the profile folder, else the
  /// working directory.
  std::filesystem::path screenshotDir;
  /// Called every frame after the window's events are queued and before the runtime's frame.
  std::function<void()> beforeFrame;
  /// When set, receives the counts of the run once the window closes.
  WindowStats* stats = nullptr;
};

/// Opens the game window and runs frames until it is closed: the mouse's left button (or the
/// first finger) is the pointer, F12 saves a screenshot, F9 and F5 reach the game as `KeyCode::F9`
/// and `KeyCode::F5` (the test panel), minimising or leaving the window pauses the application
/// (Runtime::SetApplicationPaused), and frames are paced to `runtime.time.targetFrameRate`
/// (60 when unset). Keeps `runtime.screen` at the window's drawable size. A frame that would
/// show the picture already on screen is not drawn again (the game still runs it). With no
/// display it prints one line "pinquest: no display available (…)" to standard error and
/// returns 1; otherwise returns 0 when the window closes.
///
/// In the browser the page runs the frames: once the canvas is open this returns 0 at once,
/// and each animation frame of the page runs one frame of the game. `runtime` must then live
/// as long as the page.
int RunWindow(Runtime& runtime, const WindowOptions& options = {});

}  // namespace pq
