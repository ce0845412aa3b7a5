#pragma once

#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/object.h"

#include <nlohmann/json.hpp>

namespace pq {

class GameObject;
class Prefab;

/// Builds the Draw level: copies the template of "CurrentLevelDraw" from the level list
/// ("ListLevelDraw"), and on "EventResetMap" throws the copy away and makes a fresh one, with
/// the controller's recount at the end of that frame. Lines and bullets are not part of the
/// level and survive a rebuild.
///
/// A level number above the list plays the last template (the level selector only offers
/// levels that exist). A level file (`DrawLevelFile`) replaces the list for level authors.
///
/// Content: {"type": "LevelDrawManager", "levelList": "ListLevelDraw"}
class LevelDrawManager final : public Component {
 public:
  /// The level being played.
  Handle<GameObject> currentLevelObj;

  /// The level's template (null when there is none).
  const Prefab* LevelTemplate() const { return _template; }
  /// Number of templates in the level list.
  int LevelCount() const;
  /// Index into the list of level `level` (1 and up) with `count` templates; -1 for none.
  static int TemplateIndexFor(int level, int count);

  void Bind(FieldReader& fields) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BuildLevel();
  void CallBackEventResetMap();

  Handle<GameObject> _levelList;
  const Prefab* _template = nullptr;
  /// A level file read once, copied at every build.
  nlohmann::json _fileNode;
  bool _fromFile = false;
  ListenerId _resetListener = 0;
};

}  // namespace pq
