/*
 * Drives one Draw level without a screen. The constructor builds a runtime, loads the scene and
 * records the solution and the figures' starting positions. `Play` hands the moves one at a time
 * to `Move`, which turns them into taps and strokes of the driver; after a stroke
 * `WaitForDecision` steps frames while polling `GameDrawMaster` for a win or a failure. Once
 * `_error` is filled, `Play` refuses to run. `SimpleAttempts` makes move lists from the recorded
 * figures and plays nothing itself.
 */
#include "app/draw_level_player.h"

#include "app/content_registration.h"
#include "core/common.h"
#include "core/level_keys.h"
#include "draw/alien.h"
#include "draw/astronaut.h"
#include "draw/draw_script_steps.h"
#include "draw/game_draw_master.h"
#include "draw/level_draw_manager.h"
#include "heroes/level_file.h"
#include "platform/engine/runtime.h"
#include "platform/headless/driver.h"

#include <cmath>

namespace pq {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLevelScene = "DrawMaster";
constexpr const char* kLevelList = "ListLevelDraw";
/// Points of a straight attempt, about this far apart.
constexpr float kStraightStep = 0.3f;
/// The most attempts of every astronaut shooting straight at an alien of its colour: beyond it a
/// level with many aliens would take long to check for little more.
constexpr size_t kMostVolleys = 16;

// Rounds up to whole frames, so 3.2 frames' worth of time becomes 4. Taking off 1e-9 first keeps a
// division that lands just above a whole number, such as 3.0000000001, at 3 instead of 4.
long long FramesFor(double seconds) {
  return static_cast<long long>(std::ceil(seconds / HeadlessDriver::kFrameSeconds - 1e-9));
}

std::vector<DrawFigure> Figures(Runtime& rt, bool aliens) {
  std::vector<DrawFigure> out;
  if (aliens) {
    for (Alien* a : rt.FindObjectsOfType<Alien>())
      out.push_back({a->gameObject()->name, static_cast<int>(a->colorType),
                     a->gameObject()->Position().xy()});
  } else {
    for (Astronaut* a : rt.FindObjectsOfType<Astronaut>())
      out.push_back({a->gameObject()->name, static_cast<int>(a->colorType),
                     a->gameObject()->Position().xy()});
  }
  return out;
}

}  // namespace

std::vector<std::string> DescribeMoves(const std::vector<DrawMove>& moves) {
  std::vector<std::string> out;
  for (const DrawMove& m : moves) {
    switch (m.kind) {
      case DrawMove::Kind::Cut:
        out.push_back("cut " + m.target);
        break;
      case DrawMove::Kind::Wait: {
        char text[32];
        std::snprintf(text, sizeof text, "wait %g", m.seconds);
        out.push_back(text);
        break;
      }
      case DrawMove::Kind::Draw:
        out.push_back("draw " + m.target);
        break;
    }
  }
  return out;
}

DrawLevelPlayer::DrawLevelPlayer(const LevelSource& source, uint64_t seed) {
  _runtime = MakePlayRuntime(source, seed);
  Runtime& rt = *_runtime;
  _driver = std::make_unique<HeadlessDriver>(rt);

  Common::TypeGame() = GameType::Draw;
  // Numbers below 1 count as 1. The number and the file below have to be set before the first
  // frame, which builds the level.
  const int number = source.number < 1 ? 1 : source.number;
  LevelKeys::SetLockLevel(GameType::Draw, number);
  LevelKeys::SetCurrentLevel(GameType::Draw, number);
  if (!source.file.empty()) {
    if (!fs::is_regular_file(source.file)) {
      _error = source.file.string() + ": no such level file";
      return;
    }
    LevelFile::Of(rt).path = source.file;
  }
  std::string error;
  if (!rt.LoadSceneNow(kLevelScene, &error)) {
    _error = error;
    return;
  }
  // The first frame builds the level and counts it.
  _driver->Frame();
  LevelDrawManager* loader = rt.FindObjectOfType<LevelDrawManager>();
  GameObject* level = loader ? loader->currentLevelObj.Get() : nullptr;
  // Winning and failing are both read from `GameDrawMaster`, so without it every play would look
  // like a stall.
  if (!level || !GameDrawMaster::Instance()) {
    _error = "level " + std::to_string(number) + " could not be built";
    return;
  }
  if (DrawLevel* record = level->GetComponent<DrawLevel>()) _solution = record->solution;
  _astronauts = Figures(rt, false);
  _aliens = Figures(rt, true);
  if (_aliens.empty())
    _error = "the level has no alien";
  else if (_astronauts.empty())
    _error = "the level has no astronaut";
  _startTime = rt.time.time;
}

