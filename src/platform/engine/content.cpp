/*
 * Builds trees of game objects from JSON content and refuses faulty content with a ContentError
 * naming the file and the place. BuildNode makes an object, empty or from a prefab, and ApplyNode
 * lays the node's own members over it, binds its components through a FieldReader and builds the
 * children. References to other nodes wait in the LoadContext, since their targets may not exist
 * yet; the caller puts the finished roots there and calls Finish to assign them. FieldReader notes
 * the keys it finds, so that a misspelt field is reported instead of passing silently.
 */
#include "platform/engine/content.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/engine/resources.h"
#include "platform/engine/runtime.h"

namespace pq {

using nlohmann::json;

// The base class is initialised first, so the text is put together while `file` and `jsonPath`
// still hold their values; only then are they moved into the members. An empty path means the
// document's root and shows as "/".
ContentError::ContentError(std::string file, std::string jsonPath, const std::string& message)
    : std::runtime_error(file + ": " + (jsonPath.empty() ? std::string("/") : jsonPath) + ": " + message),
      _file(std::move(file)),
      _path(std::move(jsonPath)),
      _message(message) {}

namespace {
/// "no prefab \"Prefabs/X\"", with the parse error when its file exists but is not JSON.
std::string NoPrefab(Runtime& runtime, const std::string& resourcePath) {
  std::string why = runtime.GetResources().LoadFault(resourcePath);
  return "no prefab \"" + resourcePath + "\"" + (why.empty() ? "" : " (" + why + ")");
}
}  // namespace

// --- FieldReader -----------------------------------------------------------------------------

FieldReader::FieldReader(const json& object, std::string path, LoadContext& context)
    : _object(object), _path(std::move(path)), _context(context) {}

// Does not mark the key as read: a field that is only tested with Has is still reported by
// CheckAllRead.
bool FieldReader::Has(const std::string& key) const {
  return _object.is_object() && _object.contains(key);
}

// The lookup behind the Read functions and Raw, and the place where a key is marked as read. It
// gives null for an absent key and also when the value is not an object at all.
const json* FieldReader::Member(const std::string& key) {
  if (!_object.is_object()) return nullptr;
  auto it = _object.find(key);
  if (it == _object.end()) return nullptr;
  // A key read twice is noted once, which keeps the list no longer than the object.
  if (std::find(_read.begin(), _read.end(), key) == _read.end()) _read.push_back(key);
  return &*it;
}

// For required fields: Fail throws, so the pointer is not null at the return.
const json& FieldReader::Raw(const std::string& key) {
  const json* v = Member(key);
  if (!v) Fail(key, "missing");
  return *v;
}

// An empty key blames the object itself instead of one of its members.
void FieldReader::Fail(const std::string& key, const std::string& message) const {
  throw ContentError(_context.file, key.empty() ? _path : PathOf(key), message);
}

// Call it after the last read, since a key not asked for by then counts as unknown. It stops at
// the first such key.
void FieldReader::CheckAllRead() const {
  if (!_object.is_object()) return;
  for (auto it = _object.begin(); it != _object.end(); ++it)
    if (std::find(_read.begin(), _read.end(), it.key()) == _read.end())
      Fail(it.key(), "unknown field");
}

namespace {
/// The integer as an int, or nothing when it does not fit: 99999999999 is refused, not cut.
std::optional<int> IntOf(const json& v) {
  // Unsigned values are tested on their own because reading a huge one as signed would wrap:
  // 18446744073709551615 would become -1 and pass the range check below.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  auto i = v.get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(i);
}

/// True when every number of `v` (a number, or an array of numbers and arrays of them) is a
/// finite float.
bool FitsFloat(const json& v) {
  // An array fits when each element does, to whatever depth; an empty array fits too.
  if (v.is_array()) return std::all_of(v.begin(), v.end(), FitsFloat);
  // Non-numbers pass, because the type is the caller's check. ApplyNode depends on this when it
  // tests "scale" before knowing its type.
  if (!v.is_number()) return true;
  double d = v.get<double>();
  // Converting a double beyond the float range is undefined, so 1e39 has to be refused before
  // `get<float>` is called.
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

std::string TooLarge(const json& v, const char* range) {
  return "the number " + v.dump() + " is too large for this field (" + range + ")";
}
constexpr const char* kIntRange = "whole numbers from -2147483648 to 2147483647";
constexpr const char* kFloatRange = "at most about 3.4e38";
}  // namespace

// As in the other overloads, an absent key leaves `out` alone, so the value the caller put there
// serves as the default. A number written as 3.0 is not an integer to the JSON library and is
// refused.
void FieldReader::Read(const std::string& key, int& out) {
  const json* v = Member(key);
  if (!v) return;
  if (!v->is_number_integer()) Fail(key, "expected an integer");
  std::optional<int> value = IntOf(*v);
  if (!value) Fail(key, TooLarge(*v, kIntRange));
  out = *value;
}

void FieldReader::Read(const std::string& key, float& out) {
  const json* v = Member(key);
  if (!v) return;
  if (!v->is_number()) Fail(key, "expected a number");
  if (!FitsFloat(*v)) Fail(key, TooLarge(*v, kFloatRange));
  out = v->get<float>();
}

void FieldReader::Read(const std::string& key, double& out) {
  const json* v = Member(key);
  if (!v) return;
  if (!v->is_number()) Fail(key, "expected a number");
  out = v->get<double>();
}

void FieldReader::Read(const std::string& key, bool& out) {
  const json* v = Member(key);
  if (!v) return;
  if (!v->is_boolean()) Fail(key, "expected true or false");
  out = v->get<bool>();
}

void FieldReader::Read(const std::string& key, std::string& out) {
  const json* v = Member(key);
  if (!v) return;
  if (!v->is_string()) Fail(key, "expected a string");
  out = v->get<std::string>();
}

namespace {
// Both bounds are inclusive, and the element types are checked as well, so callers can index and
// convert up to `minSize` elements without further tests.
bool NumberArray(const json& v, size_t minSize, size_t maxSize) {
  if (!v.is_array() || v.size() < minSize || v.size() > maxSize) return false;
  return std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); });
}

