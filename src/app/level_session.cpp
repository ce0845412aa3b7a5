/*
 * Plays one level file in the engine's scenes and swaps in each changed version that passes a
 * trial. Load writes what it read to a candidate copy, tries that in a throwaway player, and only
 * then renames it over the staged copy the scene is pointed at. BeforeFrame drives the rest: it
 * polls the file, reacts to F5 and collects the check, which runs on another thread with its own
 * copy. Faults and tables are kept as members that ShowOverlay turns into panel text, so it has to
 * run after either changes. Open comes first, since it makes the folder that holds the copies.
 */
#include "app/level_session.h"

#include "app/draw_level_player.h"
#include "app/level_player.h"
#include "app/tiled_map.h"
#include "app/verify_draw_levels.h"
#include "core/common.h"
#include "core/level_keys.h"
#include "heroes/level_file.h"
#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/store/preferences_store.h"
#include "platform/ui/text.h"

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

namespace pq {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr const char* kHeroesScene = "MainGame";
constexpr const char* kDrawScene = "DrawMaster";
/// The scene on screen while no version of the file has played yet: only the fault over it.
constexpr const char* kWaitingScene = "PlayLevel";
// Written to "Life" by each Heroes load, and the floor that BeforeFrame restores.
constexpr int kStartLives = 3;

/// The overlay: a panel at the top of the screen, over the level strip, that never takes a tap.
const json& OverlayJson() {
  // Built on the first call and then shared. The panel starts inactive with empty text;
  // ShowOverlay sets both.
  static const json overlay = {
      {"name", LevelSession::kOverlayName},
      {"components", {{{"type", "Canvas"}, {"sortingOrder", 900}}}},
      {"children",
       {{{"name", LevelSession::kPanelName},
         {"active", false},
         {"rect", {{"anchor", "top"}, {"size", {1040, 820}}, {"anchoredPosition", {0, -440}}}},
         {"components",
          {{{"type", "Image"},
            {"color", "#141826f2"},
            {"cornerRadius", 36},
            {"raycastTarget", false}}}},
         {"children",
          {{{"name", LevelSession::kTextName},
            {"rect", {{"anchor", "stretch"}, {"size", {-64, -56}}}},
            {"components",
             {{{"type", "Text"},
               {"text", ""},
               {"fontSize", 34},
               {"minFontSize", 20},
               {"alignment", "UpperLeft"},
               {"color", "#ffffff"}}}}}}}}}}};
  return overlay;
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again: "a" to "aa" turns "aba" into "aabaa" and ends.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // An empty pattern matches at every position, so the loop below would never end.
  if (from.empty()) return text;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

/// The check's table turned on its side for the portrait screen: one column a line ("WINS  1"),
/// the problems and the summary after it, as the terminal prints them.
std::string ScreenTable(const std::string& table) {
  // Only the first two lines are taken as header and row. A header "WINS LOSSES" over a row "1 pin
  // a first" becomes "WINS   1" and "LOSSES   pin a first".
  std::istringstream in(table);
  std::string header, row, line, out;
  std::getline(in, header);
  std::getline(in, row);
  std::istringstream names(header), values(row);
  std::vector<std::string> columns;
  for (std::string name; names >> name;) columns.push_back(name);
  // A row saying the level cannot be played is a sentence, not cells, so it is kept whole.
  if (row.find("cannot be played") != std::string::npos || columns.empty()) {
    out = row + "\n";
  } else {
    for (size_t i = 0; i < columns.size(); ++i) {
      std::string value;
      if (i + 1 == columns.size()) {
        std::getline(values >> std::ws, value);  // the losses, spaces and all
      } else {
        values >> value;
      }
      // A row with fewer cells than the header leaves the value empty, which shows as "-".
      out += columns[i] + "   " + (value.empty() ? "-" : value) + "\n";
    }
  }
  while (std::getline(in, line)) out += line + "\n";
  return out;
}

}  // namespace

LevelSession::LevelSession(Runtime& runtime, fs::path file, LevelSessionOptions options)
    : _runtime(runtime), _file(std::move(file)), _options(std::move(options)) {}

LevelSession::~LevelSession() {
  // The check reads its copy inside the folder removed below. The future's own destructor would
  // also wait, but only after this body, when the folder is already gone.
  if (_check.valid()) _check.wait();
  std::error_code ec;
  if (!_stageDir.empty()) fs::remove_all(_stageDir, ec);
}

void LevelSession::Say(const std::string& line) const {
  if (_options.log) *_options.log << line << "\n";
}

bool LevelSession::Open() {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "pinquest-play-XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, so afterwards the pattern holds the real
  // folder name.
  if (ec || !::mkdtemp(pattern.data())) {
    Say("pinquest play-level: cannot make a folder for the level under " + pattern);
    return false;
  }
  _stageDir = pattern;
  // The time is taken before Load reads the file, so a save made during the load differs from it
  // and is picked up by a later poll. If the time cannot be read, _seenAny stays false and the
  // first readable time counts as a change.
  _seen = fs::last_write_time(_file, ec);
  _seenAny = !ec;
  Load();
  return true;
}

// Builds a player just to ask for its error, then drops it. It runs before any scene is touched,
// which is what lets a bad version leave the current one alone.
std::string LevelSession::Probe(const std::string& mode, const fs::path& candidate) const {
  LevelSource source{1, candidate, _runtime.GetResources().AssetsDir()};
  std::string error;
  if (mode == "Heroes") {
    LevelPlayer player(source, 1);
    error = player.Error();
  } else {
    DrawLevelPlayer player(source, 1);
    error = player.Error();
  }
  return error;
}

bool LevelSession::Load() {
  const fs::path candidate = _stageDir / "candidate.json";
  const fs::path staged = _stageDir / "level.json";
  std::string fault;
  std::string mode;
  try {
    json level = ReadLevelOrMap(_file);
    mode = LevelMode(level);
    // Throwing here sends a failed write down the same path as a file that cannot be read.
    if (!WriteJsonFile(candidate, level, fault)) throw TiledError(fault);
    fault = Probe(mode, candidate);
    // The probe names its copy; the designer knows the file.
    fault =
        ReplaceAll(fault, candidate.string(),
                   _file.extension() == ".tmj" ? _file.string() + " (imported)" : _file.string());
  } catch (const TiledError& e) {
    fault = e.what();
  }
  std::error_code ec;
  if (fault.empty()) {
    // Both names are in one folder, so the rename swaps the whole file at once and level.json is
    // never half written.
    fs::rename(candidate, staged, ec);
    if (ec) fault = "cannot keep a copy of the level in " + _stageDir.string();
  }
  // So far the staged copy, _mode and the scene are as they were, so returning here keeps the last
  // version playing. The first time there may be no scene, and ShowOverlay builds its overlay only
  // over an active one.
  if (!fault.empty()) {
    _error = fault;
    Say("not played: " + fault);
    if (!_runtime.ActiveScene()) _runtime.OpenEmptyScene(kWaitingScene);
    ShowOverlay();
    return false;
  }

  // The shared state from here on is set before LoadSceneNow, so that the scene starts with it in
  // place.
  const GameType type = mode == "Heroes" ? GameType::Heroes : GameType::Draw;
  _mode = mode;
  if (type == GameType::Heroes) _runtime.Prefs().SetInt("Life", kStartLives);
  Common::TypeGame() = type;
  LevelKeys::SetLockLevel(type, 1);
  LevelKeys::SetCurrentLevel(type, 1);
  LevelFile& levelFile = LevelFile::Of(_runtime);
  levelFile.path = staged;
  levelFile.buildFault.clear();
  std::string error;
  if (!_runtime.LoadSceneNow(mode == "Heroes" ? kHeroesScene : kDrawScene, &error)) {
    _error = error;
    Say("not played: " + error);
    ShowOverlay();
    return false;
  }
  _error.clear();
  _table.clear();
  // Counts only versions whose scene loaded. F5 needs at least one, and OverlayText words its
  // fault by it.
  ++_loads;
  Say("playing " + _file.string() + " (" + mode + ")");
  ShowOverlay();
  return true;
}

void LevelSession::BeforeFrame() {
  ++_calls;
  // Lives never run out while a level is being made: the designer plays on after any loss.
  if (_mode == "Heroes" && _runtime.Prefs().GetInt("Life", 0) < kStartLives)
    _runtime.Prefs().SetInt("Life", kStartLives);
  // The count is raised before this test, so the file is looked at on calls 15, 30, 45 and so on.
  if (_calls % kPollFrames == 0) {
    std::error_code ec;
    fs::file_time_type now = fs::last_write_time(_file, ec);
    // A file missing for a moment is being saved: the next look finds it.
    if (!ec && (!_seenAny || now != _seen)) {
      // Stored before loading and whatever Load returns, so a broken version is tried once, not at
      // every poll.
      _seen = now;
      _seenAny = true;
      Load();
    }
  }
  // Assigning over a running future would block the frame until that check ended, so F5 is ignored
  // meanwhile.
  if (_runtime.Service<Input>().GetKeyDown(KeyCode::F5) && !_check.valid() && _loads > 0)
    StartCheck();
  // A wait of zero seconds only asks for the state. get() then leaves the future invalid, which
  // ends Checking() and lets F5 work again.
  if (_check.valid() && _check.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    _table = _check.get();
    Say(_table);
    ShowOverlay();
  }
}

void LevelSession::StartCheck() {
  // The check plays a copy of its own: a reload meanwhile replaces the level being played.
  const fs::path copy = _stageDir / "check.json";
  std::error_code ec;
  fs::copy_file(_stageDir / "level.json", copy, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    // Goes to the table, not to _error, because the level itself is still playing.
    _table = "the level cannot be checked: " + ec.message();
    ShowOverlay();
    return;
  }
  LevelSource source{1, copy, _runtime.GetResources().AssetsDir()};
  PlayPlan plan = _options.plan;
  if (plan.threads == 0) {
    // Leave a processor to the window.
    unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the number is unknown: 8 gives 7 threads, while 1 and
    // 0 give 1.
    plan.threads = cores > 1 ? static_cast<int>(cores) - 1 : 1;
  }
  // The task gets copies and never touches the session, since a reload may change _mode while it
  // runs.
  const std::string mode = _mode;
  const std::string shown = _file.string();
  // The launch policy matters: a deferred task would never report ready to the poll in
  // BeforeFrame.
  _check = std::async(std::launch::async, [source, plan, mode, shown] {
    LevelReport report = mode == "Heroes" ? VerifyLevel(source, plan)
                                          : VerifyDrawLevel(source, plan.seeds, plan.threads);
    report.file = shown;
    std::ostringstream out;
    PrintLevelTable({report}, out);
    return ScreenTable(out.str());
  });
  ShowOverlay();
}

void LevelSession::WaitForCheck() {
  // Only waits; the result stays in the future until the next BeforeFrame takes it.
  if (_check.valid()) _check.wait();
}

std::string LevelSession::OverlayText() const {
  std::string text;
  // The designer knows where the file is: its name reads better on a phone-wide panel.
  if (!_error.empty())
    text = (_loads > 0 ? "Not played, the last good version stays:\n" : "Not played:\n") +
           ReplaceAll(_error, _file.string(), _file.filename().string());
  // While a check runs, its progress line hides the table of the one before.
  std::string check = _check.valid() ? std::string("Checking the level…") : _table;
  if (!check.empty()) text += (text.empty() ? "" : "\n\n") + check;
  return text;
}

void LevelSession::ShowOverlay() {
  GameObject* overlay = _runtime.FindAnywhere(kOverlayName);
  if (!overlay && _runtime.ActiveScene()) {
    try {
      overlay = _runtime.InstantiateJson(OverlayJson(), "play-level overlay");
      // Keeps the overlay through scene loads, so later calls find it by name instead of building
      // another.
      _runtime.DontDestroyOnLoad(overlay);
    } catch (const ContentError& e) {
      Say(std::string("the overlay cannot be built: ") + e.what());
      return;
    }
  }
  if (!overlay) return;
  const std::string text = OverlayText();
  if (GameObject* panel = overlay->FindDeep(kPanelName)) panel->SetActive(!text.empty());
  if (GameObject* node = overlay->FindDeep(kTextName))
    if (Text* label = node->GetComponent<Text>()) label->SetText(text);
}

}  // namespace pq
