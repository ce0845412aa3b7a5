/*
 * Checks levels by going through every order of pulling their pins, and their recorded solution,
 * at each pace and under each seed. RunVerifyLevels picks the levels; VerifyLevels probes each
 * one, cuts the work into groups of one pace under one seed, and has them played on threads or as
 * a tree. Both ways fill the same outcome slots, which Summarise folds into a LevelReport once all
 * playing has ended; the printers only read reports. Draw mode branches off at the top of
 * RunVerifyLevels and shares ChooseLevels, MeasureWins and the printers.
 */
#include "app/verify_levels.h"

#include "app/draw_level_player.h"
#include "app/play_tree.h"
#include "app/verify_draw_levels.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace pq {
namespace {

namespace fs = std::filesystem;

// The separator goes in only when there is text before it, so an empty list gives an empty string
// and "A", "B" with a comma give "A,B".
std::string Joined(const std::vector<std::string>& words, const std::string& separator = " ") {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : separator) + w;
  return out;
}

// The map is sorted by reason, so the text does not depend on the order of play. An empty reason
// sorts first: one loss without a reason and three of "burnt" read "(no reason)=1 burnt=3".
std::string LossText(const std::map<std::string, long long>& losses) {
  if (losses.empty()) return "-";
  std::string out;
  for (const auto& [reason, count] : losses)
    out += (out.empty() ? "" : " ") + (reason.empty() ? std::string("(no reason)") : reason) + "=" +
           std::to_string(count);
  return out;
}

// Text that fills its column or overflows it still gets one space, so neighbouring cells never run
// together: at width 5, "abc" gains two spaces and "abcde" gains one, which pushes the rest of the
// row along.
std::string Padded(const std::string& text, size_t width) {
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

/// "0", "1", "2.5": a pace as the command line takes it.
std::string PaceText(double pace) {
  // Default stream formatting drops trailing zeros, where std::to_string would give "1.000000".
  std::ostringstream out;
  out << pace;
  return out.str();
}

/// "8.4": seconds to one decimal.
std::string SecondsText(double seconds) {
  std::ostringstream out;
  // Without the fixed flag, precision would count significant digits instead of decimals.
  out.setf(std::ios::fixed);
  out.precision(1);
  out << seconds;
  return out.str();
}

std::string PacesText(const std::vector<double>& paces) {
  std::vector<std::string> words;
  for (double p : paces) words.push_back(PaceText(p));
  return Joined(words, ",");
}

std::string OutcomeName(const PlayOutcome& p) {
  switch (p.kind) {
    case PlayOutcome::Kind::Win:
      return "win";
    case PlayOutcome::Kind::Loss:
      return "lose";
    case PlayOutcome::Kind::Stall:
      return "stall";
  }
  return "?";
}

/// The paces sorted, each once.
std::vector<double> NormalisedPaces(std::vector<double> paces) {
  // std::unique removes only neighbouring duplicates, so the sort must come first: 3, 0, 3, 1
  // becomes 0, 1, 3. A pace given twice would otherwise be played and counted twice.
  std::sort(paces.begin(), paces.end());
  paces.erase(std::unique(paces.begin(), paces.end()), paces.end());
  return paces;
}

// Never more workers than jobs and never fewer than one: 8 asked for 3 jobs gives 3, and no jobs
// at all gives 1. The processor count may be reported as 0, hence the second check.
int ThreadCount(int asked, size_t jobs) {
  int n = asked > 0 ? asked : static_cast<int>(std::thread::hardware_concurrency());
  if (n < 1) n = 1;
  return static_cast<int>(std::min<size_t>(static_cast<size_t>(n), std::max<size_t>(jobs, 1)));
}

}  // namespace

// Permutes positions rather than names, starting from the order given, so the result is
// lexicographic by position in `pins`, whatever the names are. The number of orders is the
// factorial of the number of pins: 4 pins give 24 orders, 6 give 720. An empty list gives one
// empty order.
std::vector<std::vector<std::string>> AllOrders(const std::vector<std::string>& pins) {
  std::vector<size_t> index(pins.size());
  std::iota(index.begin(), index.end(), 0);
  std::vector<std::vector<std::string>> out;
  do {
    std::vector<std::string> order;
    for (size_t i : index) order.push_back(pins[i]);
    out.push_back(std::move(order));
  } while (std::next_permutation(index.begin(), index.end()));
  return out;
}

