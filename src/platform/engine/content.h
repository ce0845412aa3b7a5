#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace pq {

class Prefab;
class Runtime;

/// A fault in authored content: names the file and the JSON path ("/roots/0/components/1/speed").
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string jsonPath, const std::string& message);
  const std::string& File() const { return _file; }
  const std::string& JsonPath() const { return _path; }
  const std::string& Message() const { return _message; }

 private:
  std::string _file;
  std::string _path;
  std::string _message;
};

class LoadContext;

/// Reads the authored fields of one JSON object into a component (or a node extension).
/// Missing fields keep the value they had; a field of the wrong type, or a field nobody read,
/// is a content fault naming the file and path.
class FieldReader {
 public:
  FieldReader(const nlohmann::json& object, std::string path, LoadContext& context);

  bool Has(const std::string& key) const;
  /// Marks `key` as read (for members read through Raw by hand).
  const nlohmann::json& Raw(const std::string& key);
  void Read(const std::string& key, int& out);
  void Read(const std::string& key, float& out);
  void Read(const std::string& key, double& out);
  void Read(const std::string& key, bool& out);
  void Read(const std::string& key, std::string& out);
  void Read(const std::string& key, Vec2& out);
  void Read(const std::string& key, Vec3& out);
  void Read(const std::string& key, Color& out);
  void Read(const std::string& key, std::vector<int>& out);
  void Read(const std::string& key, std::vector<float>& out);
  void Read(const std::string& key, std::vector<std::string>& out);
  void Read(const std::string& key, std::vector<Vec2>& out);
  /// A node of the same file by path of names from a root ("Canvas/Panel/PlayBtn"); resolved
  /// once the whole file is built.
  void Read(const std::string& key, Handle<GameObject>& out);
  void Read(const std::string& key, std::vector<Handle<GameObject>>& out);
  /// A component of type T on a node of the same file.
  template <class T>
  void ReadComponent(const std::string& key, Handle<T>& out);
  /// A prefab by resource path ("Prefabs/Level/Level1"); null for "" or null.
  void Read(const std::string& key, const Prefab*& out);
  void Read(const std::string& key, std::vector<const Prefab*>& out);
  /// An enum by name or by its int value.
  template <class E>
  void ReadEnum(const std::string& key, E& out, const std::vector<std::string>& names);
  /// Reads a nested object with its own reader (for records inside a component).
  void ReadObject(const std::string& key, const std::function<void(FieldReader&)>& fn);
  void ReadArray(const std::string& key, const std::function<void(FieldReader&, size_t)>& fn);

  [[noreturn]] void Fail(const std::string& key, const std::string& message) const;
  /// Reports members that were never read.
  void CheckAllRead() const;
  const std::string& Path() const { return _path; }
  LoadContext& Context() { return _context; }
  /// The JSON value being read, for node keys whose value is not an object (an array of shapes).
  const nlohmann::json& Value() const { return _object; }

 private:
  const nlohmann::json* Member(const std::string& key);
  std::string PathOf(const std::string& key) const { return _path + "/" + key; }
  void DeferComponent(const std::string& key, const std::string& nodePath,
                      std::function<bool(GameObject*)> assign);

  const nlohmann::json& _object;
  std::string _path;
  LoadContext& _context;
  std::vector<std::string> _read;
};

/// Makes components by type name and runs node-level keys ("body", "shapes", "rect", ...).
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  using NodeKeyHandler = std::function<void(GameObject&, FieldReader&)>;

  template <class T>
  void Register(const std::string& typeName) {
    Register(typeName, [] { return std::make_unique<T>(); });
  }
  void Register(const std::string& typeName, Factory factory);
  /// A node member that is not a component, read by its handler (e.g. "body" for physics).
  void RegisterNodeKey(const std::string& key, NodeKeyHandler handler);
  bool Has(const std::string& typeName) const { return _factories.count(typeName) != 0; }
  std::unique_ptr<Component> Create(const std::string& typeName) const;
  const NodeKeyHandler* NodeKey(const std::string& key) const;
  std::vector<std::string> TypeNames() const;

 private:
  std::map<std::string, Factory> _factories;
  std::map<std::string, NodeKeyHandler> _nodeKeys;
};

