/*
 * Builds a game runtime in a fixed order: the profile folder, the preferences store inside it, the
 * runtime, its content, then a check of the settings.
 */
#include "app/game_runtime.h"

#include <ostream>
#include <system_error>

#include "app/content_registration.h"
#include "app/settings_check.h"
#include "platform/engine/runtime.h"
#include "platform/store/preferences_store.h"
#include "platform/store/sqlite_store.h"

namespace pq {

namespace fs = std::filesystem;

std::unique_ptr<Runtime> OpenGameRuntime(const GameRuntimeOptions& options, std::ostream& err,
                                         std::string* error) {
  std::error_code ec;
  fs::create_directories(options.profileDir, ec);
  // What counts is whether the path is a folder afterwards, so one that already existed passes;
  // `ec` just supplies the wording of the error.
  if (!fs::is_directory(options.profileDir)) {
    if (error)
      *error = "cannot use the data folder " + options.profileDir.string() + ": " +
               (ec ? ec.message() : std::string("not a folder"));
    return nullptr;
  }
  RuntimeOptions ro;
  ro.assetsDir = options.assetsDir;
  ro.profileDir = options.profileDir;
  ro.seed = options.seed;
  ro.headless = options.headless;
  std::ostream* out = &err;
  ro.store = OpenSqliteStore(options.profileDir, [out](const std::string& line) { *out << line << "\n"; });
  if (!ro.store) err << "pinquest: playing on with preferences kept in memory only\n";
  auto runtime = std::make_unique<Runtime>(std::move(ro));
  RegisterAllContent(*runtime);
  // Setting values the check complains about are logged as warnings and do not stop the game from
  // opening.
  for (const std::string& line : CheckSettingValues(runtime->settings.All()))
    runtime->log.Warning("settings: " + line);
  return runtime;
}

}  // namespace pq
