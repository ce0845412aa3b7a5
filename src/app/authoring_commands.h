#pragma once

#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace pq {

/// The level designers' commands and what their command lines said.
struct AuthoringCommands {
  CLI::App* importLevel = nullptr;
  CLI::App* exportLevel = nullptr;
  CLI::App* playLevel = nullptr;
  std::string mapFile;
  std::string levelFile;
  std::string output;
  std::string playFile;
  std::string assetsDir;
  /// play-level stops after this many frames (tests); 0 runs until the window is closed.
  long long maxFrames = 0;
};

/// Adds `import-level`, `export-level` and `play-level` to the command line.
void AddAuthoringCommands(CLI::App& app, AuthoringCommands& commands);

/// Runs the authoring command that was chosen: true with `code` set (0 done, 1 a file could not
/// be written or no window opened, 2 a fault in the input), false when none was chosen.
bool RunAuthoringCommand(const AuthoringCommands& commands, std::ostream& out, std::ostream& err,
                         int& code);

}  // namespace pq
