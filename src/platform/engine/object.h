#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pq {

class Runtime;

/// Identifies a live engine object; the generation makes an id of a destroyed object stale.
struct ObjectId {
  uint32_t slot = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool IsNull() const { return generation == 0; }
};

/// Base of every object the engine hands out handles to (game objects and components).
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return _id; }

 private:
  ObjectId _id;
};

/// Slots of the live objects of one runtime. Handles resolve through it.
class ObjectRegistry {
 public:
  ObjectId Register(Object* object);
  void Unregister(ObjectId id);
  /// The object, or null when the id is stale.
  Object* Resolve(ObjectId id) const;
  size_t LiveCount() const { return _live; }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> _slots;
  std::vector<uint32_t> _free;
  size_t _live = 0;
};

/// Resolves an id in the current runtime's registry.
Object* ResolveObject(ObjectId id);

/// A weak, generation-checked reference: reads empty once the object is destroyed. Keep these
/// (never raw pointers) in anything that lives across frames.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const T* object) : _id(object ? object->Id() : ObjectId{}) {}

  T* Get() const { return _id.IsNull() ? nullptr : static_cast<T*>(ResolveObject(_id)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { _id = {}; }
  ObjectId Id() const { return _id; }
  bool operator==(const Handle& o) const { return _id == o._id; }

 private:
  ObjectId _id;
};

}  // namespace pq