unsigned HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  // One more than the highest digit, so callers can detect a bad character with `> 15`.
  return 16;
}
}  // namespace

void FieldReader::Read(const std::string& key, Vec2& out) {
  const json* v = Member(key);
  if (!v) return;
  if (!NumberArray(*v, 2, 2)) Fail(key, "expected [x, y]");
  if (!FitsFloat(*v)) Fail(key, TooLarge(*v, kFloatRange));
  out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

void FieldReader::Read(const std::string& key, Vec3& out) {
  const json* v = Member(key);
  if (!v) return;
  if (!NumberArray(*v, 2, 3)) Fail(key, "expected [x, y] or [x, y, z]");
  if (!FitsFloat(*v)) Fail(key, TooLarge(*v, kFloatRange));
  // A two-element array sets z to 0 and does not keep the z that `out` had before.
  out = {(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() > 2 ? (*v)[2].get<float>() : 0.0f};
}

void FieldReader::Read(const std::string& key, Color& out) {
  const json* v = Member(key);
  if (!v) return;
  if (v->is_string()) {
    // "#RRGGBB" or "#RRGGBBAA"
    std::string s = v->get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha starts at 255, so the six-digit form comes out opaque.
      unsigned vals[4] = {0, 0, 0, 255};
      bool ok = true;
      // `i` is the offset of a digit pair after the '#': 0, 2, 4 for seven characters and also 6
      // for nine. "#FF8000" fills 255, 128, 0 and keeps alpha 255, which gives about (1, 0.502, 0,
      // 1).
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        unsigned hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi > 15 || lo > 15) ok = false;
        vals[i / 2] = hi * 16 + lo;
      }
      if (ok) {
        out = {vals[0] / 255.0f, vals[1] / 255.0f, vals[2] / 255.0f, vals[3] / 255.0f};
        return;
      }
    }
    Fail(key, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
  }
  if (!NumberArray(*v, 3, 4)) Fail(key, "expected a colour \"#RRGGBB\" or [r, g, b(, a)]");
  if (!FitsFloat(*v)) Fail(key, TooLarge(*v, kFloatRange));
  // Array components are taken as written, neither divided by 255 nor clamped: full red is [1, 0,
  // 0], not [255, 0, 0]. Without a fourth number alpha is 1.
  out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
         v->size() > 3 ? (*v)[3].get<float>() : 1.0f};
}