// Defaulted here because the header only forward-declares `Runtime` and `HeadlessDriver`, and
// `unique_ptr` needs the full types to delete them. Members go in reverse order, so the driver is
// destroyed before the runtime it uses.
DrawLevelPlayer::~DrawLevelPlayer() = default;

double DrawLevelPlayer::Seconds() const { return _runtime->time.time - _startTime; }

bool DrawLevelPlayer::Won() const {
  GameDrawMaster* m = GameDrawMaster::Instance();
  return m && m->_isGameWin;
}

bool DrawLevelPlayer::AttemptFailed() const {
  GameDrawMaster* m = GameDrawMaster::Instance();
  return m && !m->_isGameWin && m->IsAttemptFailed();
}

// `seconds` caps the whole wait, including the watch after a failure. `failedFrames` starts at -1
// so that the first failed check makes it 0: were the watch 3 frames long, the checks would read
// 0, 1, 2 and 3, with a frame run after the first three.
void DrawLevelPlayer::WaitForDecision(double seconds) {
  const long long frames = FramesFor(seconds);
  long long failedFrames = -1;
  for (long long i = 0; i < frames && !Won(); ++i) {
    // A trap set off by the line (a rolling boulder, a falling plank) may still finish the
    // job after the aliens have laughed.
    if (AttemptFailed() && ++failedFrames >= FramesFor(kAfterFailSeconds)) break;
    _driver->Frame();
  }
  // `Play` clears `_decidedAt` before each move, so the time kept belongs to the latest attempt
  // and not to an earlier lost one.
  if (_decidedAt < 0.0 && (Won() || AttemptFailed())) _decidedAt = Seconds();
}

bool DrawLevelPlayer::Move(const DrawMove& move) {
  Runtime& rt = *_runtime;
  std::string error;
  switch (move.kind) {
    case DrawMove::Kind::Wait:
      _driver->Frames(FramesFor(move.seconds));
      return true;
    case DrawMove::Kind::Cut: {
      auto world = RopeTapPoint(rt, move.target, error);
      auto screen = world ? _driver->WorldToScreen(*world, &error) : std::nullopt;
      if (!screen) break;
      _driver->TapScreen(*screen);
      return true;
    }
    case DrawMove::Kind::Draw: {
      auto press = AstronautPressPoint(rt, move.target, error);
      auto start = press ? _driver->WorldToScreen(*press, &error) : std::nullopt;
      if (!start) break;
      // The whole line is converted before the press, so a point that cannot be mapped ends the
      // move with no press left held down.
      std::vector<Vec2> screens;
      for (Vec2 p : move.points) {
        auto s = _driver->WorldToScreen(p, &error);
        if (!s) return _error = error, false;
        screens.push_back(*s);
      }
      _driver->PressScreen(*start);
      for (Vec2 s : screens) _driver->MoveScreen(s);
      _driver->Release();
      return true;
    }
  }
  _error = error;
  return false;
}

