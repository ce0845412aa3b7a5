#include "platform/sdl/window.h"

#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/sdk/ads_stand_in_service.h"
#include "platform/sdl/renderer_2d.h"
#include "platform/ui/scene_fade.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace pq {
namespace {

constexpr double kMaxFrameSeconds = 0.1;  // longer pauses (dragging, a breakpoint) are not replayed
constexpr Uint32 kVideo = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

int NoDisplay(const std::string& why) {
  std::fprintf(stderr, "pinquest: no display available (%s)\n", why.c_str());
  return 1;
}

std::filesystem::path ScreenshotPath(const Runtime& runtime, const WindowOptions& options) {
  std::filesystem::path dir = options.screenshotDir;
  if (dir.empty())
    dir = runtime.Options().profileDir.empty() ? std::filesystem::current_path()
                                               : runtime.Options().profileDir / "screenshots";
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return dir / ("pinquest-" + std::string(stamp) + "-" + std::to_string(runtime.time.frameCount) +
                ".png");
}

bool SaveWindowPixels(SDL_Renderer* renderer, const std::filesystem::path& png,
                      std::string* error) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    *error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                 surface->pitch) == 0;
  std::error_code ec;
  std::filesystem::create_directories(png.parent_path(), ec);
  if (ok) ok = IMG_SavePNG(surface, png.string().c_str()) == 0;
  if (!ok) *error = SDL_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

/// The window's state that decides whether the application counts as paused.
struct Presence {
  bool background = false;
  bool minimized = false;
  bool focused = true;
  bool Paused() const { return background || minimized || !focused; }
};

class WindowLoop {
 public:
  WindowLoop(Runtime& runtime, const WindowOptions& options)
      : _runtime(runtime), _options(options) {}
  ~WindowLoop() {
    _drawer.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_started) SDL_QuitSubSystem(kVideo);
  }

  /// Opens the window and its renderer. False, with `exitCode` set, when there is no display.
  bool Open(int* exitCode) {
    // Touches come as finger events only; the mouse stays the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Drawn in software, the picture goes to the window as it is: by default SDL would pass it
    // through an OpenGL texture, which on a machine without a graphics card loads a whole
    // software OpenGL (some 60 MiB) to copy one picture. The environment may still ask for it.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    // Without a display server SDL would try each driver in turn, and some print their own
    // complaints; say it once instead.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY")) {
      *exitCode = NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
      return false;
    }
#endif
    auto fail = [exitCode](const std::string& why) {
      *exitCode = NoDisplay(why);
      return false;
    };
    if (SDL_InitSubSystem(kVideo) != 0) return fail(SDL_GetError());
    _started = true;
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!_options.allowHeadlessVideo && (driver == "dummy" || driver == "offscreen"))
      return fail("video driver \"" + driver + "\"");
#ifdef __EMSCRIPTEN__
    // The page scales the canvas to its own size, keeping 9:16; the canvas keeps its pixels.
    const Uint32 flags = 0;