void FieldReader::Read(const std::string& key, std::vector<int>& out) {
  const json* v = Member(key);
  if (!v) return;
  if (!v->is_array()) Fail(key, "expected an array of integers");
  // A list in the content replaces the old one as a whole. The elements are checked while they are
  // added, so after a failure `out` holds only those before the bad one.
  out.clear();
  for (const auto& e : *v) {
    if (!e.is_number_integer()) Fail(key, "expected an array of integers");
    std::optional<int> value = IntOf(e);
    if (!value) Fail(key, TooLarge(e, kIntRange));
    out.push_back(*value);
  }
}

void FieldReader::Read(const std::string& key, std::vector<float>& out) {
  const json* v = Member(key);
  if (!v) return;
  if (!NumberArray(*v, 0, SIZE_MAX)) Fail(key, "expected an array of numbers");
  // Tested before the clear, so a refused array leaves `out` as it was.
  if (!FitsFloat(*v))
    Fail(key, "a number too large for this field (" + std::string(kFloatRange) + ")");
  out.clear();
  for (const auto& e : *v) out.push_back(e.get<float>());
}

void FieldReader::Read(const std::string& key, std::vector<std::string>& out) {
  const json* v = Member(key);
  if (!v) return;
  if (!v->is_array()) Fail(key, "expected an array of strings");
  out.clear();
  for (const auto& e : *v) {
    if (!e.is_string()) Fail(key, "expected an array of strings");
    out.push_back(e.get<std::string>());
  }
}

void FieldReader::Read(const std::string& key, std::vector<Vec2>& out) {
  const json* v = Member(key);
  if (!v) return;
  if (!v->is_array()) Fail(key, "expected an array of [x, y]");
  // Looks through the nested pairs in one go. Elements of the wrong shape are left for the
  // NumberArray check in the loop.
  if (!FitsFloat(*v))
    Fail(key, "a number too large for this field (" + std::string(kFloatRange) + ")");
  out.clear();
  for (const auto& e : *v) {
    if (!NumberArray(e, 2, 2)) Fail(key, "expected an array of [x, y]");
    out.push_back({e[0].get<float>(), e[1].get<float>()});
  }
}

// Queues the reference under its full JSON path, so that Finish can still name the right place if
// the node is not found or `assign` returns false.
void FieldReader::DeferComponent(const std::string& key, const std::string& nodePath,
                                 std::function<bool(GameObject*)> assign) {
  _context.pending.push_back({PathOf(key), nodePath, std::move(assign)});
}

void FieldReader::Read(const std::string& key, Handle<GameObject>& out) {
  const json* v = Member(key);
  // Null behaves like an absent key and keeps the current handle; the prefab overload below sets
  // its pointer to null instead.
  if (!v || v->is_null()) return;
  if (!v->is_string()) Fail(key, "expected a node path");
  // Finish writes through this pointer later, so the field must stay alive and at the same address
  // until then.
  Handle<GameObject>* target = &out;
  DeferComponent(key, v->get<std::string>(), [target](GameObject* node) {
    *target = Handle<GameObject>(node);
    return true;
  });
}