namespace {

/// One level being checked: what the probe found, and every play's outcome once played.
struct LevelWork {
  LevelReport report;
  std::vector<std::vector<std::string>> orders;
  /// outcomes[group][0] is the solution's play, outcomes[group][1 + o] order o's, where a
  /// group is one pace under one seed (group = paceIndex * seeds + seed - 1).
  std::vector<std::vector<PlayOutcome>> outcomes;
  // One slot per group, empty while the group has no failure. Threads on different groups
  // therefore write to different strings.
  std::vector<std::string> errors;
  // Atomic because groups of the same level may run on different threads. It also makes LevelWork
  // impossible to move, which is why VerifyLevels holds each one through a unique_ptr.
  std::atomic<long long> played{0};
};

/// Opens the level once to learn its pins and solution; false when it cannot be played.
bool Probe(const LevelSource& source, const PlayPlan& plan, LevelWork& work) {
  LevelReport& report = work.report;
  report.level = source.number;
  report.file = source.file;
  // Seeds and paces are set before anything can fail, because the table's closing line quotes them
  // from the first report, even one with an error. At least one seed also keeps the divisions by
  // report.seeds valid.
  report.seeds = plan.seeds < 1 ? 1 : plan.seeds;
  report.paces = NormalisedPaces(plan.paces);
  if (report.paces.empty()) report.paces = {0.0};
  LevelPlayer probe(source, 1);
  if (!probe.Ok()) {
    report.error = probe.Error();
    return false;
  }
  report.type = probe.LevelType();
  report.pins = probe.PinNames();
  report.solution = probe.Solution();
  if (report.pins.empty()) {
    report.error = "the level has no pins";
    return false;
  }
  work.orders = AllOrders(report.pins);
  report.orders = static_cast<long long>(work.orders.size());
  // Counts the orders only: 4 pins, 3 paces and 2 seeds make 24 * 3 * 2 = 144 plays, and the
  // solution's 6 come on top.
  report.plays = report.orders * static_cast<long long>(report.paces.size()) * report.seeds;
  size_t groups = report.paces.size() * static_cast<size_t>(report.seeds);
  // Every row gets its full size before any play starts. The players then only assign to slots
  // that exist, so no vector is resized while another thread uses its neighbour.
  work.outcomes.assign(groups, std::vector<PlayOutcome>(work.orders.size() + 1));
  work.errors.assign(groups, {});
  return true;
}

/// Plays the solution and then every order, in order, at one pace under one seed. The orders
/// come in lexicographic order, so every order sharing its first pulls with an earlier one
/// that was decided by them comes after it: that one's outcome is taken instead of a play.
void PlayGroup(const LevelSource& source, const PlayPlan& plan, LevelWork& work, size_t group,
               const std::function<void()>& onePlayDone) {
  const LevelReport& report = work.report;
  // Undoes the group numbering: with 2 seeds, group 3 is paces[1] (3 / 2) under seed 2 (3 % 2 +
  // 1).
  double pace = report.paces[group / static_cast<size_t>(report.seeds)];
  uint64_t seed = group % static_cast<size_t>(report.seeds) + 1;
  // Keyed by the pulls that decided a play. It belongs to this group alone, since the same pulls
  // may end differently at another pace or under another seed.
  std::map<std::vector<std::string>, PlayOutcome> decidedBy;
  auto play = [&](const std::vector<std::string>& order) -> std::optional<PlayOutcome> {
    LevelPlayer player(source, seed);
    PlayOutcome outcome = player.Play(order, pace);
    ++work.played;
    if (!player.Ok()) {
      // The message carries order, pace and seed, enough to repeat the one play that failed.
      work.errors[group] = Joined(order) + " (pace " + PaceText(pace) + " s, seed " +
                           std::to_string(seed) + "): " + player.Error();
      return std::nullopt;
    }
    // Only a play decided before its last pull says something about other orders. If A, B, C is
    // lost after one pull, the key is {A}, and A, C, B later takes the same outcome. A stall is
    // not kept, so it settles no other order.
    if (plan.prune && outcome.pulls < order.size() && outcome.kind != PlayOutcome::Kind::Stall)
      decidedBy.emplace(std::vector<std::string>(order.begin(), order.begin() + outcome.pulls),
                        outcome);
    return outcome;
  };
  // Looks up the first pull, then the first two, and so on, stopping short of the whole order. The
  // pointer leads into decidedBy, whose entries stay where they are when others are added.
  auto known = [&](const std::vector<std::string>& order) -> const PlayOutcome* {
    for (size_t n = 1; n < order.size() && !decidedBy.empty(); ++n) {
      auto it = decidedBy.find(std::vector<std::string>(order.begin(), order.begin() + n));
      if (it != decidedBy.end()) return &it->second;
    }
    return nullptr;
  };
  std::vector<PlayOutcome>& out = work.outcomes[group];
  // The solution goes first, so whatever its opening pulls decide already spares plays among the
  // orders.
  std::optional<PlayOutcome> solution = play(report.solution);
  onePlayDone();
  if (!solution) return;
  out[0] = *solution;
  for (size_t o = 0; o < work.orders.size(); ++o) {
    if (const PlayOutcome* same = known(work.orders[o])) {
      out[o + 1] = *same;
    } else {
      std::optional<PlayOutcome> outcome = play(work.orders[o]);
      // The slots after a failed play keep their default outcomes. The group's error is set by
      // then, and the table prints that error instead of the figures.
      if (!outcome) return;
      out[o + 1] = *outcome;
    }
    // Orders settled without a play are reported too, so the progress count can reach its total.
    onePlayDone();
  }
}

/// Folds the outcomes of every group into the report.
void Summarise(LevelWork& work) {
  LevelReport& report = work.report;
  // Takes the first error in group order rather than in time, so the choice does not hang on which
  // thread was quicker.
  for (const std::string& e : work.errors)
    if (!e.empty()) {
      report.error = e;
      break;
    }
  report.playsPlayed = work.played;
  // Starts true only when a solution is recorded; each play below can then take it away but never
  // give it back.
  report.solutionWins = !report.solution.empty();
  size_t orders = work.orders.size();
  std::vector<std::string> firstOutcome(orders);
  // An order begins as always won, and a single loss or stall in any group clears it.
  std::vector<bool> isMixed(orders, false), alwaysWon(orders, true);
  // Pace by pace, and seed by seed within a pace, as the report lists the solution's plays.
  for (size_t group = 0; group < work.outcomes.size(); ++group) {
    double pace = report.paces[group / static_cast<size_t>(report.seeds)];
    uint64_t seed = group % static_cast<size_t>(report.seeds) + 1;
    const std::vector<PlayOutcome>& results = work.outcomes[group];
    report.solutionPlays.push_back({pace, seed, results[0]});
    // A recorded solution that names a pin another pin still locks is not what a player can
    // do, even when the level is won without that pin.
    if (results[0].kind != PlayOutcome::Kind::Win || !results[0].blocked.empty())
      report.solutionWins = false;
    for (size_t o = 0; o < orders; ++o) {
      const PlayOutcome& r = results[o + 1];
      bool won = r.kind == PlayOutcome::Kind::Win;
      if (won) ++report.wonPlays;
      if (r.kind == PlayOutcome::Kind::Stall) ++report.stalls;
      if (r.kind == PlayOutcome::Kind::Loss) ++report.losses[r.reason];
      if (!won) alwaysWon[o] = false;
      std::string what = r.Describe();
      // Outcomes are compared by their text, the first group's being the yardstick. Two losses
      // whose texts differ therefore make an order mixed just as a win and a loss do.
      if (firstOutcome[o].empty())
        firstOutcome[o] = what;
      else if (firstOutcome[o] != what)
        isMixed[o] = true;
    }
  }
  for (size_t o = 0; o < orders; ++o)
    if (alwaysWon[o]) report.winningOrders.push_back(work.orders[o]);
  report.mixed = std::count(isMixed.begin(), isMixed.end(), true);

  // Must follow the loops above, since it reads winningOrders and solutionPlays.
  MeasureWins(report);
  // Takes the largest count among the solution's wins: wins after 2 and after 3 pulls give 3.
  // Plays that did not win say nothing about what a win needs.
  for (const PacedPlay& p : report.solutionPlays)
    if (p.outcome.kind == PlayOutcome::Kind::Win)
      report.difficulty.pinsNeeded =
          std::max(report.difficulty.pinsNeeded, static_cast<int>(p.outcome.pulls));
}

}  // namespace

