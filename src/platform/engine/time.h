#pragma once

namespace pq {

/// Frame timing. Scaled time stops while `timeScale` is 0; real time always runs (in a headless
/// run it is simulated and advances by the frame step, so runs repeat exactly).
struct Time {
  float deltaTime = 0.0f;          ///< scaled seconds of this frame
  float unscaledDeltaTime = 0.0f;  ///< real seconds of this frame
  float fixedDeltaTime = 0.02f;    ///< seconds of game time per physics step
  float timeScale = 1.0f;
  double time = 0.0;                 ///< scaled seconds since start
  double realtimeSinceStartup = 0.0; ///< real seconds since start
  long long frameCount = 0;
  int targetFrameRate = -1;   ///< what the game asked for; the window loop honours it
  bool screenNeverSleep = false;  ///< the game asked the screen never to dim or sleep
  bool inFixedStep = false;
};

}  // namespace pq