void FieldReader::Read(const std::string& key, std::vector<Handle<GameObject>>& out) {
  const json* v = Member(key);
  if (!v) return;
  if (!v->is_array()) Fail(key, "expected an array of node paths");
  // Sized once, before addresses of elements are taken: growing the vector step by step would move
  // them and leave earlier pointers dangling. For the same reason the owner must not resize it
  // before Finish.
  out.assign(v->size(), Handle<GameObject>());
  for (size_t i = 0; i < v->size(); ++i) {
    if (!(*v)[i].is_string()) Fail(key + "/" + std::to_string(i), "expected a node path");
    Handle<GameObject>* target = &out[i];
    _context.pending.push_back({PathOf(key) + "/" + std::to_string(i), (*v)[i].get<std::string>(),
                                [target](GameObject* node) {
                                  *target = Handle<GameObject>(node);
                                  return true;
                                }});
  }
}

void FieldReader::Read(const std::string& key, const Prefab*& out) {
  const json* v = Member(key);
  // An absent key keeps the pointer, while an explicit null or an empty string clears it. That
  // lets a node remove a prefab reference that its template has set.
  if (!v || v->is_null()) {
    if (v) out = nullptr;
    return;
  }
  if (!v->is_string()) Fail(key, "expected a prefab path");
  std::string path = v->get<std::string>();
  if (path.empty()) {
    out = nullptr;
    return;
  }
  out = _context.runtime.GetResources().Load(path);
  if (!out) Fail(key, NoPrefab(_context.runtime, path));
}

void FieldReader::Read(const std::string& key, std::vector<const Prefab*>& out) {
  const json* v = Member(key);
  if (!v) return;
  if (!v->is_array()) Fail(key, "expected an array of prefab paths");
  // Unlike the single reference, a list has no way to say "none": null is not a string and fails.
  // The result therefore holds no null pointers and matches the JSON array index by index.
  out.clear();
  for (size_t i = 0; i < v->size(); ++i) {
    const json& e = (*v)[i];
    if (!e.is_string()) Fail(key + "/" + std::to_string(i), "expected a prefab path");
    const Prefab* p = _context.runtime.GetResources().Load(e.get<std::string>());
    if (!p) Fail(key + "/" + std::to_string(i), NoPrefab(_context.runtime, e.get<std::string>()));
    out.push_back(p);
  }
}

void FieldReader::ReadObject(const std::string& key, const std::function<void(FieldReader&)>& fn) {
  const json* v = Member(key);
  if (!v) return;
  if (!v->is_object()) Fail(key, "expected an object");
  // The inner reader keeps its own record of keys, so unread members of the nested object are
  // checked here, while the outer reader counts the whole object as read once.
  FieldReader inner(*v, PathOf(key), _context);
  fn(inner);
  inner.CheckAllRead();
}

void FieldReader::ReadArray(const std::string& key,
                            const std::function<void(FieldReader&, size_t)>& fn) {
  const json* v = Member(key);
  if (!v) return;
  if (!v->is_array()) Fail(key, "expected an array");
  for (size_t i = 0; i < v->size(); ++i) {
    // The index goes into the path, so a fault in the third element is reported under "key/2".
    // Each element gets a fresh reader, because keys read in one say nothing about the next.
    FieldReader inner((*v)[i], PathOf(key) + "/" + std::to_string(i), _context);
    fn(inner, i);
    inner.CheckAllRead();
  }
}

// --- ComponentRegistry -----------------------------------------------------------------------

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
  // Registering a name again replaces the earlier factory.
  _factories[typeName] = std::move(factory);
}

void ComponentRegistry::RegisterNodeKey(const std::string& key, NodeKeyHandler handler) {
  _nodeKeys[key] = std::move(handler);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
  auto it = _factories.find(typeName);
  if (it == _factories.end()) return nullptr;
  auto c = it->second();
  // ApplyNode finds a template's components by this name, so it has to equal the "type" text in
  // the content.
  if (c) c->_typeName = typeName;
  return c;
}

const ComponentRegistry::NodeKeyHandler* ComponentRegistry::NodeKey(const std::string& key) const {
  auto it = _nodeKeys.find(key);
  return it == _nodeKeys.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> out;
  for (const auto& [name, f] : _factories) out.push_back(name);
  return out;
}

// --- LoadContext ------------------------------------------------------------------------------

