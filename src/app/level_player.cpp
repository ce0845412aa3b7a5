/*
 * Plays one Heroes level without a screen and reads the shipped level lists. The constructor sets
 * up the runtime, loads the scene and checks the recorded solution against the pins it finds; a
 * play then runs as `BeginPlay`, `PullNext` per pin and `EndPlay`. Their waits step through
 * `Frame`, which stamps `_decidedAt` the first time it sees the `GameManager` flags show a win or
 * a loss. Once `_error` is filled, `Play` no longer runs. `LevelListFiles` and `MakePlayRuntime`
 * need no player, and the Draw player uses them too.
 */
#include "app/level_player.h"

#include "app/content_registration.h"
#include "core/common.h"
#include "core/level_keys.h"
#include "heroes/game_manager.h"
#include "heroes/level.h"
#include "heroes/level_file.h"
#include "heroes/level_manager.h"
#include "heroes/pin_long_new.h"
#include "heroes/pin_tap_point.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/headless/driver.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pq {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLevelScene = "MainGame";
constexpr const char* kLevelList = "ListLevelHeroes";
constexpr int kStartLives = 3;

long long FramesFor(double seconds) {
  return static_cast<long long>(std::ceil(seconds / HeadlessDriver::kFrameSeconds - 1e-9));
}

// Looks the pin up afresh on each call, so no pointer is kept across frames in which the pin may
// go away. The first of several pins with the same name is taken.
PinLongNew* FindPin(Runtime& rt, const std::string& name) {
  for (PinLongNew* pin : rt.FindObjectsOfType<PinLongNew>())
    if (pin->gameObject()->name == name) return pin;
  return nullptr;
}

/// Walking characters never rest while they walk; the rest that matters is that of the
/// things that fall, flow and roll.
bool WalksOnItsOwn(const GameObject& object) {
  return object.tag == "Hero" || object.tag == "Goblin";
}

/// A resource path as the resources read it: "Prefabs/…" lives in prefabs/, the rest as given.
fs::path ResourceFile(const fs::path& assetsDir, const std::string& resourcePath) {
  // "Prefabs/Heroes/A" becomes prefabs/Heroes/A.json under the assets folder; "Prefabs/" further
  // inside a path stays as it is.
  std::string rel = resourcePath;
  const std::string prefix = "Prefabs/";
  if (rel.rfind(prefix, 0) == 0) rel = "prefabs/" + rel.substr(prefix.size());
  return assetsDir / (rel + ".json");
}

// Searches depth first, testing a node before its children, and builds its place in the file on
// the way down: the first child of the second root is "/roots/1/children/0". `found` is written on
// a match alone, and the result points into `nodes`, which must outlive it.
const nlohmann::json* FindNamedNode(const nlohmann::json& nodes, const std::string& name,
                                    const std::string& path, std::string& found) {
  if (!nodes.is_array()) return nullptr;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const nlohmann::json& node = nodes[i];
    if (!node.is_object()) continue;
    std::string here = path + "/" + std::to_string(i);
    if (node.value("name", std::string()) == name) {
      found = here;
      return &node;
    }
    if (node.contains("children"))
      if (const nlohmann::json* inner =
              FindNamedNode(node["children"], name, here + "/children", found))
        return inner;
  }
  return nullptr;
}

}  // namespace

std::string PlayOutcome::Describe() const {
  switch (kind) {
    case Kind::Win:
      return "win";
    case Kind::Stall:
      return "stall";
    case Kind::Loss:
      return "lose (" + reason + ")";
  }
  return "?";
}

std::unique_ptr<Runtime> MakePlayRuntime(const LevelSource& source, uint64_t seed) {
  RuntimeOptions options;
  options.assetsDir = source.assetsDir.empty() ? fs::path(PINQUEST_ASSETS_DIR) : source.assetsDir;
  options.seed = seed;
  options.headless = true;
  options.quiet = true;
  auto rt = std::make_unique<Runtime>(std::move(options));
  rt->log.muted = true;
  RegisterAllContent(*rt);
  return rt;
}