namespace {
/// Plays every task (one group of one level) on `count` threads, each play from the start.
void PlayTasksOnThreads(const std::vector<LevelSource>& sources, const PlayPlan& plan,
                        std::vector<std::unique_ptr<LevelWork>>& works,
                        const std::vector<std::pair<size_t, size_t>>& tasks, int count,
                        long long total, const PlaysProgress& progress);
/// Plays every task in `count` processes at once, orders sharing their first pulls.
void PlayTasksAsTree(const std::vector<LevelSource>& sources,
                     std::vector<std::unique_ptr<LevelWork>>& works,
                     std::vector<std::pair<size_t, size_t>> tasks, int count, long long total,
                     const PlaysProgress& progress);
}  // namespace

void MeasureWins(LevelReport& report) {
  LevelDifficulty& d = report.difficulty;
  // A share between 0 and 1: 3 winning orders out of 24 give 0.125. A report without orders, as
  // when a Draw level has no simple attempts, gives 0 instead of dividing by zero.
  d.winningShare = report.orders == 0 ? 0.0
                                      : static_cast<double>(report.winningOrders.size()) /
                                            static_cast<double>(report.orders);
  double seconds = 0.0;
  int wins = 0;
  for (const PacedPlay& p : report.solutionPlays)
    if (p.outcome.kind == PlayOutcome::Kind::Win) {
      seconds += p.outcome.seconds;
      ++wins;
    }
  // The mean over the won plays only: wins of 8 and 9 seconds with one loss give 8.5. No win at
  // all gives 0.
  d.winSeconds = wins == 0 ? 0.0 : seconds / wins;
}

