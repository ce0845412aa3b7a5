#pragma once

#include "platform/engine/service.h"

namespace pq {

class Runtime;

/// The bonus coins earned in the level being played (`WinPopup.bonusCoin` of the design):
/// raised by the treasure, the level-type bonus of a win and the props, shown by the in-level
/// coin counter and paid out by the level-complete popup. One per runtime; a level start sets
/// it back to 0.
///
///   WinBonus::Of(runtime).bonusCoin += 30;
struct WinBonus final : RuntimeService {
  explicit WinBonus(Runtime& /*runtime*/) {}

  int bonusCoin = 0;

  /// The current runtime's value.
  static WinBonus& Current();
  static WinBonus& Of(Runtime& runtime);
};

}  // namespace pq