LevelPlayer::LevelPlayer(const LevelSource& source, uint64_t seed) {
  _runtime = MakePlayRuntime(source, seed);
  Runtime& rt = *_runtime;
  _driver = std::make_unique<HeadlessDriver>(rt);

  Common::TypeGame() = GameType::Heroes;
  // The level is built while the scene loads, so the number, the lives and the file path must be
  // set before that.
  int number = source.number < 1 ? 1 : source.number;
  LevelKeys::SetLockLevel(GameType::Heroes, number);
  LevelKeys::SetCurrentLevel(GameType::Heroes, number);
  rt.Prefs().SetInt("Life", kStartLives);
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
  LevelManager* manager = LevelManager::_instance();
  GameObject* level = manager ? manager->currentLevelObj.Get() : nullptr;
  if (!level) {
    // The loader said why in the log: its last line.
    _error = "level " + std::to_string(number) + " could not be built";
    if (!rt.log.Recent().empty()) _error += ": " + rt.log.Recent().back();
    return;
  }
  if (Level* info = level->GetComponent<Level>()) {
    _solution = info->solution;
    _levelType = LevelManager::LevelTypeNames()[static_cast<size_t>(info->levelType)];
  } else {
    _error = "level " + std::to_string(number) + ": its root has no \"Level\" component";
    return;
  }
  level->Walk([&](GameObject& o) {
    if (o.GetComponent<PinLongNew>()) _pins.push_back(o.name);
  });
  // A misspelt name in the solution is refused on opening rather than halfway through a play; an
  // empty solution passes.
  for (const std::string& pin : _solution)
    if (std::find(_pins.begin(), _pins.end(), pin) == _pins.end()) {
      _error = "level " + std::to_string(number) + ": its solution names \"" + pin +
               "\", which is not one of its pins";
      return;
    }
  _startTime = rt.time.time;
}

LevelPlayer::~LevelPlayer() {
  // The driver refers to the runtime: it goes first.
  _driver.reset();
  _runtime.reset();
}

double LevelPlayer::Seconds() const { return _runtime->time.time - _startTime; }

void LevelPlayer::Frame() {
  _driver->Frame();
  // The first decision keeps its time: a level won at 10 s and then lost at 11 s is reported as a
  // loss at 10 s.
  if (_decidedAt < 0.0 && Decided()) _decidedAt = Seconds();
}

bool LevelPlayer::Decided() const {
  GameManager* gm = GameManager::instance();
  return gm && (gm->isGameWin || gm->isGameOver);
}

PlayOutcome LevelPlayer::Current() const {
  PlayOutcome out;
  out.seconds = _decidedAt >= 0.0 ? _decidedAt : Seconds();
  GameManager* gm = GameManager::instance();
  // Tested before the win, so a level with both flags set counts as lost; with neither, the
  // default stall stands.
  if (gm && gm->isGameOver) {
    out.kind = PlayOutcome::Kind::Loss;
    out.reason = Common::LoseReason();
  } else if (gm && gm->isGameWin) {
    out.kind = PlayOutcome::Kind::Win;
  }
  return out;
}

// True when no body that counts is faster than `kRestSpeed`. Bodies that are not dynamic, are
// asleep or walk are passed over, and a level without bodies is at rest.
bool LevelPlayer::AtRest() const {
  for (Rigidbody2D* body : _runtime->FindObjectsOfType<Rigidbody2D>()) {
    if (body->bodyType() != RigidbodyType2D::Dynamic || !body->IsSimulating()) continue;
    if (WalksOnItsOwn(*body->gameObject()) || !body->IsAwake()) continue;
    if (body->velocity().Length() > kRestSpeed) return false;
  }
  return true;
}

// The resting frames must follow one another: a single frame with movement sets the count back to
// 0, so a body that is slow for a moment at the top of a bounce does not end the wait.
void LevelPlayer::Settle(double maxSeconds) {
  long long limit = FramesFor(maxSeconds);
  long long hold = FramesFor(kRestHoldSeconds);
  long long resting = 0;
  for (long long i = 0; i < limit && !Decided(); ++i) {
    Frame();
    resting = AtRest() ? resting + 1 : 0;
    if (resting >= hold) return;
  }
}

// Success means the tap was sent, not that the pin moved; `PinMoved` tells that. A failure fills
// `_error`, which also makes `Ok()` false and ends the play under way.
bool LevelPlayer::Pull(const std::string& name) {
  Runtime& rt = *_runtime;
  PinLongNew* pin = FindPin(rt, name);
  if (!pin) {
    _error = "no active pin named \"" + name + "\"";
    return false;
  }
  std::optional<Vec2> world = PinTapPoint(*pin);
  if (!world) {
    _error = "pin \"" + name + "\" has no tap area (a shape on layer \"Drag\")";
    return false;
  }
  std::string error;
  std::optional<Vec2> screen = _driver->WorldToScreen(*world, &error);
  if (!screen) {
    _error = error;
    return false;
  }
  _driver->TapScreen(*screen);
  return true;
}

bool LevelPlayer::PinMoved(const std::string& name) const {
  PinLongNew* pin = FindPin(*_runtime, name);
  return pin && pin->isMoving;
}

PlayOutcome LevelPlayer::Play(const std::vector<std::string>& order, double pace) {
  if (!Ok()) return Current();
  BeginPlay();
  // With three pins `more` is true, true, false: after the last one there is no next pull to wait
  // for, and `EndPlay` runs the rest.
  for (size_t i = 0; i < order.size() && !Decided(); ++i)
    if (!PullNext(order[i], i + 1 < order.size(), pace)) break;
  return EndPlay();
}