std::vector<LevelReport> VerifyLevels(const std::vector<LevelSource>& sources, const PlayPlan& plan,
                                      const PlaysProgress& progress) {
  std::vector<std::unique_ptr<LevelWork>> works;
  // Every group of every level is one task: levels are checked side by side.
  std::vector<std::pair<size_t, size_t>> tasks;
  long long total = 0;
  for (size_t l = 0; l < sources.size(); ++l) {
    works.push_back(std::make_unique<LevelWork>());
    // A level that fails its probe adds no tasks but keeps its place in `works`, so there is still
    // one report per source, in the same order. RunVerifyLevels pairs them with files by index.
    if (!Probe(sources[l], plan, *works.back())) continue;
    for (size_t g = 0; g < works.back()->outcomes.size(); ++g) tasks.emplace_back(l, g);
    // The extra one per group is the solution's play: 6 groups of 24 orders give 6 * 25 = 150.
    total += static_cast<long long>(works.back()->outcomes.size()) *
             static_cast<long long>(works.back()->orders.size() + 1);
  }
  int count = ThreadCount(plan.threads, tasks.size());
  // The tree shares the opening pulls of orders, which is the same saving `prune` stands for, so
  // with pruning off each order is played in full on threads.
  if (plan.prune && CanPlayAsTree())
    PlayTasksAsTree(sources, works, tasks, count, total, progress);
  else
    PlayTasksOnThreads(sources, plan, works, tasks, count, total, progress);

  std::vector<LevelReport> reports;
  for (const std::unique_ptr<LevelWork>& w : works) {
    // A level that failed its probe has no outcomes to fold and keeps the probe's error.
    if (w->report.error.empty()) Summarise(*w);
    reports.push_back(std::move(w->report));
  }
  return reports;
}

