#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

#include <vector>

namespace pq {

class GameObject;

/// Objects that belong to the level in play without being part of its copy (effects and
/// pieces made at run time), destroyed with the level.
class LevelPool final : public Component {
 public:
  /// The scene's pool (the latest one created); null when there is none.
  static LevelPool* _instance();

  std::vector<Handle<GameObject>> pooledObjects;

  void AddObject(GameObject* obj);
  /// Destroys every listed object that still exists, then empties the list.
  void CleanAlllObjects();

  void Awake() override;
};

}  // namespace pq
