#pragma once

#include "platform/ui/tween.h"

#include <functional>
#include <string>

namespace pq {

class GameObject;

/// How interface nodes move, shared by every screen so they all feel the same. Everything here
/// is looks only: nodes are shown at once and take presses while they move, and the motion
/// runs on the tween engine in the runtime's own time (headless runs repeat exactly).
namespace motion {

/// Seconds a panel takes to open.
inline constexpr float kPanelOpenSeconds = 0.3f;
/// The scale a panel's card grows from.
inline constexpr float kPanelStartScale = 0.8f;

/// Shows `panel` and opens it: the whole panel fades in (through its canvas group, added when
/// it has none) while `card` (by default its first child named "...Card", else the panel)
/// grows from 0.8 to 1 with `OutBack`. Runs in real time, so a paused game still opens it.
void OpenPanel(GameObject* panel, GameObject* card = nullptr);

/// The reward popups' opening: `panel`'s scale goes from 0 to 1.05 in 0.5 s, then to 1 in
/// 0.15 s, both `OutBack`, in game time. Returns the sequence (to chain or kill).
Sequence PopOpen(GameObject* panel);

/// Pictures flying from one interface node to another (a win's coins to the coin counter):
/// `count` copies of the picture `picture`, `size` canvas pixels large, spring out around
/// `from`, then fly one after the other to `to` and vanish there. `onEachArrives` (may be
/// empty) runs as each lands. They are drawn over `from`'s canvas; both nodes may be on
/// different canvases. Nothing happens when either node is missing.
void FlyPictures(GameObject* from, GameObject* to, const std::string& picture, int count,
                 float size = 90.0f, std::function<void()> onEachArrives = {});

/// A burst of confetti from the centre of `at`: `count` little coloured cards thrown up and
/// out, falling, turning and fading within about 1.2 s. `seed` varies the throw.
void Burst(GameObject* at, int count = 36, unsigned seed = 1);

}  // namespace motion
}  // namespace pq