namespace {

void PlayTasksOnThreads(const std::vector<LevelSource>& sources, const PlayPlan& plan,
                        std::vector<std::unique_ptr<LevelWork>>& works,
                        const std::vector<std::pair<size_t, size_t>>& tasks, int count,
                        long long total, const PlaysProgress& progress) {
  // The shared counter hands each task to exactly one thread, so a group's outcomes and error have
  // a single writer.
  std::atomic<size_t> next{0};
  std::mutex mutex;
  std::condition_variable changed;
  long long done = 0;
  auto onePlayDone = [&] {
    {
      std::lock_guard<std::mutex> lock(mutex);
      ++done;
    }
    changed.notify_all();
  };
  // Counts groups, not plays. A group that fails returns before it has reported all its plays, so
  // waiting for `done` to reach `total` might never end. Guarded by `mutex`, like `done`.
  size_t finished = 0;
  auto work = [&] {
    for (size_t i = next++; i < tasks.size(); i = next++) {
      PlayGroup(sources[tasks[i].first], plan, *works[tasks[i].first], tasks[i].second,
                onePlayDone);
      {
        std::lock_guard<std::mutex> lock(mutex);
        ++finished;
      }
      changed.notify_all();
    }
  };
  std::vector<std::thread> pool;
  // Without tasks no thread is started, and the waiting loop below ends at once.
  for (int t = 0; t < count && !tasks.empty(); ++t) pool.emplace_back(work);
  {
    std::unique_lock<std::mutex> lock(mutex);
    // Below any real count, so the first check reports progress even when no play is done yet.
    long long shown = -1;
    while (finished < tasks.size()) {
      // Wakes on a finished play or group, or after 200 ms at the latest. The loop tests
      // `finished` again each time, so a wake-up without cause does no harm.
      changed.wait_for(lock, std::chrono::milliseconds(200));
      if (progress && done != shown) {
        shown = done;
        // The callback runs without the lock, so slow output does not hold up threads that want to
        // count a play. `shown` is used in the call because `done` may change meanwhile.
        lock.unlock();
        progress(shown, total);
        lock.lock();
      }
    }
  }
  for (std::thread& t : pool) t.join();
}

void PlayTasksAsTree(const std::vector<LevelSource>& sources,
                     std::vector<std::unique_ptr<LevelWork>>& works,
                     std::vector<std::pair<size_t, size_t>> tasks, int count, long long total,
                     const PlaysProgress& progress) {
  // The levels with the most orders go first, so the last ones to finish are short.
  std::stable_sort(tasks.begin(), tasks.end(), [&](const auto& a, const auto& b) {
    // The sort is stable, so groups of levels with equally many orders keep their sequence.
    return works[a.first]->orders.size() > works[b.first]->orders.size();
  });
  // Built after the sort and in step with it: trees[i] describes tasks[i], and the listener uses
  // that index to find its way back to level and group.
  std::vector<PlayTreeTask> trees;
  for (const auto& [level, group] : tasks) {
    const LevelWork& w = *works[level];
    PlayTreeTask t;
    t.source = sources[level];
    t.pace = w.report.paces[group / static_cast<size_t>(w.report.seeds)];
    t.seed = group % static_cast<size_t>(w.report.seeds) + 1;
    t.solution = w.report.solution;
    t.orders = w.orders;
    trees.push_back(std::move(t));
  }
  long long done = 0, shown = -1;
  PlayTreeListener listener;
  listener.outcome = [&](size_t task, long order, const PlayOutcome& outcome, bool played) {
    LevelWork& w = *works[tasks[task].first];
    std::vector<PlayOutcome>& out = w.outcomes[tasks[task].second];
    // Order -1 is the solution and goes to slot 0, order 0 to slot 1, and so on. An index outside
    // the row is dropped rather than written past its end.
    if (order < -1 || order + 1 >= static_cast<long>(out.size())) return;
    out[static_cast<size_t>(order + 1)] = outcome;
    // An outcome taken over from a shared start counts as done but not as played, which keeps
    // playsPlayed apart from plays.
    if (played) ++w.played;
    ++done;
  };
  listener.error = [&](size_t task, const std::string& message) {
    std::string& error = works[tasks[task].first]->errors[tasks[task].second];
    // Keeps the first message of a group; later ones do not replace it.
    if (error.empty()) error = message;
  };
  listener.tick = [&] {
    // Calls back only when the count has moved since the last tick, and notes the new count in the
    // same step.
    if (progress && done != shown) progress(shown = done, total);
  };
  PlayAsTree(trees, count, listener);
}

}  // namespace

LevelReport VerifyLevel(const LevelSource& source, const PlayPlan& plan,
                        const VerifyProgress& progress) {
  // A stand-alone report for the callback, holding just the level number: the real report is not
  // finished while plays are running. One source goes in, so exactly one report comes back.
  LevelReport shown;
  shown.level = source.number;
  PlaysProgress plays;
  if (progress) plays = [&](long long done, long long total) { progress(shown, done, total); };
  return std::move(VerifyLevels({source}, plan, plays).front());
}