GameObject* LoadContext::ResolvePath(const std::string& nodePath) const {
  size_t slash = nodePath.find('/');
  std::string first = nodePath.substr(0, slash);
  for (GameObject* root : roots) {
    if (root->name != first) continue;
    if (slash == std::string::npos) return root;
    // Roots may share a name, so a miss under one goes on to the next.
    if (GameObject* found = root->Find(nodePath.substr(slash + 1))) return found;
  }
  return nullptr;
}

// --- ContentLoader ----------------------------------------------------------------------------

json ContentLoader::ReadJsonFile(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw ContentError(file, "", "cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  try {
    return json::parse(buffer.str());
  } catch (const json::exception& e) {
    // A syntax error, or a number too large for any type (1e999), which the parser reports as
    // out of range instead.
    throw ContentError(file, "", std::string("not valid JSON: ") + e.what());
  }
}

namespace {
// The members that BuildNode and ApplyNode handle themselves; other keys go to a registered
// handler. A new built-in member must be added here too, or the handler lookup will take it for an
// extension.
const char* const kNodeKeys[] = {"name", "tag", "layer", "active", "position", "rotation",
                                 "scale", "prefab", "components", "children"};
bool IsPlainNodeKey(const std::string& key) {
  for (const char* k : kNodeKeys)
    if (key == k) return true;
  return false;
}
}  // namespace

namespace {
/// Runs `undo` when the scope is left, also by an exception.
template <class F>
class AtExit {
 public:
  explicit AtExit(F undo) : _undo(std::move(undo)) {}
  ~AtExit() { _undo(); }
  // A copy would run the undo a second time.
  AtExit(const AtExit&) = delete;
  AtExit& operator=(const AtExit&) = delete;

 private:
  F _undo;
};
}  // namespace

std::unique_ptr<GameObject> ContentLoader::BuildNode(const json& node, const std::string& path,
                                                     LoadContext& context) {
  if (!node.is_object()) throw ContentError(context.file, path, "expected a node object");
  // Checked before the counter goes up, so this throw leaves it balanced. A node with a prefab
  // uses at least two levels, its own and that of the template's root.
  if (_depth >= kMaxNodeDepth)
    throw ContentError(context.file, path,
                       "nodes nested deeper than " + std::to_string(kMaxNodeDepth) +
                           " levels (counting those that prefabs bring in)");
  // The first call of a nested build puts its own file on the stack, so a prefab leading back to
  // that file is recognised as a loop.
  const bool outermost = _openFiles.empty();
  if (outermost) _openFiles.push_back({context.file, ""});
  ++_depth;
  // Also runs when a nested node throws; otherwise the depth and the open files of a failed load
  // would carry over into the next one.
  AtExit leave([this, outermost] {
    --_depth;
    if (outermost) _openFiles.clear();
  });
  std::unique_ptr<GameObject> object;
  bool fromPrefab = false;
  if (node.contains("prefab")) {
    const json& ref = node["prefab"];
    if (!ref.is_string())
      throw ContentError(context.file, path + "/prefab", "expected a prefab path");
    // The template is built in full first, so that ApplyNode can then change only what this node
    // mentions.
    object = BuildPrefabNode(ref.get<std::string>(), path, context);
    fromPrefab = true;
  } else {
    object = std::make_unique<GameObject>();
  }
  ApplyNode(*object, node, path, context, fromPrefab);
  return object;
}

