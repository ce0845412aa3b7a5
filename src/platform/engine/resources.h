#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pq {

class GameObject;
class Runtime;

/// A template of objects loaded from a prefab file.
class Prefab {
 public:
  Prefab(Runtime& runtime, std::string resourcePath, std::string file, nlohmann::json json);
  ~Prefab();

  /// The resource path it was loaded by, e.g. "Prefabs/Room/Room1".
  const std::string& Path() const { return _path; }
  /// The file name without folder and extension ("Room1").
  std::string Name() const;
  const std::string& File() const { return _file; }
  const nlohmann::json& Json() const { return _json; }
  /// The template's objects, built on first use: never active, never awoken, in no scene.
  /// Null when the template cannot be built (the fault is logged).
  GameObject* Template() const;
  /// False when no object of the template can be named `name` (its nodes and the templates
  /// they nest say so), so a search by name can pass it by without building it. True when
  /// one may be, or when that cannot be told (a broken or self-nesting template).
  bool MayHoldName(const std::string& name) const;

 private:
  /// Adds the names `node` of this template, its children and the templates they nest give
  /// to `out`; false when that cannot be told (`open`: the templates being read, for loops).
  bool CollectNames(const nlohmann::json& node, std::set<std::string>& out,
                    std::vector<const Prefab*>& open) const;

  Runtime& _runtime;
  std::string _path;
  std::string _file;
  nlohmann::json _json;
  mutable std::unique_ptr<GameObject> _template;
  mutable bool _templateTried = false;
  /// Every name its objects can have; empty when not known (see MayHoldName).
  mutable std::optional<std::set<std::string>> _names;
  mutable bool _namesTried = false;
};

/// The game's resource folders: "Prefabs/…" maps to assets/prefabs/…json. Paths that leave the
/// assets folder ("..", absolute) are refused.
class Resources {
 public:
  Resources(Runtime& runtime, std::filesystem::path assetsDir);
  ~Resources();

  const std::filesystem::path& AssetsDir() const { return _assetsDir; }
  /// A file below the assets folder, or nothing when the relative path is unsafe.
  std::optional<std::filesystem::path> Resolve(const std::string& relative) const;
  /// One template by resource path; null when missing or broken (logged).
  const Prefab* Load(const std::string& resourcePath);
  /// Why the last Load of that path failed when the file exists but cannot be read as JSON (the
  /// parse error with its file), "" otherwise.
  std::string LoadFault(const std::string& resourcePath) const;
  /// Every template of a folder, ordered by file name.
  std::vector<const Prefab*> LoadAll(const std::string& folder);
  /// Forgets loaded templates (tests that edit content files).
  void Clear();
  /// Every template loaded so far, in the order of their resource paths.
  std::vector<const Prefab*> Loaded() const;

 private:
  std::optional<std::filesystem::path> FolderOf(const std::string& resourcePath) const;
  Runtime& _runtime;
  std::filesystem::path _assetsDir;
  std::map<std::string, std::unique_ptr<Prefab>> _loaded;
  std::map<std::string, std::string> _faults;
};

/// True when a relative path stays inside its root: no "..", not absolute, not empty.
bool IsSafeRelativePath(const std::string& relative);

}  // namespace pq