void PrintLevelTable(const std::vector<LevelReport>& reports, std::ostream& out) {
  // The least widths; 9 fits the heading "SOLUTION" and a space. The loop widens both columns to
  // the longest entry plus one, so they have to be known before the heading is printed.
  size_t typeWidth = 9, solutionWidth = 9;
  for (const LevelReport& r : reports) {
    typeWidth = std::max(typeWidth, r.type.size() + 1);
    solutionWidth = std::max(solutionWidth, Joined(r.solution, ",").size() + 1);
  }
  out << Padded("LEVEL", 6) << Padded("TYPE", typeWidth) << Padded("PINS", 5) << Padded("ORDERS", 7)
      << Padded("WINS", 5) << Padded("MIXED", 6) << Padded("PLAYS", 6) << Padded("WON", 6)
      << Padded("STALLS", 7) << Padded("SOLUTION", solutionWidth) << Padded("SOLVED", 7)
      << Padded("WIN%", 5) << Padded("NEED", 5) << Padded("WIN-S", 6) << "LOSSES\n";
  // Collected while the rows are printed and listed below them, so that the table stays in one
  // piece.
  std::vector<std::string> problems;
  for (const LevelReport& r : reports) {
    std::string level = std::to_string(r.level);
    // A level with an error gets a short row and one problem. Its figures are unset or incomplete,
    // so they are not shown or judged.
    if (!r.error.empty()) {
      out << Padded(level, 6) << "cannot be played: " << r.error << "\n";
      problems.push_back("level " + level + " cannot be played: " + r.error);
      continue;
    }
    // WIN% is rounded to a whole number, halves away from zero: 3 of 24 orders is 12.5 and prints
    // as 13.
    out << Padded(level, 6) << Padded(r.type, typeWidth) << Padded(std::to_string(r.pins.size()), 5)
        << Padded(std::to_string(r.orders), 7) << Padded(std::to_string(r.winningOrders.size()), 5)
        << Padded(std::to_string(r.mixed), 6) << Padded(std::to_string(r.plays), 6)
        << Padded(std::to_string(r.wonPlays), 6) << Padded(std::to_string(r.stalls), 7)
        << Padded(r.solution.empty() ? "(none)" : Joined(r.solution, ","), solutionWidth)
        << Padded(r.solutionWins ? "yes" : "NO", 7)
        << Padded(std::to_string(static_cast<int>(std::lround(r.difficulty.winningShare * 100))), 5)
        << Padded(std::to_string(r.difficulty.pinsNeeded), 5)
        << Padded(SecondsText(r.difficulty.winSeconds), 6) << LossText(r.losses) << "\n";
    if (!r.Winnable())
      problems.push_back("level " + level + " cannot be won in any order at every pace");
    if (r.solution.empty()) {
      problems.push_back("level " + level + " records no solution");
    } else if (!r.solutionWins) {
      std::string seen;
      for (const PacedPlay& p : r.solutionPlays) {
        // The same test Summarise uses for a solved play: a win with no pin that refused to move.
        // What remains are the plays that explain the "NO".
        if (p.outcome.kind == PlayOutcome::Kind::Win && p.outcome.blocked.empty()) continue;
        seen +=
            (seen.empty() ? "" : ", ") + std::string("pace ") + PaceText(p.pace) + " s seed " +
            std::to_string(p.seed) + " " + p.outcome.Describe() +
            (p.outcome.blocked.empty() ? ""
                                       : " (did not move: " + Joined(p.outcome.blocked, ",") + ")");
      }
      problems.push_back("level " + level + ": the solution " + Joined(r.solution, ",") +
                         " does not win at every pace and seed: " + seen);
    }
  }
  for (const std::string& p : problems) out << "problem: " << p << "\n";
  size_t failed = std::count_if(reports.begin(), reports.end(),
                                [](const LevelReport& r) { return !r.Passed(); });
  std::string plan;
  // Every report in a run comes from the same plan, so the first one's paces and seeds speak for
  // all.
  if (!reports.empty())
    plan = " at paces " + PacesText(reports.front().paces) + " s under " +
           std::to_string(reports.front().seeds) +
           (reports.front().seeds == 1 ? " seed" : " seeds");
  out << reports.size() << (reports.size() == 1 ? " level" : " levels") << " checked" << plan
      << ", "
      << (failed == 0 ? std::string("all winnable by their solutions")
                      : std::to_string(failed) + " with problems")
      << "\n";
}

void PrintLevelJson(const std::vector<LevelReport>& reports, std::ostream& out) {
  // Ordered, so the document reads like the table.
  using Json = nlohmann::ordered_json;
  Json levels = Json::array();
  for (const LevelReport& r : reports) {
    Json losses = Json::object();
    for (const auto& [reason, count] : r.losses) losses[reason] = count;
    Json solutionPlays = Json::array();
    for (const PacedPlay& p : r.solutionPlays) {
      // Seconds are rounded to two decimals by scaling: 8.376 becomes 837.6, then 838, then 8.38.
      Json play = {{"pace", p.pace},
                   {"seed", p.seed},
                   {"outcome", OutcomeName(p.outcome)},
                   {"seconds", std::round(p.outcome.seconds * 100.0) / 100.0}};
      // "reason" and "blocked" appear only where they apply, so a reader of the document must
      // treat both as optional.
      if (p.outcome.kind == PlayOutcome::Kind::Loss) play["reason"] = p.outcome.reason;
      if (!p.outcome.blocked.empty()) play["blocked"] = p.outcome.blocked;
      solutionPlays.push_back(std::move(play));
    }
    Json level = {
        {"level", r.level},
        {"file", r.file.string()},
        {"type", r.type},
        {"pins", r.pins.size()},
        {"pin_names", r.pins},
        {"seeds", r.seeds},
        {"paces", r.paces},
        {"orders", r.orders},
        {"wins", r.winningOrders.size()},
        {"winning_orders", r.winningOrders},
        {"mixed", r.mixed},
        {"plays", r.plays},
        {"plays_played", r.playsPlayed},
        {"won_plays", r.wonPlays},
        {"losses", losses},
        {"stalls", r.stalls},
        {"solution", r.solution},
        {"solution_wins", r.solutionWins},
        {"solution_plays", solutionPlays},
        {"difficulty",
         {{"winning_share", std::round(r.difficulty.winningShare * 1000.0) / 1000.0},
          {"pins_needed", r.difficulty.pinsNeeded},
          {"win_seconds", std::round(r.difficulty.winSeconds * 100.0) / 100.0}}},
    };
    // Only a level that failed carries this key. Its other keys are still written, with whatever
    // values the report had by then.
    if (!r.error.empty()) level["error"] = r.error;
    levels.push_back(std::move(level));
  }
  out << Json{{"levels", levels}}.dump(2) << "\n";
}