// A move that cannot be made ends the play at once with the default outcome, a stall at 0 seconds,
// and the cause in `Error()`. A win skips the remaining moves.
PlayOutcome DrawLevelPlayer::Play(const std::vector<DrawMove>& moves) {
  PlayOutcome out;
  if (!Ok()) return out;
  for (size_t i = 0; i < moves.size() && !Won(); ++i) {
    _decidedAt = -1.0;
    if (!Move(moves[i])) return out;
    // A player watches what a line does before the next move, and lets a cut rope drop.
    if (moves[i].kind == DrawMove::Kind::Draw) WaitForDecision(kAttemptSeconds);
    if (moves[i].kind == DrawMove::Kind::Cut)
      for (long long f = FramesFor(kCutSeconds); f > 0 && !Won(); --f) _driver->Frame();
  }
  // `WaitForDecision` runs after lines alone, so a win during a cut or a wait gets its time here.
  if (Won() && _decidedAt < 0.0) _decidedAt = Seconds();
  if (Won()) {
    out.kind = PlayOutcome::Kind::Win;
  } else if (AttemptFailed()) {
    out.kind = PlayOutcome::Kind::Loss;
    out.reason = kLaughReason;
  }
  GameDrawMaster* m = GameDrawMaster::Instance();
  if (out.kind == PlayOutcome::Kind::Win && m && m->BulletsLeftBounds() > 0) {
    out.kind = PlayOutcome::Kind::Loss;
    out.reason = kOutOfBoundsReason;
  }
  out.seconds = _decidedAt >= 0.0 ? _decidedAt : Seconds();
  return out;
}

std::vector<std::vector<DrawMove>> DrawLevelPlayer::SimpleAttempts() const {
  auto straight = [](const DrawFigure& from, const DrawFigure& to) {
    DrawMove line;
    line.kind = DrawMove::Kind::Draw;
    line.target = from.name;
    const Vec2 d = to.position - from.position;
    // A distance of 1.0 gives ceil(3.33) = 4 steps, with points at 0.25, 0.5, 0.75 and 1.0 of the
    // way; the press itself covers the start. The minimum of 1 keeps two figures at the same spot
    // from giving a line without points.
    const int steps = std::max(1, static_cast<int>(std::ceil(d.Length() / kStraightStep)));
    for (int i = 1; i <= steps; ++i)
      line.points.push_back(from.position + d * (static_cast<float>(i) / steps));
    return line;
  };
  std::vector<std::vector<DrawMove>> out;
  for (const DrawFigure& a : _astronauts)
    for (const DrawFigure& e : _aliens) out.push_back({straight(a, e)});
  if (_astronauts.size() < 2) return out;
  // Every astronaut at once, each straight at one alien of its own colour: the volleys in
  // order of the aliens chosen, as many as kMostVolleys.
  std::vector<std::vector<const DrawFigure*>> targets;
  for (const DrawFigure& a : _astronauts) {
    targets.emplace_back();
    for (const DrawFigure& e : _aliens)
      if (e.color == a.color) targets.back().push_back(&e);
    if (targets.back().empty()) return out;
  }
  std::vector<size_t> pick(_astronauts.size(), 0);
  for (size_t n = 0; n < kMostVolleys; ++n) {
    std::vector<DrawMove> volley;
    for (size_t i = 0; i < _astronauts.size(); ++i)
      volley.push_back(straight(_astronauts[i], *targets[i][pick[i]]));
    out.push_back(std::move(volley));
    // `pick` counts like an odometer, the first astronaut turning fastest. With 2 and 3 targets it
    // goes (0,0), (1,0), (0,1), (1,1), (0,2), (1,2); then the carry runs past the last astronaut
    // and the loop ends after 6 volleys, before any repeat.
    size_t i = 0;
    while (i < pick.size() && ++pick[i] == targets[i].size()) pick[i++] = 0;
    if (i == pick.size()) break;
  }
  return out;
}

std::vector<fs::path> ShippedDrawLevelFiles(const fs::path& assetsDir, std::string& error) {
  return LevelListFiles(assetsDir, kLevelScene, kLevelList, error);
}

}  // namespace pq