std::unique_ptr<GameObject> ContentLoader::BuildPrefabNode(const std::string& resourcePath,
                                                           const std::string& path,
                                                           LoadContext& context) {
  const Prefab* prefab = _runtime.GetResources().Load(resourcePath);
  if (!prefab) throw ContentError(context.file, path + "/prefab", NoPrefab(_runtime, resourcePath));
  // Loops are recognised by file. If A contains B and B contains A, the search finds A at 0 and
  // the message reads "A > B > A". The first name comes from `resourcePath`, as the outermost
  // entry has none of its own.
  for (size_t i = 0; i < _openFiles.size(); ++i) {
    if (_openFiles[i].file != prefab->File()) continue;
    std::string loop;
    for (size_t j = i; j < _openFiles.size(); ++j)
      loop += (j == i ? resourcePath : _openFiles[j].resourcePath) + " > ";
    throw ContentError(
        context.file, path + "/prefab",
        "prefab \"" + resourcePath + "\" contains itself (" + loop + resourcePath + ")");
  }
  // The template's own references resolve within the template.
  _openFiles.push_back({prefab->File(), resourcePath});
  // Popped once the template is complete, so two sibling nodes may use the same prefab; only
  // nesting counts as a loop.
  AtExit leave([this] { _openFiles.pop_back(); });
  // A context of its own makes faults name the prefab's file, with paths that start at the
  // template's root.
  LoadContext inner(_runtime, prefab->File());
  std::unique_ptr<GameObject> object = BuildNode(prefab->Json(), "", inner);
  inner.roots.push_back(object.get());
  // References are assigned before the outer node is applied, so a new name given to the root
  // there cannot break paths written inside the template.
  Finish(inner);
  return object;
}