// The options are bound by reference and filled when the command line is parsed, so `options` must
// outlive the parse. The values it holds on entry are the defaults shown in the help.
CLI::App* AddVerifyLevelsCommand(CLI::App& app, VerifyOptions& options) {
  CLI::App* verify =
      app.add_subcommand("verify-levels", "play every pin order of the Heroes levels");
  // Goes through a function because options.level is optional: left unset, it means every level.
  verify
      ->add_option_function<int>(
          "--level", [&options](int n) { options.level = n; },
          "only this level (with --level-file: the number it is played as)")
      ->check(CLI::PositiveNumber);
  verify->add_flag("--json", options.json, "print one JSON document instead of the table");
  verify->add_option("--seeds", options.plan.seeds, "random seeds per order")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  verify
      ->add_option("--paces", options.plan.paces,
                   "seconds between pulls; every order is played at each")
      ->delimiter(',')
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  verify
      ->add_option_function<std::string>(
          "--level-file", [&options](const std::string& f) { options.levelFile = f; },
          "check this level file instead of the shipped levels")
      ->check(CLI::ExistingFile);
  verify
      ->add_option("-j,--jobs,--threads", options.plan.threads,
                   "plays at once (default: one per processor)")
      ->check(CLI::NonNegativeNumber);
  // Registered after --seeds and --paces on purpose: CLI11 runs the callbacks of options in the
  // order they were added, so these values are the ones that stay.
  verify->add_flag_callback(
      "--quick",
      [&options] {
        options.plan.seeds = 1;
        options.plan.paces = {1.0};
      },
      "a quick look: one seed, one pace of 1 s (overrides --seeds and --paces)");
  verify->add_option("--assets-dir", options.assetsDir,
                     "content folder (default: as the game finds it)");
  verify
      ->add_option("--mode", options.mode,
                   "which levels: heroes (pin orders) or draw (drawn lines)")
      ->check(CLI::IsMember({"heroes", "draw"}))
      ->capture_default_str();
  verify->footer(R"(
Plays every order of pulling all of a level's pins, headless and as fast as the machine
allows, at every pace P of --paces and under seeds 1 to K (drops start at random offsets),
and the level's recorded solution the same way. At pace 0 the next pin is pulled once the
previous one has stopped and the bodies have come to rest, at most 3 s after it was pulled;
at pace P the next pin is pulled P seconds after the previous one (once that one has slid
out), as a player with a rhythm would. A play ends in a win, a loss with its lose reason, or
a stall when nothing is decided 20 s after the last pull. A level won and then lost within
1.5 s counts as lost.

One line per level: PINS, ORDERS (all pins, every order), WINS (orders that won at every pace
under every seed), MIXED (orders whose outcome depends on the pace or the seed), PLAYS
(orders x paces x seeds), WON and STALLS (plays), SOLUTION and SOLVED (it won at every pace
under every seed), the level's difficulty: WIN% (the share of orders that win), NEED (pins
the solution pulls before the win) and WIN-S (game seconds its win takes), and LOSSES (plays
by lose reason). An order decided by its first pulls settles every order that starts with the
same pulls at that pace and seed, which are not played again. Orders that start alike share
their start: the level is played once up to where they part and a copy of the process goes on
with each continuation, which ends exactly as a play from the start would. Levels are checked
side by side, --jobs plays at once; --quick plays one seed at a pace of 1 s. --json prints
{"levels": [{"level": N, "paces": [P, ...], "orders": ..., "wins": ..., "winning_orders":
[[PIN, ...], ...], "losses": {REASON: COUNT}, "stalls": ..., "solution": [PIN, ...],
"solution_wins": true|false, "difficulty": {"winning_share": 0 to 1, "pins_needed": N,
"win_seconds": S}, ...}, ...]}.
Exit code: 0 every level passed, 1 a level cannot be won (or built) or its solution does not
win at every pace and seed, 2 a wrong option or no level list.

With --mode draw the Draw levels are checked instead: each level's recorded lines (and rope
cuts) are played under seeds 1 to K and must win every time, without a bullet leaving the
level; then the simple attempts a player tries first are played too and reported: a straight
line from each astronaut at each alien, and with several astronauts every astronaut straight
at an alien of its colour. In the same table PINS counts the level's astronauts, ORDERS the
simple attempts and PLAYS, WINS, STALLS, MIXED and LOSSES their plays; WIN% is the share of
simple attempts that win, NEED the lines the recorded solution draws (cuts and waits are no
lines) and WIN-S the game seconds its win takes; a lost attempt reads "aliens laughed".)");
  return verify;
}

