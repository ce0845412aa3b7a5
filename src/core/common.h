#pragma once

#include <string>

#include "core/enums.h"
#include "platform/engine/service.h"

namespace pq {

class Runtime;

/// The storage behind `Common`: one per runtime, so every launch (and every test's new
/// Runtime) starts from the initial values below. Nothing here is ever saved.
struct CommonValues : RuntimeService {
  explicit CommonValues(Runtime& /*runtime*/) {}

  GameType TypeGame = GameType::Heroes;
  int PriceBuyHammerRoom = 2000;
  int ProgressReceivePack = 4;
  int ProgressHammerAppear = 6;
  int PriceBuyOutFit = 4000;
  int LeagueScore = 0;
  int ProgressAppearLeagueScore = 14;
  int ProgressAppearBase = 0;
  int ProgressAppearDice = 12;
  int ProgressAppearGameDraw = 20;
  std::string LoseReason;
  bool IsBeforeViewReward = false;
};

/// The game's process-wide values of the current launch: the mode being played, prices, the
/// level thresholds at which features open, and two flags passed between screens. Each
/// accessor returns a reference into the current runtime's `CommonValues`, so game code reads
/// and writes them directly and no event is sent:
///
///   if (Common::TypeGame() == GameType::Draw) ...
///   Common::TypeGame() = GameType::Heroes;
///   Common::LeagueScore() += 1;
///
/// Never keep the reference past the current frame: it belongs to the runtime.
struct Common {
  Common() = delete;

  /// Mode of the level being played or about to start. Every launch starts in Heroes mode.
  static GameType& TypeGame();
  /// Coin price of 10 hammers on the room screen.
  static int& PriceBuyHammerRoom();
  /// Outfit progress at which an outfit won by playing is handed out.
  static int& ProgressReceivePack();
  /// Wins between two hammer bonuses.
  static int& ProgressHammerAppear();
  /// Coin price of an outfit in the outfit shop.
  static int& PriceBuyOutFit();
  /// Wins counted for the league since it last opened by itself.
  static int& LeagueScore();
  /// Highest unlocked level from which the league is available; also the `LeagueScore` at
  /// which it opens by itself.
  static int& ProgressAppearLeagueScore();
  /// Highest unlocked level from which room building is available.
  static int& ProgressAppearBase();
  /// Highest unlocked level from which the dice board is available.
  static int& ProgressAppearDice();
  /// Highest unlocked level from which Draw mode opens without an advertisement.
  static int& ProgressAppearGameDraw();
  /// Why the last level was lost; set just before the loss is declared.
  static std::string& LoseReason();
  /// A rewarded advertisement has just paid out inside a level scene, so the level-complete
  /// popup skips its interstitial (and clears the flag).
  static bool& IsBeforeViewReward();

  /// All of the above at once (for code that already holds the runtime).
  static CommonValues& Values(Runtime& runtime);
};

}  // namespace pq
