/*
 * Plays one headless run from start to finish. RunHeadless builds a HeadlessRun, whose Execute
 * checks the options, has OpenRuntime build the runtime, driver and script runner, opens the
 * scene, and then starts the level, plays the script, adds the extra time and takes the
 * screenshot. These steps share the three objects, so OpenRuntime has to succeed first. Bad input
 * ends the run at once with kRunBadInput, while a failed start, script check, screenshot or level
 * build is counted and becomes kRunFailed at the end.
 */
#include "app/run_command.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <system_error>

#include "app/game_hooks.h"
#include "app/game_runtime.h"
#include "core/enums.h"
#include "core/scene_flow.h"
#include "draw/draw_script_steps.h"
#include "heroes/heroes_script_steps.h"
#include "heroes/level_file.h"
#include "platform/clock/clock.h"
#include "platform/clock/date_format.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/headless/driver.h"
#include "platform/headless/level_start.h"
#include "platform/headless/script.h"
#include "platform/sdl/screenshot.h"
#include "platform/store/preferences_store.h"
#include "services/ads_script_steps.h"

namespace pq {
namespace {

namespace fs = std::filesystem;

// Both names are compared with scene names as plain text, so they must match the scene files
// exactly.
constexpr const char* kHomeScene = "MainHome";
constexpr const char* kLevelScene = "MainGame";

/// Why `file` cannot be played as a Heroes level, or "" when it looks like one: JSON whose root
/// node carries a "Level" component. Its content is checked in full when the level is built.
std::string NotALevel(const fs::path& file) {
  nlohmann::json node;
  try {
    node = ContentLoader::ReadJsonFile(file.string());
  } catch (const ContentError& e) {
    return e.what();
  }
  // The type is fetched as JSON rather than as a string, so a component whose "type" is a number
  // compares unequal instead of throwing.
  if (node.is_object() && node.contains("components") && node["components"].is_array())
    for (const auto& component : node["components"])
      if (component.is_object() && component.value("type", nlohmann::json()) == "Level") return "";
  return file.string() + " is not a Heroes level: its root node has no \"Level\" component";
}

// Always two decimals: 60.0 becomes "60.00 s". A longer text is cut to the buffer by snprintf.
std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}

/// "Heroes" for "heroes": the mode's name as the level keys spell it.
std::string ModeName(const std::string& mode) {
  if (mode.empty()) return mode;
  std::string name = mode;
  // Shifts by the distance between the two cases, 'h' to 'H', which is right only when the first
  // letter is a lower-case a to z.
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

/// Without a starter registered by the home screen: what its play buttons do.
bool StartLevelDirectly(const std::string& mode, int level, std::string& error) {
  // Any mode other than "Heroes" counts as Draw here.
  GameType type = mode == "Heroes" ? GameType::Heroes : GameType::Draw;
  if (SceneFlow::StartLevel(type, level)) return true;
  error = "the game refused to start it (is it unlocked? see the log)";
  return false;
}

// Keeps references to the options and both streams, so the caller's objects must outlive it.
class HeadlessRun {
 public:
  HeadlessRun(const RunOptions& options, std::ostream& out, std::ostream& err)
      : _options(options), _out(out), _err(err) {}

  int Execute();

 private:
  bool OpenRuntime();
  bool StartLevel();
  bool RunUntil(const std::function<bool()>& done, double seconds);
  bool WriteScreenshot();

  const RunOptions& _options;
  std::ostream& _out;
  std::ostream& _err;
  // Declared before the driver and the runner, which are built on top of it: members are destroyed
  // in reverse order, so the runtime goes last.
  std::unique_ptr<Runtime> _runtime;
  std::unique_ptr<HeadlessDriver> _driver;
  std::unique_ptr<ScriptRunner> _runner;
};

// Builds the runtime, then the driver on it, then the runner on the driver. On failure the reason
// goes to _err and the other two stay null.
bool HeadlessRun::OpenRuntime() {
  GameRuntimeOptions options;
  options.profileDir = _options.dataDir;
  options.assetsDir = _options.assetsDir;
  options.seed = _options.seed;
  options.headless = true;
  std::string error;
  _runtime = OpenGameRuntime(options, _err, &error);
  if (!_runtime) {
    _err << "pinquest run: " << error << "\n";
    return false;
  }
  _driver = std::make_unique<HeadlessDriver>(*_runtime, GameHeadlessHooks(*_runtime));
  _runner = std::make_unique<ScriptRunner>(*_driver);
  // The steps of each feature are added here, before Execute checks or plays the script with this
  // runner.
  RegisterAdsScriptSteps(*_runner);
  RegisterHeroesScriptSteps(*_runner);
  RegisterDrawScriptSteps(*_runner);
  // Set before Execute opens the first scene, so the path is in place whenever a level gets built.
  if (_options.levelFile) LevelFile::Of(*_runtime).path = *_options.levelFile;
  return true;
}

// Tests the condition before each frame, so one that already holds costs no frame. The limit is
// cut down to whole frames, and the last call to done() takes the final frame into account.
bool HeadlessRun::RunUntil(const std::function<bool()>& done, double seconds) {
  long long limit = static_cast<long long>(seconds / HeadlessDriver::kFrameSeconds);
  for (long long i = 0; i < limit && !done(); ++i) _driver->Frame();
  return done();
}

// Reads _options.start without a check, so it may be called only when that option is set.
bool HeadlessRun::StartLevel() {
  Runtime& rt = *_runtime;
  std::string mode = ModeName(*_options.start);
  if (!RunUntil([&] { return rt.ActiveSceneName() == kHomeScene; }, kStartWaitSeconds)) {
    _out << "the home screen did not open within " << Seconds(kStartWaitSeconds)
         << "; the open scene is \"" << rt.ActiveSceneName() << "\"\n";
    return false;
  }
  // Without --level the number comes from the profile, under "LockLevelHeroes" for Heroes, and is
  // 1 when the profile has no such key.
  int level = _options.level ? *_options.level : rt.Prefs().GetInt("LockLevel" + mode, 1);
  _out << "starting level " << level << " of " << mode << "\n";
  std::string error;
  LevelStart& starter = rt.Service<LevelStart>();
  // A starter registered with the runtime takes precedence; the direct call is the fallback.
  bool started = starter.HasStarter() ? starter.Start(mode, level, error)
                                      : StartLevelDirectly(mode, level, error);
  if (!started) {
    _out << "level " << level << " of " << mode << " did not start: " << error << "\n";
    return false;
  }
  // A true result so far means only that the start was accepted. The scene changes while frames
  // run, so wait until the home screen is gone.
  if (!RunUntil([&] { return rt.ActiveSceneName() != kHomeScene; }, kStartWaitSeconds)) {
    _out << "level " << level << " of " << mode << " did not start: the home screen stayed open\n";
    return false;
  }
  return true;
}

bool HeadlessRun::WriteScreenshot() {
  std::string error;
  if (!RenderScreenshot(*_runtime, *_options.screenshot, &error)) {
    _out << "screenshot " << _options.screenshot->string() << " not written: " << error << "\n";
    return false;
  }
  _out << "screenshot " << _options.screenshot->string() << " (" << _runtime->screen.width << "x"
       << _runtime->screen.height << ")\n";
  return true;
}

// The clock text, the script file and the level file are checked before the runtime opens, so a
// mistake in them leaves the profile folder untouched.
int HeadlessRun::Execute() {
  std::optional<DateTime> clockStart;
  if (_options.clock) {
    clockStart = ParseIso(*_options.clock);
    if (!clockStart) {
      _err << "pinquest run: --clock wants \"YYYY-MM-DD HH:MM:SS\", got \"" << *_options.clock
           << "\"\n";
      return kRunBadInput;
    }
  }
  std::string scriptText;
  if (_options.script) {
    std::ifstream in(*_options.script, std::ios::binary);
    std::error_code ec;
    // Opening a directory as a stream can succeed on Linux, so a folder given as the script has to
    // be caught separately.
    if (!in || fs::is_directory(*_options.script, ec)) {
      _err << "pinquest run: cannot read the script " << _options.script->string() << "\n";
      return kRunBadInput;
    }
    std::ostringstream text;
    text << in.rdbuf();
    scriptText = text.str();
  }
  if (_options.levelFile) {
    std::error_code fileError;
    // The error_code overload returns false for a path that cannot be examined, where the other
    // one would throw.
    if (!fs::is_regular_file(*_options.levelFile, fileError)) {
      _err << "pinquest run: cannot read the level file " << _options.levelFile->string() << "\n";
      return kRunBadInput;
    }
    // The file replaces the level that MainGame builds, so a run that never opens MainGame
    // would ignore it.
    bool opensLevelScene = _options.scene == kLevelScene || _options.start == "heroes";
    if (!opensLevelScene) {
      _err << "pinquest run: --level-file is played in the " << kLevelScene
           << " scene: add --scene " << kLevelScene << "\n";
      return kRunBadInput;
    }
    if (std::string problem = NotALevel(*_options.levelFile); !problem.empty()) {
      _err << "pinquest run: " << problem << "\n";
      return kRunBadInput;
    }
  }
  if (!OpenRuntime()) return kRunBadInput;
  Runtime& rt = *_runtime;

  // The clock is set before the first scene loads, so that scene already starts at the requested
  // time.
  if (clockStart) {
    Clock* clock = _driver->GetClock();
    if (!clock) {
      _err << "pinquest run: this build has no clock to set\n";
      return kRunBadInput;
    }
    clock->SetNow(*clockStart);
  }
  // Read the script before anything runs: a wrong line costs nothing.
  std::string source = _options.script ? _options.script->string() : "";
  if (_options.script && _runner->Check(scriptText, source, _out).exitCode != ScriptRunner::kPassed)
    return kRunBadInput;

  // Added before LoadSceneNow, so the first scene is reported like the later ones.
  rt.AddSceneLoadedListener([this](Scene& scene) {
    _out << "scene " << scene.Name() << " opened at " << Seconds(_driver->RealSeconds())
         << " (frame " << _driver->FramesRun() << ")\n";
  });
  std::error_code ec;
  fs::path sceneFile = _options.assetsDir / "scenes" / (_options.scene + ".json");
  // Checked ahead of loading to tell a misspelt scene name from a scene that exists but fails to
  // open.
  if (!fs::is_regular_file(sceneFile, ec)) {
    _err << "pinquest run: there is no scene \"" << _options.scene << "\" (no file "
         << sceneFile.string() << ")\n";
    return kRunBadInput;
  }
  std::string error;
  if (!rt.LoadSceneNow(_options.scene, &error)) {
    _err << "pinquest run: cannot open scene \"" << _options.scene << "\": " << error << "\n";
    return kRunBadInput;
  }

  int failures = 0;
  if (_options.start && !StartLevel()) ++failures;
  // The script is skipped when the level did not start, since its steps would act on the wrong
  // scene.
  if (_options.script && failures == 0) {
    ScriptResult result = _runner->Run(scriptText, source, _out);
    // A script error is bad input and ends the run without a summary. Failed checks add one
    // failure per message instead.
    if (result.exitCode == ScriptRunner::kScriptError) return kRunBadInput;
    failures += static_cast<int>(result.messages.size());
  }
  // A frame count wins over seconds. The single frame is run only when there is no script and no
  // level start either.
  if (_options.frames) _driver->Frames(*_options.frames);
  else if (_options.seconds) _driver->RunRealSeconds(*_options.seconds);
  else if (!_options.script && !_options.start) _driver->Frame();

  // Taken after the extra time, so the picture shows the final state.
  if (_options.screenshot && !WriteScreenshot()) ++failures;
  // A level that could not be built does not stop the run by itself, so the recorded fault is
  // picked up here and fails the run even if the script passed.
  if (const std::string& fault = LevelFile::Of(rt).buildFault; !fault.empty()) {
    _out << "a level could not be built: " << fault << "\n";
    ++failures;
  }

  _out << "ran " << _driver->FramesRun() << (_driver->FramesRun() == 1 ? " frame (" : " frames (")
       << Seconds(_driver->RealSeconds())
       << "); final scene " << rt.ActiveSceneName() << "\n";
  if (failures > 0) {
    _out << failures << (failures == 1 ? " failure\n" : " failures\n");
    return kRunFailed;
  }
  return kRunOk;
}

}  // namespace

int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err) {
  HeadlessRun run(options, out, err);
  return run.Execute();
}

}  // namespace pq