// Compares addresses, so a string stream or any other stream never receives the control codes of
// the progress line; nor does an error output sent to a file.
bool ProgressWanted(const std::ostream& err) { return &err == &std::cerr && isatty(STDERR_FILENO); }

// Appends to `chosen`, filling sources and files in step so that index i means the same level in
// both. False means the reason has been written to `err`.
bool ChooseLevels(const VerifyOptions& options, ChosenLevels& chosen, std::ostream& err) {
  if (options.plan.seeds < 1) {
    err << "pinquest verify-levels: --seeds wants 1 or more\n";
    return false;
  }
  const bool draw = options.mode == "draw";
  // A file of its own needs no level list, so the range check on --level is skipped: the number is
  // only what the file is played as, 1 by default.
  if (options.levelFile) {
    LevelSource s;
    s.number = options.level.value_or(1);
    s.file = *options.levelFile;
    s.assetsDir = options.assetsDir;
    chosen.sources.push_back(s);
    chosen.files.push_back(s.file);
    return true;
  }
  std::string error;
  std::vector<fs::path> files = draw ? ShippedDrawLevelFiles(options.assetsDir, error)
                                     : ShippedLevelFiles(options.assetsDir, error);
  // An empty list is the sign of failure here, and `error` holds the text for it.
  if (files.empty()) {
    err << "pinquest verify-levels: " << error << "\n";
    return false;
  }
  if (options.level && (*options.level < 1 || *options.level > static_cast<int>(files.size()))) {
    err << "pinquest verify-levels: there is no " << (draw ? "Draw level " : "level ")
        << *options.level << " (the game has " << files.size() << ")\n";
    return false;
  }
  for (size_t i = 0; i < files.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    // Levels count from 1 while the list counts from 0: --level 3 keeps only files[2].
    if (options.level && *options.level != number) continue;
    LevelSource s;
    s.number = number;
    s.assetsDir = options.assetsDir;
    // The shipped template is played through the level list itself, as the game does.
    chosen.sources.push_back(s);
    chosen.files.push_back(files[i]);
  }
  return true;
}

int RunVerifyLevels(const VerifyOptions& options, std::ostream& out, std::ostream& err,
                    bool showProgress) {
  // Comes before the check of the paces because Draw levels do not use them.
  if (options.mode == "draw") return RunVerifyDrawLevels(options, out, err, showProgress);
  // Written as "not 0 or more" rather than "below 0" so that NaN, which fails every comparison, is
  // refused too.
  if (options.plan.paces.empty() ||
      std::any_of(options.plan.paces.begin(), options.plan.paces.end(),
                  [](double p) { return !(p >= 0.0); })) {
    err << "pinquest verify-levels: --paces wants seconds of 0 or more, such as 0,1,3\n";
    return kVerifyBadInput;
  }
  ChosenLevels chosen;
  if (!ChooseLevels(options, chosen, err)) return kVerifyBadInput;
  const std::vector<LevelSource>& sources = chosen.sources;

  PlaysProgress progress;
  if (showProgress)
    progress = [&](long long done, long long total) {
      // Returns to the start of the line and clears it, so each count overwrites the last one. The
      // same codes after the run wipe the line before the results are printed.
      err << "\r\033[Kverify-levels: " << sources.size()
          << (sources.size() == 1 ? " level: " : " levels: ") << done << "/" << total << " plays"
          << std::flush;
    };
  std::vector<LevelReport> reports = VerifyLevels(sources, options.plan, progress);
  // Shipped levels are played by number with no file in their source, so the path is filled in
  // here from the chosen list.
  for (size_t i = 0; i < reports.size(); ++i) reports[i].file = chosen.files[i];
  if (showProgress) err << "\r\033[K" << std::flush;

  if (options.json)
    PrintLevelJson(reports, out);
  else
    PrintLevelTable(reports, out);
  // One level that does not pass is enough for the failing exit code, in table and JSON mode
  // alike.
  bool ok =
      std::all_of(reports.begin(), reports.end(), [](const LevelReport& r) { return r.Passed(); });
  return ok ? kVerifyOk : kVerifyFailed;
}

}  // namespace pq