void LevelPlayer::BeginPlay() {
  _blocked.clear();
  _pulls = 0;
  Settle(kSettleSeconds);
  // Gives `EndPlay` a start for its stall countdown when the order is empty.
  _lastPull = Seconds();
}

bool LevelPlayer::PullNext(const std::string& name, bool more, double pace) {
  // Taken before the tap, so the pace also counts any game time the tap takes.
  _lastPull = Seconds();
  if (!Pull(name)) return false;
  ++_pulls;
  if (!PinMoved(name)) _blocked.push_back(name);
  if (more) WaitBeforeNextPull(name, _lastPull, pace);
  return true;
}

// When nothing is decided, a last pull at 7 s is followed until 27 s. A failed pull has filled
// `_error` and skips that wait. `Current` is read after the watch that follows a win, so a late
// loss replaces the win.
PlayOutcome LevelPlayer::EndPlay() {
  while (Ok() && !Decided() && Seconds() - _lastPull < kStallSeconds) Frame();
  GameManager* gm = GameManager::instance();
  if (gm && gm->isGameWin && !gm->isGameOver) {
    long long limit = FramesFor(kAfterWinSeconds);
    for (long long i = 0; i < limit && !gm->isGameOver; ++i) Frame();
  }
  PlayOutcome out = Current();
  out.blocked = _blocked;
  out.pulls = _pulls;
  return out;
}

void LevelPlayer::WaitBeforeNextPull(const std::string& pulled, double pulledAt, double pace) {
  auto sliding = [&] {
    PinLongNew* pin = FindPin(*_runtime, pulled);
    return pin && pin->isMoving && !pin->IsStopped();
  };
  // At pace 0.5 the next pull is due 0.5 s after this one; if the pin still slides then, the wait
  // goes on until it stops, up to 3.5 s after the pull. A blocked pin does not slide and adds no
  // wait.
  if (pace > 0.0) {
    // A tap elsewhere would stop a pin that still slides: a player waits for it to get out.
    while (!Decided() && (Seconds() - pulledAt < pace ||
                          (sliding() && Seconds() - pulledAt < pace + kSettleSeconds)))
      Frame();
    return;
  }
  // Let the pin slide out, then let what it held come to rest; never longer than the cap.
  long long hold = FramesFor(kRestHoldSeconds);
  long long resting = 0;
  while (!Decided() && Seconds() - pulledAt < kSettleSeconds) {
    Frame();
    resting = !sliding() && AtRest() ? resting + 1 : 0;
    if (resting >= hold) break;
  }
}

std::vector<fs::path> ShippedLevelFiles(const fs::path& assetsDir, std::string& error) {
  return LevelListFiles(assetsDir, kLevelScene, kLevelList, error);
}

// Reads the scene's JSON directly, without a runtime: first the named node, then its first
// `LevelControl`, then the `lstGameLevel` array. A failure at any step returns an empty list, and
// `error` is left untouched on success.
std::vector<fs::path> LevelListFiles(const fs::path& assetsDir, const std::string& sceneName,
                                     const std::string& listName, std::string& error) {
  fs::path scene = assetsDir / "scenes" / (sceneName + ".json");
  nlohmann::json json;
  try {
    json = ContentLoader::ReadJsonFile(scene.string());
  } catch (const ContentError& e) {
    error = e.what();
    return {};
  }
  std::string where;
  const nlohmann::json* list = json.is_object() && json.contains("roots")
                                   ? FindNamedNode(json["roots"], listName, "/roots", where)
                                   : nullptr;
  if (!list) {
    error = scene.string() + ": no node named \"" + listName + "\"";
    return {};
  }
  const nlohmann::json* control = nullptr;
  std::string controlPath;
  if (list->contains("components") && (*list)["components"].is_array())
    for (size_t i = 0; i < (*list)["components"].size(); ++i) {
      const nlohmann::json& c = (*list)["components"][i];
      if (c.is_object() && c.value("type", std::string()) == "LevelControl") {
        control = &c;
        controlPath = where + "/components/" + std::to_string(i);
        break;
      }
    }
  if (!control || !control->contains("lstGameLevel") || !(*control)["lstGameLevel"].is_array()) {
    error = scene.string() + ": " +
            (control ? controlPath + "/lstGameLevel" : where + "/components") +
            ": expected a LevelControl listing the level templates";
    return {};
  }
  std::vector<fs::path> files;
  const nlohmann::json& entries = (*control)["lstGameLevel"];
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].is_string()) {
      error = scene.string() + ": " + controlPath + "/lstGameLevel/" + std::to_string(i) +
              ": expected a resource path";
      return {};
    }
    files.push_back(ResourceFile(assetsDir, entries[i].get<std::string>()));
  }
  // An empty array is reported as well, so an empty result comes with a message.
  if (files.empty()) error = scene.string() + ": " + controlPath + "/lstGameLevel: lists no level";
  return files;
}

}  // namespace pq
