#pragma once

#include "core/enums.h"
#include "platform/engine/component.h"

#include <functional>
#include <string>

namespace pq {

/// A bare home screen: it starts a level of either mode. The full home screen replaces it;
/// until then it keeps every scene change reachable from scripts and tests.
///
/// Buttons bound by name under its object when it starts: "PlayHeroesBtn", "PlayDrawBtn"; the
/// text "ProgressLabel" shows the highest unlocked level of each mode.
class PlainHomeScreen final : public Component {
 public:
  /// The very first visit writes the player's starting lives and level counters.
  void Awake() override;
  void Start() override;

  /// The mode's play button: the highest unlocked level of `mode`.
  void PlayMode(GameType mode);
  /// A level tile: level `level` of `mode`, refused above the highest unlocked one.
  void PlayLevel(GameType mode, int level);
};

/// The first visit of the home screen in an installation ("StartGame" 0 or missing) writes the
/// player's starting lives, level counters and switches; later visits change nothing.
void WriteHomeFirstRunValues();

/// Adds `action` to the press handlers of the button named `buttonName` under `root`; logs
/// and does nothing when there is no such button.
void BindButton(GameObject* root, const std::string& buttonName, std::function<void()> action);
/// Sets the text of the label named `labelName` under `root`, when there is one.
void SetLabel(GameObject* root, const std::string& labelName, const std::string& text);

}  // namespace pq
