#pragma once

#include "app/level_player.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pq {

/// One level at one pace under one seed: its solution and every order of its pins to play.
struct PlayTreeTask {
  LevelSource source;
  uint64_t seed = 1;
  double pace = 0.0;
  std::vector<std::string> solution;
  /// Every order of the level's pins, in lexicographic order of their positions.
  std::vector<std::vector<std::string>> orders;
};

/// What the plays of the tasks report, on the calling thread.
struct PlayTreeListener {
  /// A play's outcome: `order` is -1 for the solution, else the index into the task's orders.
  /// `played` is false for an order whose first pulls already decided it in a play of an
  /// earlier order (the outcome is that play's).
  std::function<void(size_t task, long order, const PlayOutcome& outcome, bool played)> outcome;
  /// A play that could not go on; the task's remaining orders are not reported.
  std::function<void(size_t task, const std::string& message)> error;
  /// Called every 200 ms or so while plays run, and once at the end.
  std::function<void()> tick;
};

/// True when the plays can run as a tree of processes here (a POSIX system, and this process
/// runs no other thread that a copy of it would lack).
bool CanPlayAsTree();

/// Plays every task in processes of its own, at most `jobs` at once. Orders that start with
/// the same pulls share them: the level is played once up to the point where they part, and
/// a copy of the process (fork) goes on with each continuation, so the settling, the first
/// pulls and the waits after them are played once instead of once per order. The outcomes
/// are those of playing every order from the start: a copy of the process is the same level
/// at the same moment. Needs `CanPlayAsTree()`.
void PlayAsTree(const std::vector<PlayTreeTask>& tasks, int jobs, const PlayTreeListener& listener);

}  // namespace pq
