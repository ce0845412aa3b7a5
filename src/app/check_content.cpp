/*
 * Loads the settings, scenes, prefabs and levels of an assets folder through one headless runtime
 * and reports what fails. Every failure goes through the `fault` lambda, which prints the line and
 * counts it, so the summary and the exit code agree with the lines printed. Content must be
 * registered before the first scene or template is built. A faulty file does not end the run; the
 * check goes on to the next one.
 */
#include "app/check_content.h"

#include "app/content_registration.h"
#include "app/settings_check.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/engine/settings.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/content_registration.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/engine/settings.h"

namespace pq {
namespace {

namespace fs = std::filesystem;

/// The .json files under `dir` (recursively when asked), ordered by path.
std::vector<fs::path> JsonFiles(const fs::path& dir, bool recursive) {
  std::vector<fs::path> files;
  std::error_code ec;
  // A missing folder gives an empty list, so an assets folder without prefabs reports "0 prefabs"
  // and no fault.
  if (!fs::is_directory(dir, ec)) return files;
  auto keep = [&](const fs::directory_entry& entry) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json")
      files.push_back(entry.path());
  };
  if (recursive)
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) keep(entry);
  else
    for (const auto& entry : fs::directory_iterator(dir, ec)) keep(entry);
  // Directory iteration has no specified order; sorting makes two runs report faults in the same
  // order.
  std::sort(files.begin(), files.end());
  return files;
}

std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

int CheckContent(const fs::path& assetsDir, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (!fs::is_directory(assetsDir, ec)) {
    err << "pinquest check-content: no assets folder at " << assetsDir.string() << "\n";
    return 2;
  }
  size_t faults = 0;
  auto fault = [&](const std::string& line) {
    out << line << "\n";
    ++faults;
  };

  fs::path settingsFile = assetsDir / "settings.json";
  if (fs::exists(settingsFile, ec)) {
    Settings settings;
    std::string error;
    // A failed load does not skip the value check: whatever All() then holds is still examined, so
    // this file can give several lines. A missing settings.json is no fault.
    if (!settings.LoadFile(settingsFile, &error)) fault(error);
    for (const std::string& line : CheckSettingValues(settings.All()))
      fault(settingsFile.string() + ": " + line);
  }

  RuntimeOptions options;
  options.assetsDir = assetsDir;
  options.seed = 1;
  Runtime runtime(std::move(options));
  // Faults are printed here, once each.
  runtime.log.muted = true;
  RegisterAllContent(runtime);

  std::vector<fs::path> scenes = JsonFiles(assetsDir / "scenes", false);
  for (const fs::path& file : scenes) {
    std::string error;
    // Scenes are loaded by name, not by path: scenes/Boot.json is asked for as "Boot". That is why
    // the scene search above does not go into subfolders.
    if (!runtime.LoadSceneNow(file.stem().string(), &error)) fault(error);
  }

  // Prefabs and level templates are both node trees built on their own.
  auto checkTemplate = [&](const fs::path& file) {
    try {
      nlohmann::json json = ContentLoader::ReadJsonFile(file.string());
      // Loader and context are new for each file, so nothing gathered for one template carries
      // over to the next. `root` owns the tree while context.roots holds only a plain pointer to
      // it, and that pointer has to be in place before Finish runs. The tree is destroyed at the
      // end of the try block.
      ContentLoader loader(runtime);
      LoadContext context(runtime, file.string());
      std::unique_ptr<GameObject> root = loader.BuildNode(json, "", context);
      context.roots.push_back(root.get());
      loader.Finish(context);
    } catch (const ContentError& e) {
      fault(e.what());
    }
  };
  std::vector<fs::path> prefabs = JsonFiles(assetsDir / "prefabs", true);
  for (const fs::path& file : prefabs) checkTemplate(file);
  std::vector<fs::path> levels = JsonFiles(assetsDir / "levels", true);
  for (const fs::path& file : levels) checkTemplate(file);

  out << "checked " << Plural(scenes.size(), "scene", "scenes") << ", "
      << Plural(prefabs.size(), "prefab", "prefabs") << " and "
      << Plural(levels.size(), "level", "levels") << ": "
      << (faults == 0 ? std::string("no faults") : Plural(faults, "fault", "faults")) << "\n";
  return faults == 0 ? 0 : 1;
}

}  // namespace pq
