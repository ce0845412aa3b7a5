/*
 * Reads a level's recorded solution into a list of moves, checking each one as it is read.
 */
#include "draw/draw_level.h"

#include "platform/engine/content.h"

namespace pq {

void DrawLevel::Bind(FieldReader& fields) {
  fields.ReadArray("solution", [this](FieldReader& move, size_t) {
    DrawMove m;
    const int kinds =
        (move.Has("cut") ? 1 : 0) + (move.Has("wait") ? 1 : 0) + (move.Has("draw") ? 1 : 0);
    // The keys are counted because the key itself names the kind: {"cut", "wait"} gives 2 and {}
    // gives 0, and both are refused.
    if (kinds != 1) move.Fail("", "a move is one of \"cut\", \"wait\" or \"draw\"");
    if (move.Has("cut")) {
      m.kind = DrawMove::Kind::Cut;
      move.Read("cut", m.target);
    } else if (move.Has("wait")) {
      m.kind = DrawMove::Kind::Wait;
      move.Read("wait", m.seconds);
      if (m.seconds < 0.0) move.Fail("wait", "expected seconds, 0 or more");
    } else {
      m.kind = DrawMove::Kind::Draw;
      move.Read("draw", m.target);
      move.Read("points", m.points);
      if (m.points.empty()) move.Fail("points", "a line needs at least one point");
    }
    // Appended in content order, which is the order of play.
    solution.push_back(std::move(m));
  });
}

}  // namespace pq
