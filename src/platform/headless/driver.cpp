/*
 * Plays the runtime in fixed steps and feeds it pointer input. Waits and pointer calls all come
 * down to Frame(), which moves the simulated clock and then the game. Engine parts are reached
 * through hooks, any of which may be empty. Baselines taken at construction separate this driver's
 * events and cues from earlier ones.
 */
#include "platform/headless/driver.h"

#include <algorithm>
#include <cmath>

#include "platform/clock/clock.h"
#include "platform/engine/input.h"
#include "platform/engine/runtime.h"

namespace pq {
namespace {
// Game time is summed from float frame steps; this much short of a target still counts.
constexpr double kTimeSlack = 1e-6;
// More frames than any run could play (about half a million years); keeps the count finite.
constexpr double kMostFrames = 1e15;

long long WholeFrames(double seconds) {
  // The slack, here a fraction of a frame, stops rounding noise from adding a frame: 0.5 s gives
  // 30 frames, 0.51 s gives 30.6 and so 31.
  double frames = std::ceil(seconds / HeadlessDriver::kFrameSeconds - kTimeSlack);
  // Written as a negation so that NaN also gives zero frames.
  if (!(frames > 0.0)) return 0;
  // Capped before the cast, because converting a double beyond the range of long long is
  // undefined.
  return static_cast<long long>(std::min(frames, kMostFrames));
}
}  // namespace

HeadlessDriver::HeadlessDriver(Runtime& runtime)
    : HeadlessDriver(runtime, DefaultHeadlessHooks(runtime)) {}

HeadlessDriver::HeadlessDriver(Runtime& runtime, HeadlessHooks hooks)
    : _runtime(runtime), _hooks(std::move(hooks)) {
  // Takes the highest number instead of relying on the order of the list.
  if (_hooks.events)
    for (const EventRecord& e : _hooks.events()) _eventBaseline = std::max(_eventBaseline, e.seq);
  if (_hooks.cues) _cueBaseline = _hooks.cues().size();
}

void HeadlessDriver::Frame() {
  // The clock moves first, so code running in this frame reads the new time. A clock that is not
  // simulated is left alone.
  if (Clock* clock = GetClock(); clock && clock->IsSimulated()) clock->Advance(kFrameSeconds);
  // Counted first: whatever happens during the frame is seen at its end.
  ++_frames;
  _runtime.Frame(static_cast<float>(kFrameSeconds));
}

void HeadlessDriver::Frames(long long count) {
  for (long long i = 0; i < count; ++i) Frame();
}

void HeadlessDriver::RunRealSeconds(double seconds) {
  Frames(WholeFrames(seconds));
}

bool HeadlessDriver::WaitGameSeconds(double seconds) {
  if (!(seconds > 0.0)) return true;
  const double target = _runtime.time.time + seconds - kTimeSlack;
  // A wait of 2 s may take 20 s of real time, 1200 frames, before it gives up.
  const long long capFrames = WholeFrames(seconds * kWaitRealTimeFactor);
  for (long long i = 0; i < capFrames; ++i) {
    if (_runtime.time.time >= target) return true;
    Frame();
  }
  // Tested once more because the last permitted frame may have reached the target.
  return _runtime.time.time >= target;
}

void HeadlessDriver::PressScreen(Vec2 screen) {
  _pointer = screen;
  _held = true;
  _runtime.Service<Input>().QueueDown(screen);
  Frame();
}

void HeadlessDriver::MoveScreen(Vec2 screen) {
  _pointer = screen;
  _runtime.Service<Input>().QueueMove(screen);
  Frame();
}

void HeadlessDriver::Release() {
  _held = false;
  // The finger lifts at the last pressed or moved-to position, which is why both of those calls
  // store it.
  _runtime.Service<Input>().QueueUp(_pointer);
  Frame();
}

void HeadlessDriver::TapScreen(Vec2 screen) {
  PressScreen(screen);
  Release();
}

std::optional<Vec2> HeadlessDriver::WorldToScreen(Vec2 world, std::string* error) const {
  std::optional<Vec2> screen;
  if (_hooks.worldToScreen) screen = _hooks.worldToScreen(world);
  if (!screen && error) *error = "there is no camera to see the world through";
  return screen;
}

std::optional<Vec2> HeadlessDriver::NodeScreenCentre(const std::string& name,
                                                     std::string* error) const {
  std::optional<Vec2> screen;
  if (_hooks.nodeScreenCentre) screen = _hooks.nodeScreenCentre(name);
  if (!screen && error) {
    // A plain name that is found leaves only the camera to blame; for a path the two causes are
    // not told apart, so the message gives both.
    if (name.find('/') == std::string::npos && !_runtime.Find(name))
      *error = "no active node is named \"" + name + "\"";
    else if (name.find('/') != std::string::npos)
      *error = "no active node is at \"" + name + "\", or there is no camera to see it through";
    else
      *error = "node \"" + name + "\" cannot be pressed: there is no camera to see it through";
  }
  return screen;
}

Clock* HeadlessDriver::GetClock() const { return _hooks.clock ? _hooks.clock() : nullptr; }

std::vector<EventRecord> HeadlessDriver::EventsSinceStart() const {
  std::vector<EventRecord> out;
  if (!_hooks.events) return out;
  for (EventRecord& e : _hooks.events())
    if (e.seq > _eventBaseline) out.push_back(std::move(e));
  return out;
}

std::vector<std::string> HeadlessDriver::CuesSinceStart() const {
  std::vector<std::string> out;
  if (!_hooks.cues) return out;
  std::vector<std::string> all = _hooks.cues();
  // Cues are told apart by position, so this relies on the list keeping its old entries in place
  // and growing at the end.
  for (size_t i = _cueBaseline; i < all.size(); ++i) out.push_back(std::move(all[i]));
  return out;
}

}  // namespace pq