void ContentLoader::ApplyNode(GameObject& object, const json& node, const std::string& path,
                              LoadContext& context, bool fromPrefab) {
  // Throws, so the code after each check can rely on the type it tested.
  auto fail = [&](const std::string& key, const std::string& message) {
    throw ContentError(context.file, path + "/" + key, message);
  };
  if (node.contains("name")) {
    if (!node["name"].is_string()) fail("name", "expected a string");
    object.name = node["name"].get<std::string>();
  } else if (!fromPrefab) {
    fail("name", "missing");
  }
  if (node.contains("tag")) {
    if (!node["tag"].is_string()) fail("tag", "expected a string");
    object.tag = node["tag"].get<std::string>();
  }
  if (node.contains("layer")) {
    if (!node["layer"].is_string()) fail("layer", "expected a layer name");
    int layer = _runtime.layers.Ensure(node["layer"].get<std::string>());
    if (layer < 0) fail("layer", "too many layers");
    object.layer = layer;
  }
  if (node.contains("active")) {
    if (!node["active"].is_boolean()) fail("active", "expected true or false");
    // Sets the field alone; no enable or disable hook runs while the tree is being built.
    object._activeSelf = node["active"].get<bool>();
  }
  if (node.contains("position")) {
    const json& p = node["position"];
    if (!p.is_array() || p.size() < 2 || p.size() > 3 ||
        !std::all_of(p.begin(), p.end(), [](const json& e) { return e.is_number(); }))
      fail("position", "expected [x, y] or [x, y, z]");
    if (!FitsFloat(p)) fail("position", TooLarge(p, kFloatRange));
    // The position replaces the template's as a whole: with two numbers z becomes 0, whatever the
    // prefab had.
    object.transform.localPosition = {p[0].get<float>(), p[1].get<float>(),
                                      p.size() > 2 ? p[2].get<float>() : 0.0f};
  }
  if (node.contains("rotation")) {
    if (!node["rotation"].is_number()) fail("rotation", "expected degrees");
    if (!FitsFloat(node["rotation"])) fail("rotation", TooLarge(node["rotation"], kFloatRange));
    object.transform.localRotation = node["rotation"].get<float>();
  }
  if (node.contains("scale")) {
    const json& s = node["scale"];
    if (!FitsFloat(s)) fail("scale", TooLarge(s, kFloatRange));
    if (s.is_number()) {
      float v = s.get<float>();
      // A single number scales all three axes, whereas [x, y] leaves z at 1.
      object.transform.localScale = {v, v, v};
    } else if (s.is_array() && s.size() >= 2 && s.size() <= 3 &&
               std::all_of(s.begin(), s.end(), [](const json& e) { return e.is_number(); })) {
      object.transform.localScale = {s[0].get<float>(), s[1].get<float>(),
                                     s.size() > 2 ? s[2].get<float>() : 1.0f};
    } else {
      fail("scale", "expected a number or [x, y(, z)]");
    }
  }
  // Node extensions (interface rectangle, body, shapes, pictures) before the components, so
  // components can rely on them in Bind.
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (IsPlainNodeKey(it.key())) continue;
    const auto* handler = _runtime.registry.NodeKey(it.key());
    if (!handler) fail(it.key(), "unknown node member");
    // The reader wraps the member's value itself, so the handler asks for the keys inside it.
    FieldReader reader(it.value(), path + "/" + it.key(), context);
    (*handler)(object, reader);
    if (it.value().is_object()) reader.CheckAllRead();
  }
  if (node.contains("components")) {
    const json& list = node["components"];
    if (!list.is_array()) fail("components", "expected an array");
    // On a node made from a prefab, an entry whose type the template already carries sets
    // that component's fields (the first of that type not set yet by this node) instead of
    // adding a second one: a level places a "Prefabs/Heroes/Goblin" and sets "runWayPoint".
    std::vector<Component*> updated;
    for (size_t i = 0; i < list.size(); ++i) {
      std::string cpath = path + "/components/" + std::to_string(i);
      const json& c = list[i];
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        throw ContentError(context.file, cpath + "/type", "expected a component type name");
      std::string type = c["type"].get<std::string>();
      // Entries pair up in order: with two components of a type in the template, the first two
      // entries of that type set them and a third adds a new one.
      if (fromPrefab) {
        Component* existing = nullptr;
        for (auto& have : object._components)
          if (have->_typeName == type &&
              std::find(updated.begin(), updated.end(), have.get()) == updated.end()) {
            existing = have.get();
            break;
          }
        if (existing) {
          updated.push_back(existing);
          FieldReader reader(c, cpath, context);
          // Marks "type" as read; otherwise CheckAllRead would report it as unknown.
          reader.Raw("type");
          // Without "enabled" the template's setting stays, while a newly created component starts
          // enabled.
          if (reader.Has("enabled")) reader.Read("enabled", existing->_enabled);
          existing->Bind(reader);
          reader.CheckAllRead();
          continue;
        }
      }
      auto component = _runtime.registry.Create(type);
      if (!component)
        throw ContentError(context.file, cpath + "/type", "unknown component \"" + type + "\"");
      FieldReader reader(c, cpath, context);
      reader.Raw("type");
      bool enabled = true;
      reader.Read("enabled", enabled);
      component->_enabled = enabled;
      // Set before Bind, so that a component can reach its object while reading its fields. It
      // joins the object's list only afterwards.
      component->_gameObject = &object;
      component->Bind(reader);
      reader.CheckAllRead();
      // Moving the owning pointer does not move the component, so deferred references into its
      // fields stay valid.
      object._components.push_back(std::move(component));
    }
  }
  if (node.contains("children")) {
    const json& list = node["children"];
    if (!list.is_array()) fail("children", "expected an array");
    for (size_t i = 0; i < list.size(); ++i) {
      // The child shares this context, so its references wait for the same Finish. It gets its
      // parent only after it is built, so its components have no parent object to look at in Bind.
      // Children are added after those of a prefab, not matched with them.
      auto child = BuildNode(list[i], path + "/children/" + std::to_string(i), context);
      child->_parent = &object;
      object._children.push_back(std::move(child));
    }
  }
}

void ContentLoader::Finish(LoadContext& context) {
  // Taken out of the context first, so a callback that queues something does not change the list
  // being walked; such an entry stays in the context.
  auto pending = std::move(context.pending);
  context.pending.clear();
  for (auto& ref : pending) {
    GameObject* node = context.ResolvePath(ref.nodePath);
    if (!node) throw ContentError(context.file, ref.jsonPath, "no node \"" + ref.nodePath + "\"");
    // False means that the node exists but the reference cannot use it.
    if (!ref.assign(node))
      throw ContentError(context.file, ref.jsonPath,
                         "node \"" + ref.nodePath + "\" lacks the wanted component");
  }
  // Runs after the references are in place, so these functions may follow them; if one reference
  // fails, none of them runs.
  auto after = std::move(context.afterBuild);
  context.afterBuild.clear();
  for (auto& fn : after) fn();
}

}  // namespace pq