#else
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, _options.width, _options.height, flags);
    if (!_window) return fail(SDL_GetError());
    SDL_SetWindowMinimumSize(_window, 180, 320);
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) return fail(SDL_GetError());
    _drawer = std::make_unique<Renderer2D>(_renderer, _runtime);
    _runtime.Service<SceneFade>();  // scene changes fade through black in the window
    SDL_EnableScreenSaver();
    _ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    _last = SDL_GetPerformanceCounter();
    return true;
  }

  /// Whether the frame limit (tests) leaves another frame to run.
  bool MoreFrames() const { return _options.maxFrames <= 0 || _frames < _options.maxFrames; }

  /// Runs one frame: the window's events, the game, the picture, and (in the window) the wait
  /// that paces frames. False once the window is closing.
  bool Step() {
    Uint64 start = SDL_GetPerformanceCounter();
    if (!PumpEvents()) return false;
    if (_runtime.time.screenNeverSleep != _keepAwake) {
      _keepAwake = _runtime.time.screenNeverSleep;
      _keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
    UpdateScreenSize();
    if (_presence.minimized || _presence.background) {
#ifndef __EMSCRIPTEN__
      SDL_WaitEventTimeout(nullptr, 100);  // nothing to show: sleep until something happens
#endif
      _last = SDL_GetPerformanceCounter();
      ++_frames;
      return true;
    }
    if (_options.beforeFrame) _options.beforeFrame();
    _runtime.Frame(static_cast<float>(_delta));
    _drawer->DrawFrame(_runtime);
    _adsOverlay = _drawer->DrawAdsOverlay(_runtime, &_adsOrigin);
    // The screen keeps the last picture presented; draw again only when it would differ,
    // when the window lost its pixels, or for a screenshot.
    const bool drew = _drawer->Finish(!_screenshotWanted && !_mustRedraw);
    _mustRedraw = false;
    if (_options.stats) {
      _options.stats->framesRun = _frames + 1;
      _options.stats->framesDrawn = _drawer->FramesDrawn();
    }
    if (_screenshotWanted) {
      _screenshotWanted = false;
      auto png = ScreenshotPath(_runtime, _options);
      std::string error;
      if (SaveWindowPixels(_renderer, png, &error))
        _runtime.log.Info("screenshot saved to " + png.string());
      else
        _runtime.log.Error("screenshot not saved to " + png.string() + ": " + error);
    }
    if (drew) SDL_RenderPresent(_renderer);

#ifndef __EMSCRIPTEN__
    // In the browser the page's animation frames set the pace.
    int fps = _runtime.time.targetFrameRate > 0 ? _runtime.time.targetFrameRate : 60;
    double budget = 1.0 / fps;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / _ticks;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
#else
    (void)start;
#endif
    Uint64 now = SDL_GetPerformanceCounter();
    _delta = std::clamp(static_cast<double>(now - _last) / _ticks, 0.0, kMaxFrameSeconds);
    _last = now;
    ++_frames;
    return true;
  }

 private:
  /// Feeds the window's events to the runtime; false when the window is closing.
  bool PumpEvents() {
    Input& input = _runtime.Service<Input>();
    SDL_Event e;
    bool open = true;
    Presence before = _presence;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          open = false;
          break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
          _presence.background = true;
          break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
          _presence.background = false;
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
              _presence.minimized = true;
              break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
              _presence.minimized = false;
              _mustRedraw = true;
              break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
              _presence.focused = false;
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
              _presence.focused = true;
              break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              _mustRedraw = true;
              break;
            default:
              break;
          }
          break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) _screenshotWanted = true;
          if (e.key.keysym.sym == SDLK_F9 && !e.key.repeat) input.QueueKeyDown(KeyCode::F9);
          if (e.key.keysym.sym == SDLK_F5 && !e.key.repeat) input.QueueKeyDown(KeyCode::F5);
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
              _finger < 0 && !PressedOnAds(MousePoint(e.button.x, e.button.y))) {
            _mouseDown = true;
            input.QueueDown(MousePoint(e.button.x, e.button.y));
          }
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID && _finger < 0)
            input.QueueMove(MousePoint(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
              _mouseDown) {
            _mouseDown = false;
            input.QueueUp(MousePoint(e.button.x, e.button.y));
          }
          break;
        case SDL_FINGERDOWN:
          if (_finger < 0 && !_mouseDown && !PressedOnAds(FingerPoint(e.tfinger.x, e.tfinger.y))) {
            _finger = static_cast<long long>(e.tfinger.fingerId);
            input.QueueDown(FingerPoint(e.tfinger.x, e.tfinger.y));
          }
          break;
        case SDL_FINGERMOTION:
          if (static_cast<long long>(e.tfinger.fingerId) == _finger)
            input.QueueMove(FingerPoint(e.tfinger.x, e.tfinger.y));
          break;
        case SDL_FINGERUP:
          if (static_cast<long long>(e.tfinger.fingerId) == _finger) {
            _finger = -1;
            input.QueueUp(FingerPoint(e.tfinger.x, e.tfinger.y));
          }
          break;
        default:
          break;
      }
    }
    if (before.Paused() != _presence.Paused()) _runtime.SetApplicationPaused(_presence.Paused());
    return open;
  }

  /// A press the advertisement takes (its close button, or anywhere while it covers the game)
  /// never reaches the game.
  bool PressedOnAds(Vec2 point) {
    AdsStandInService* ads = _runtime.FindService<AdsStandInService>();
    return ads && PressAdsOverlay(ads->Ads(), _adsOverlay, point - _adsOrigin);
  }

  void UpdateScreenSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) == 0 && w > 0 && h > 0) {
      _runtime.screen.width = w;
      _runtime.screen.height = h;
    }
  }

  /// Window coordinates to drawable pixels (they differ on high-density screens).
  Vec2 MousePoint(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    return {x * static_cast<float>(_runtime.screen.width) / std::max(ww, 1),
            y * static_cast<float>(_runtime.screen.height) / std::max(wh, 1)};
  }
  Vec2 FingerPoint(float x, float y) const {
    return {x * static_cast<float>(_runtime.screen.width),
            y * static_cast<float>(_runtime.screen.height)};
  }

  Runtime& _runtime;
  // A copy: in the browser the loop outlives the call that started it.
  const WindowOptions _options;
  bool _started = false;
  double _ticks = 1.0;
  Uint64 _last = 0;
  double _delta = 1.0 / 60.0;
  long long _frames = 0;
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::unique_ptr<Renderer2D> _drawer;
  Presence _presence;
  bool _screenshotWanted = false;
  bool _mustRedraw = true;
  bool _keepAwake = false;
  bool _mouseDown = false;
  long long _finger = -1;
  AdsOverlay _adsOverlay;  // as drawn last, for the presses that follow
  Vec2 _adsOrigin;
};

}  // namespace

#ifdef __EMSCRIPTEN__
int RunWindow(Runtime& runtime, const WindowOptions& options) {
  // Kept until the page closes: the browser calls each frame from its animation frames.
  auto* loop = new WindowLoop(runtime, options);
  int exitCode = 0;
  if (!loop->Open(&exitCode)) {
    delete loop;
    return exitCode;
  }
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto* running = static_cast<WindowLoop*>(arg);
        if (!running->MoreFrames() || !running->Step()) emscripten_cancel_main_loop();
      },
      loop, 0, 0);
  return 0;
}
#else
int RunWindow(Runtime& runtime, const WindowOptions& options) {
  WindowLoop loop(runtime, options);
  int exitCode = 0;
  if (!loop.Open(&exitCode)) return exitCode;
  while (loop.MoreFrames() && loop.Step()) {
  }
  return 0;
}
#endif

}  // namespace pq
