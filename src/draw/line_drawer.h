#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace pq {

class LineRenderer;
class Prefab;

/// Plain polylines drawn under the finger, beside the lines that fire bullets: every press
/// (not on a button) makes a copy of `line` where the finger is, and that copy's `LineDrawer`
/// draws the stroke. These lines fire nothing and nothing in the game reads them.
///
/// Content: {"type": "LineCreator", "line": "Prefabs/Draw/Polyline"}
class LineCreator final : public Component {
 public:
  const Prefab* line = nullptr;

  void Bind(FieldReader& fields) override;
  void Update() override;
};

/// A polyline that follows the finger from its first frame until the finger is lifted: each
/// frame the finger is held adds the point under it as a vertex (a finger that has not moved
/// adds nothing); on release the polyline is simplified to within `simplifyTolerance` world
/// units when `simplifyLine` is set, and it never follows the finger again.
///
/// Content: {"type": "LineDrawer", "simplifyLine": true, "simplifyTolerance": 0.02} beside a
/// LineRenderer.
class LineDrawer final : public Component {
 public:
  bool simplifyLine = false;
  float simplifyTolerance = 0.02f;

  /// Still following the finger.
  bool IsDrawing() const { return !_finished; }

  void Bind(FieldReader& fields) override;
  void Start() override;
  void Update() override;

 private:
  Handle<LineRenderer> _line;
  bool _finished = false;
};

}  // namespace pq
