/*
 * Resource paths become files below the assets folder, and their JSON becomes cached Prefab
 * objects. Loading only parses; the object tree is built when Template is first called, and the
 * set of names when MayHoldName is. Resources owns the prefabs, and callers hold plain pointers to
 * them.
 */
#include "platform/engine/resources.h"

#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

#include <algorithm>

namespace pq {

namespace fs = std::filesystem;

bool IsSafeRelativePath(const std::string& relative) {
  if (relative.empty() || relative.front() == '/' || relative.front() == '\\') return false;
  // Backslashes are refused on every platform because some treat them as separators; a null
  // character would cut the path short in system calls.
  if (relative.find('\\') != std::string::npos || relative.find('\0') != std::string::npos)
    return false;
  fs::path p(relative);
  if (p.is_absolute() || p.has_root_name()) return false;
  // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

Prefab::Prefab(Runtime& runtime, std::string resourcePath, std::string file, nlohmann::json json)
    : _runtime(runtime),
      _path(std::move(resourcePath)),
      _file(std::move(file)),
      _json(std::move(json)) {}

Prefab::~Prefab() = default;

std::string Prefab::Name() const { return fs::path(_file).stem().string(); }

GameObject* Prefab::Template() const {
  if (_templateTried) return _template.get();
  // Set before building, so a failed build is not repeated, and a call that re-enters during
  // BuildNode gets null instead of recursing.
  _templateTried = true;
  try {
    ContentLoader loader(_runtime);
    LoadContext context(_runtime, _file);
    _template = loader.BuildNode(_json, "", context);
    context.roots.push_back(_template.get());
    loader.Finish(context);
    _template->Walk([](GameObject& o) { o._template = true; });
  } catch (const ContentError& e) {
    _runtime.log.Error(e.what());
    // Finish can fail after the tree exists; dropping it keeps a half-finished template from being
    // returned.
    _template.reset();
  }
  return _template.get();
}

bool Prefab::CollectNames(const nlohmann::json& node, std::set<std::string>& out,
                          std::vector<const Prefab*>& open) const {
  if (!node.is_object()) return true;
  if (auto it = node.find("name"); it != node.end() && it->is_string())
    out.insert(it->get<std::string>());
  if (auto it = node.find("prefab"); it != node.end() && it->is_string()) {
    const Prefab* inner = _runtime.GetResources().Load(it->get<std::string>());
    // `open` holds only the chain being read, so one prefab nested twice side by side is fine,
    // while A holding B holding A is reported as unknown.
    if (!inner || std::find(open.begin(), open.end(), inner) != open.end()) return false;
    open.push_back(inner);
    bool known = inner->CollectNames(inner->_json, out, open);
    open.pop_back();
    if (!known) return false;
  }
  if (auto it = node.find("children"); it != node.end() && it->is_array())
    for (const nlohmann::json& child : *it)
      if (!CollectNames(child, out, open)) return false;
  return true;
}

bool Prefab::MayHoldName(const std::string& name) const {
  if (!_namesTried) {
    _namesTried = true;
    std::set<std::string> names;
    std::vector<const Prefab*> open = {this};
    // A failed walk leaves a partial set, so it is thrown away and _names stays empty, which makes
    // every later query answer true.
    if (CollectNames(_json, names, open)) _names = std::move(names);
  }
  return !_names || _names->count(name) > 0;
}

Resources::Resources(Runtime& runtime, fs::path assetsDir)
    : _runtime(runtime), _assetsDir(std::move(assetsDir)) {}

Resources::~Resources() = default;

std::optional<fs::path> Resources::Resolve(const std::string& relative) const {
  if (!IsSafeRelativePath(relative)) return std::nullopt;
  return _assetsDir / relative;
}

std::optional<fs::path> Resources::FolderOf(const std::string& resourcePath) const {
  std::string rel = resourcePath;
  // "Prefabs/Room/Room1" becomes "prefabs/Room/Room1", which matters where file names are
  // case-sensitive. The slash in the prefix leaves names such as "PrefabsOld" alone.
  const std::string prefix = "Prefabs/";
  if (rel.rfind(prefix, 0) == 0)
    rel = "prefabs/" + rel.substr(prefix.size());
  else if (rel == "Prefabs")
    rel = "prefabs";
  return Resolve(rel);
}

const Prefab* Resources::Load(const std::string& resourcePath) {
  // Only successes are cached, so a missing or broken file is tried again on the next call.
  if (auto it = _loaded.find(resourcePath); it != _loaded.end()) return it->second.get();
  auto base = FolderOf(resourcePath);
  if (!base) {
    _runtime.log.Warning("refused resource path \"" + resourcePath + "\"");
    return nullptr;
  }
  fs::path file = *base;
  // Appends to the last part instead of replacing an extension, so "Room1.b" looks for
  // "Room1.b.json".
  file += ".json";
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return nullptr;
  try {
    auto json = ContentLoader::ReadJsonFile(file.string());
    auto prefab = std::make_unique<Prefab>(_runtime, resourcePath, file.string(), std::move(json));
    const Prefab* out = prefab.get();
    // The map takes over the pointer, not the object, so `out` stays valid until Clear.
    _loaded[resourcePath] = std::move(prefab);
    return out;
  } catch (const ContentError& e) {
    _runtime.log.Error(e.what());
    _faults[resourcePath] = e.what();
    return nullptr;
  }
}

std::string Resources::LoadFault(const std::string& resourcePath) const {
  auto it = _faults.find(resourcePath);
  return it == _faults.end() ? "" : it->second;
}

std::vector<const Prefab*> Resources::LoadAll(const std::string& folder) {
  std::vector<const Prefab*> out;
  auto dir = FolderOf(folder);
  if (!dir) {
    _runtime.log.Warning("refused resource folder \"" + folder + "\"");
    return out;
  }
  std::error_code ec;
  if (!fs::is_directory(*dir, ec)) return out;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(*dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      names.push_back(entry.path().stem().string());
  // Directory order is unspecified, so sorting makes the result repeatable. It compares text:
  // "Room10" comes before "Room2".
  std::sort(names.begin(), names.end());
  // Trailing slashes go, so "Prefabs/Room/" and "Prefabs/Room" share the same cache keys.
  std::string base = folder;
  while (!base.empty() && base.back() == '/') base.pop_back();
  for (const auto& name : names)
    if (const Prefab* p = Load(base + "/" + name)) out.push_back(p);
  return out;
}

// Destroys the prefabs and their templates, so pointers from Load, LoadAll and Loaded must not be
// used afterwards.
void Resources::Clear() {
  _loaded.clear();
  _faults.clear();
}

std::vector<const Prefab*> Resources::Loaded() const {
  std::vector<const Prefab*> out;
  for (const auto& [path, prefab] : _loaded) out.push_back(prefab.get());
  return out;
}

}  // namespace pq
