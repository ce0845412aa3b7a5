/*
 * Converts levels to and from Tiled maps and plays one in a window while it is being edited.
 * AddAuthoringCommands binds each option to a field of one AuthoringCommands and keeps the
 * subcommand pointers there; after the parse, RunAuthoringCommand asks those pointers which
 * command was chosen and passes the same object to its handler. That object must therefore stay
 * alive, at the same address, from the first call to the last. Import and export finish reading
 * their input before they write, so a TiledError leaves an existing output file untouched.
 */
#include "app/authoring_commands.h"

#include "app/assets_dir.h"
#include "app/content_registration.h"
#include "app/level_session.h"
#include "app/tiled_map.h"
#include "platform/engine/runtime.h"
#include "platform/sdl/window.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace pq {
namespace {

namespace fs = std::filesystem;

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadInput = 2;

int ImportLevel(const AuthoringCommands& c, std::ostream& out, std::ostream& err) {
  nlohmann::json level;
  try {
    level = ImportTiledMapFile(c.mapFile);
  } catch (const TiledError& e) {
    err << "pinquest import-level: " << e.what() << "\n";
    return kBadInput;
  }
  // Without --output the JSON alone goes to `out`, with no "wrote" line after it, so the printed
  // text can be piped on as a level file.
  if (c.output.empty()) {
    out << level.dump(1) << "\n";
    return kDone;
  }
  std::string error;
  if (!WriteJsonFile(c.output, level, error)) {
    err << "pinquest import-level: " << error << "\n";
    return kFailed;
  }
  // The file is already written here. On a level without "children", the non-const operator[]
  // would add a null entry whose size is 0, which changes only this copy in memory.
  out << "wrote " << c.output << " (" << LevelMode(level) << " level, " << level["children"].size()
      << " pieces)\n";
  return kDone;
}

int ExportLevel(const AuthoringCommands& c, std::ostream& out, std::ostream& err) {
  nlohmann::json map;
  try {
    map = ExportTiledMap(ReadLevelOrMap(c.levelFile), c.levelFile);
  } catch (const TiledError& e) {
    err << "pinquest export-level: " << e.what() << "\n";
    return kBadInput;
  }
  std::string error;
  if (!WriteJsonFile(c.output, map, error)) {
    err << "pinquest export-level: " << error << "\n";
    return kFailed;
  }
  out << "wrote " << c.output << "\n";
  return kDone;
}

// Declaration order matters: the session refers to the runtime and so is declared after it, which
// destroys it first. Content is registered before the session opens a level.
int PlayLevel(const AuthoringCommands& c, std::ostream& out, std::ostream& err) {
  std::string error;
  auto assets = FindAssetsDir(ProcessAssetsDirSearch(c.assetsDir), &error);
  if (!assets) {
    err << "pinquest: " << error << "\n";
    return kBadInput;
  }
  RuntimeOptions options;
  options.assetsDir = *assets;
  options.headless = false;
  // Progress made while trying a level stays in memory: the player's profile is left alone.
  Runtime runtime(std::move(options));
  RegisterAllContent(runtime);
  LevelSessionOptions sessionOptions;
  sessionOptions.log = &out;
  LevelSession session(runtime, c.playFile, sessionOptions);
  if (!session.Open()) return kFailed;
  WindowOptions window;
  window.title = "pinquest: " + fs::path(c.playFile).filename().string();
  window.maxFrames = c.maxFrames;
  // Captures the session by reference, so the callback must not be called once PlayLevel has
  // returned.
  window.beforeFrame = [&session] { session.BeforeFrame(); };
  return RunWindow(runtime, window) == 0 ? kDone : kFailed;
}

}  // namespace

void AddAuthoringCommands(CLI::App& app, AuthoringCommands& c) {
  c.importLevel = app.add_subcommand("import-level", "turn a Tiled map into a level file");
  c.importLevel->add_option("MAP", c.mapFile, "the map (.tmj)")
      ->required()
      ->check(CLI::ExistingFile);
  c.importLevel->add_option("-o,--output", c.output, "the level file to write (default: print it)");
  c.importLevel->footer(
      "\nOne tile is one world unit, the world's origin the map's centre. The map's properties "
      "\n\"mode\", \"name\", \"levelType\" and \"solution\" describe the level; each object's "
      "class "
      "\nnames its piece (tools/tiled/ offers them in Tiled). A fault names the map and the "
      "\nobject id; exit code 2.");

  c.exportLevel = app.add_subcommand("export-level", "write a level file as a Tiled map");
  c.exportLevel->add_option("LEVEL", c.levelFile, "the level (.json)")
      ->required()
      ->check(CLI::ExistingFile);
  // Shares `output` with import-level, which works because RunCli accepts at most one subcommand.
  // It is required here, so ExportLevel has no branch for printing the map.
  c.exportLevel->add_option("-o,--output", c.output, "the map to write (.tmj)")->required();

  c.playLevel = app.add_subcommand(
      "play-level", "play a level file or Tiled map in the window, again whenever it is saved");
  c.playLevel->add_option("FILE", c.playFile, "the level (.json) or map (.tmj)")
      ->required()
      ->check(CLI::ExistingFile);
  c.playLevel->add_option("--assets-dir", c.assetsDir,
                          "content folder (default: as the game finds it)");
  c.playLevel->add_option("--frames", c.maxFrames, "close the window after this many frames")
      ->check(CLI::NonNegativeNumber);
  c.playLevel->footer(
      "\nThe file is looked at four times a second; a version that cannot be played shows its "
      "\nfault over the last good one. F5 checks the level as verify-levels does and shows the "
      "\ntable. Progress stays in memory.");
}

// Each pointer is tested before it is dereferenced because it stays null until
// AddAuthoringCommands has run; the App itself then converts to true only if its command was
// parsed. `code` is left unchanged when the result is false.
bool RunAuthoringCommand(const AuthoringCommands& c, std::ostream& out, std::ostream& err,
                         int& code) {
  if (c.importLevel && *c.importLevel)
    code = ImportLevel(c, out, err);
  else if (c.exportLevel && *c.exportLevel)
    code = ExportLevel(c, out, err);
  else if (c.playLevel && *c.playLevel)
    code = PlayLevel(c, out, err);
  else
    return false;
  return true;
}

}  // namespace pq
