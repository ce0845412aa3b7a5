#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

#include <string>
#include <vector>

namespace pq {

/// One move of a recorded Draw solution: cut the rope of that name, wait, or draw a line from
/// the astronaut of that name through world points.
struct DrawMove {
  enum class Kind { Cut, Wait, Draw };
  Kind kind = Kind::Draw;
  /// The rope (Cut) or the astronaut (Draw) by object name.
  std::string target;
  double seconds = 0.0;
  std::vector<Vec2> points;
};

/// What a Draw level template records about itself: the moves of one win, played in order
/// (every line but the last only prepares; the last release fires them all).
///
/// Content: {"type": "DrawLevel", "solution": [{"cut": "RopeA"}, {"wait": 1.5},
///           {"draw": "AstronautRed", "points": [[x, y], ...]}, ...]}
class DrawLevel final : public Component {
 public:
  std::vector<DrawMove> solution;

  void Bind(FieldReader& fields) override;
};

}  // namespace pq
