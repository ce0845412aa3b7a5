/*
 * Listed objects are held through handles, so one that died earlier reads as null during the
 * sweep, and AddObject ignores a null before it is listed.
 */
#include "heroes/level_pool.h"

#include "core/singleton.h"
#include "platform/engine/runtime.h"

namespace pq {

LevelPool* LevelPool::_instance() { return SingletonInstance<LevelPool>(); }

void LevelPool::Awake() { RememberInstance(this); }

void LevelPool::AddObject(GameObject* obj) {
  if (obj) pooledObjects.emplace_back(obj);
}

void LevelPool::CleanAlllObjects() {
  for (const Handle<GameObject>& obj : pooledObjects)
    if (GameObject* o = obj.Get()) Destroy(o);
  pooledObjects.clear();
}

}  // namespace pq
