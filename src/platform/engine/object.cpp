/*
 * Objects register themselves on construction and get an id of slot plus generation, which
 * ResolveObject turns back into a pointer while they live. Slots are reused, and the generation
 * tells old ids from new.
 */
#include "platform/engine/object.h"

#include "platform/engine/runtime.h"

namespace pq {

Object::Object() {
  // Without a current runtime the id stays null, so handles to this object read empty.
  if (Runtime* rt = Runtime::CurrentOrNull()) _id = rt->objects.Register(this);
}

Object::~Object() {
  if (Runtime* rt = Runtime::CurrentOrNull()) rt->objects.Unregister(_id);
}

ObjectId ObjectRegistry::Register(Object* object) {
  uint32_t slot;
  if (!_free.empty()) {
    slot = _free.back();
    _free.pop_back();
  } else {
    slot = static_cast<uint32_t>(_slots.size());
    _slots.push_back({});
  }
  _slots[slot].object = object;
  ++_live;
  return {slot, _slots[slot].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  if (id.IsNull() || id.slot >= _slots.size()) return;
  Slot& s = _slots[id.slot];
  // A stale id must not free a slot twice or evict its new owner.
  if (s.generation != id.generation) return;
  s.object = nullptr;
  ++s.generation;
  // Generation 0 means null, so the wrap-around skips it.
  if (s.generation == 0) s.generation = 1;
  _free.push_back(id.slot);
  --_live;
}

Object* ObjectRegistry::Resolve(ObjectId id) const {
  if (id.IsNull() || id.slot >= _slots.size()) return nullptr;
  const Slot& s = _slots[id.slot];
  return s.generation == id.generation ? s.object : nullptr;
}

Object* ResolveObject(ObjectId id) {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->objects.Resolve(id) : nullptr;
}

}  // namespace pq
