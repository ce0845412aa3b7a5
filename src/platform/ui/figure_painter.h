#pragma once

#include "platform/engine/math.h"

#include <optional>
#include <string>

namespace pq {

class DrawList;

/// The characters the skeletal-animation stand-in can draw.
enum class FigureKind { Hero, Princess, Goblin, Alien, Astronaut, Hammer };

/// The colours an outfit pack puts on a figure: the head part (slot "faceSkin", a hat) and
/// the body part (slot "BodySkin": shirt, trousers, belt).
struct OutfitPalette {
  Color hat;
  Color hatBand;
  Color shirt;
  Color trousers;
  Color belt;
  constexpr bool operator==(const OutfitPalette&) const = default;
};

/// The palette of outfit pack `pack` (1 and up). Every pack has its own, the same on every
/// run: the first ones come from a hand-picked table, later ones are made from the index.
OutfitPalette PackPalette(int pack);

/// How a figure's limbs stand at one moment. Angles are in degrees; limb angles are measured
/// from hanging straight down, positive towards the way the figure faces.
struct FigurePose {
  float lift = 0.0f;  ///< the whole figure raised, in figure heights (bob, jump)
  float lean = 0.0f;  ///< the body tilted forward (positive) about the hips
  float armFront = 0.0f;
  float armBack = 0.0f;
  float legFront = 0.0f;
  float legBack = 0.0f;
  float fallen = 0.0f;  ///< 0 standing … 1 lying on its back
  float tool = 0.0f;    ///< the hammer's swing, 0 raised … 1 struck
};

/// What an animation name looks like when played: idle names bob, run names stride, win names
/// jump with the arms up, lose and die names fall, attack names ("att", "kill", "hit", hammer
/// blows) swing. Anything else stands idle.
enum class PoseStyle { Idle, Run, Win, Lose, Attack };
PoseStyle PoseStyleOf(const std::string& animation);

/// The pose at `time` seconds into an animation of `duration` seconds (a looping one repeats;
/// one that plays once holds its last pose).
FigurePose PoseAt(PoseStyle style, float time, float duration, bool loop);

/// Everything but the pose that decides how a figure looks.
struct FigureLook {
  FigureKind kind = FigureKind::Hero;
  /// The kind's main colour is replaced by this one when its alpha is above 0 (aliens and
  /// astronauts take their team colour here).
  Color mainColor{0, 0, 0, 0};
  /// Multiplies every colour.
  Color tint{1, 1, 1, 1};
  /// The outfit pack worn on the head and on the body; none: the kind's own look.
  std::optional<int> headPack;
  std::optional<int> bodyPack;
};

/// Draws the figure into `out` in its own units: feet at the origin, one unit tall, facing +x.
/// The caller maps the vertices where they belong (world or canvas).
void PaintFigure(DrawList& out, const FigureLook& look, const FigurePose& pose);

}  // namespace pq