/// Everything one file's load needs while its tree is built.
class LoadContext {
 public:
  LoadContext(Runtime& runtime, std::string file) : runtime(runtime), file(std::move(file)) {}
  Runtime& runtime;
  std::string file;
  /// The roots of the file, for node paths.
  std::vector<GameObject*> roots;
  struct PendingRef {
    std::string jsonPath;
    std::string nodePath;
    std::function<bool(GameObject*)> assign;  ///< false when the node lacks what is wanted
  };
  std::vector<PendingRef> pending;
  std::vector<std::function<void()>> afterBuild;
  GameObject* ResolvePath(const std::string& nodePath) const;
};

/// Builds game objects from the JSON node format:
///   {"name", "tag", "layer", "active", "position": [x, y(, z)], "rotation", "scale": s | [x, y(, z)],
///    "prefab": "Prefabs/…" (start from that template), "components": [{"type": …, fields…}],
///    "children": [...], plus registered node keys ("rect", "body", "shapes", "sprite", …)}
/// On a node made from a "prefab", a component entry whose type the template already has sets
/// the fields of that component (the first of the type not set yet by the node) instead of
/// adding another; children are added after the template's own.
class ContentLoader {
 public:
  /// How deep nodes may nest, counting the nodes that prefabs bring in: far past any real
  /// scene, and far short of what would exhaust the stack while building.
  static constexpr int kMaxNodeDepth = 64;

  explicit ContentLoader(Runtime& runtime) : _runtime(runtime) {}

  /// Builds one node tree (not yet in a scene, nothing awoken). Throws ContentError, also for a
  /// prefab that contains itself (directly or through others) and for nodes nested deeper than
  /// kMaxNodeDepth.
  std::unique_ptr<GameObject> BuildNode(const nlohmann::json& node, const std::string& path,
                                        LoadContext& context);
  /// Resolves the references recorded while building. Throws ContentError.
  void Finish(LoadContext& context);

  /// Reads a JSON file; a parse error is a ContentError naming the file and position.
  static nlohmann::json ReadJsonFile(const std::string& file);

 private:
  void ApplyNode(GameObject& object, const nlohmann::json& node, const std::string& path,
                 LoadContext& context, bool fromPrefab);
  std::unique_ptr<GameObject> BuildPrefabNode(const std::string& resourcePath,
                                              const std::string& path, LoadContext& context);

  /// A file whose nodes are being built, outermost first, with the resource path it was
  /// reached by ("" for the file the build started in).
  struct OpenFile {
    std::string file;
    std::string resourcePath;
  };

  Runtime& _runtime;
  std::vector<OpenFile> _openFiles;
  int _depth = 0;
};

template <class T>
void FieldReader::ReadComponent(const std::string& key, Handle<T>& out) {
  const nlohmann::json* v = Member(key);
  if (!v || v->is_null()) return;
  if (!v->is_string()) Fail(key, "expected a node path");
  Handle<T>* target = &out;
  DeferComponent(key, v->get<std::string>(), [target](GameObject* node) {
    T* c = node->GetComponent<T>();
    if (!c) return false;
    *target = Handle<T>(c);
    return true;
  });
}

template <class E>
void FieldReader::ReadEnum(const std::string& key, E& out, const std::vector<std::string>& names) {
  const nlohmann::json* v = Member(key);
  if (!v) return;
  if (v->is_number_integer()) {
    // Read wide, so 4294967296 is out of range instead of wrapping round to 0.
    long long i = v->is_number_unsigned() && v->get<unsigned long long>() > 1000000
                      ? -1
                      : v->get<long long>();
    if (i < 0 || i >= static_cast<long long>(names.size())) Fail(key, "enum value out of range");
    out = static_cast<E>(i);
    return;
  }
  if (v->is_string()) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == v->get<std::string>()) {
        out = static_cast<E>(i);
        return;
      }
    Fail(key, "unknown value \"" + v->get<std::string>() + "\"");
  }
  Fail(key, "expected an enum name");
}

}  // namespace pq
