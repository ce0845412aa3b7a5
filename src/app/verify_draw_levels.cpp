/*
 * Checks Draw levels by playing them: the recorded solution and a set of simple attempts, each
 * under the same seeds. VerifyDrawLevel opens a level once to read its moves, turns every play
 * into a job, lets threads work through the jobs, and folds the outcomes into a LevelReport once
 * the threads have joined. RunVerifyDrawLevels does this level by level and prints through the
 * same printers as the Heroes levels, so the report's fields are filled to suit them.
 */
#include "app/verify_draw_levels.h"

#include "app/draw_level_player.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <ostream>
#include <thread>

namespace pq {
namespace {

namespace fs = std::filesystem;

struct DrawJob {
  // Points into the solution or the attempts held by VerifyDrawLevel, so neither may change once
  // the jobs are built.
  const std::vector<DrawMove>* moves = nullptr;
  uint64_t seed = 0;
  /// Index into the simple attempts, or -1 for the solution.
  long long attempt = -1;
};

}  // namespace

LevelReport VerifyDrawLevel(const LevelSource& source, int seeds, int threads,
                            const VerifyProgress& progress) {
  LevelReport report;
  report.level = source.number;
  report.file = source.file;
  report.type = "DRAW";
  report.seeds = seeds < 1 ? 1 : seeds;
  // A line is drawn in one go: there is no pace between pulls to vary.
  report.paces = {0.0};
  std::vector<DrawMove> solution;
  std::vector<std::vector<DrawMove>> attempts;
  {
    DrawLevelPlayer probe(source, 1);
    if (!probe.Ok()) {
      report.error = probe.Error();
      return report;
    }
    for (const DrawFigure& a : probe.Astronauts()) report.pins.push_back(a.name);
    solution = probe.Solution();
    report.solution = DescribeMoves(solution);
    attempts = probe.SimpleAttempts();
  }
  // The solution's own plays are left out of the count: 3 attempts under 5 seeds make 15 plays,
  // though 20 jobs are run.
  report.orders = static_cast<long long>(attempts.size());
  report.plays = report.orders * report.seeds;

  std::vector<DrawJob> jobs;
  for (int s = 1; s <= report.seeds; ++s) jobs.push_back({&solution, static_cast<uint64_t>(s), -1});
  for (size_t w = 0; w < attempts.size(); ++w)
    for (int s = 1; s <= report.seeds; ++s)
      jobs.push_back({&attempts[w], static_cast<uint64_t>(s), static_cast<long long>(w)});

  std::vector<PlayOutcome> results(jobs.size());
  std::vector<std::string> errors(jobs.size());
  std::atomic<size_t> next{0};
  std::atomic<long long> done{0};
  auto work = [&] {
    // next++ gives each index to one thread, and a thread writes only the result and error of its
    // own index, so the vectors need no lock.
    for (size_t i = next++; i < jobs.size(); i = next++) {
      DrawLevelPlayer player(source, jobs[i].seed);
      results[i] = player.Play(*jobs[i].moves);
      if (!player.Ok()) errors[i] = player.Error();
      ++done;
    }
  };
  int count = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
  // There is at least one job, the solution under seed 1, so the upper bound is never below the
  // lower one, as std::clamp requires. An unknown processor count of 0 becomes 1.
  count = std::clamp(count, 1, static_cast<int>(jobs.size()));
  std::vector<std::thread> pool;
  for (int t = 0; t < count; ++t) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();
  if (progress) progress(report, done, static_cast<long long>(jobs.size()));

  for (size_t i = 0; i < jobs.size(); ++i)
    if (!errors[i].empty()) {
      report.error = (jobs[i].attempt < 0 ? std::string("the solution") : "a simple attempt") +
                     " (seed " + std::to_string(jobs[i].seed) + "): " + errors[i];
      break;
    }
  // A level without recorded moves never counts as solved; otherwise a single play that is not a
  // win clears this.
  report.solutionWins = !solution.empty();
  std::vector<std::string> first(attempts.size());
  std::vector<bool> mixed(attempts.size(), false), alwaysWon(attempts.size(), true);
  for (size_t i = 0; i < jobs.size(); ++i) {
    const PlayOutcome& r = results[i];
    if (jobs[i].attempt < 0) {
      report.solutionPlays.push_back({0.0, jobs[i].seed, r});
      if (r.kind != PlayOutcome::Kind::Win) report.solutionWins = false;
      continue;
    }
    const size_t w = static_cast<size_t>(jobs[i].attempt);
    if (r.kind == PlayOutcome::Kind::Win)
      ++report.wonPlays;
    else
      alwaysWon[w] = false;
    if (r.kind == PlayOutcome::Kind::Stall) ++report.stalls;
    if (r.kind == PlayOutcome::Kind::Loss) ++report.losses[r.reason];
    // The first seed's text is the yardstick: an attempt is mixed as soon as a later seed's text
    // differs from it.
    if (first[w].empty())
      first[w] = r.Describe();
    else if (first[w] != r.Describe())
      mixed[w] = true;
  }
  for (size_t w = 0; w < attempts.size(); ++w)
    if (alwaysWon[w]) report.winningOrders.push_back(DescribeMoves(attempts[w]));
  report.mixed = std::count(mixed.begin(), mixed.end(), true);

  // Comes after the loops above because it reads winningOrders and solutionPlays.
  MeasureWins(report);
  // Only lines count: a cut or a wait asks no drawing of the player.
  report.difficulty.pinsNeeded =
      static_cast<int>(std::count_if(solution.begin(), solution.end(), [](const DrawMove& m) {
        return m.kind == DrawMove::Kind::Draw;
      }));
  return report;
}

int RunVerifyDrawLevels(const VerifyOptions& options, std::ostream& out, std::ostream& err,
                        bool showProgress) {
  ChosenLevels chosen;
  if (!ChooseLevels(options, chosen, err)) return kVerifyBadInput;
  const std::vector<LevelSource>& sources = chosen.sources;
  std::vector<LevelReport> reports;
  for (size_t i = 0; i < sources.size(); ++i) {
    if (showProgress)
      err << "\r\033[Kverify-levels: Draw level " << sources[i].number << " (" << i + 1 << "/"
          << sources.size() << ")" << std::flush;
    reports.push_back(VerifyDrawLevel(sources[i], options.plan.seeds, options.plan.threads));
    // Replaces the source's file with the chosen one, which is known for shipped levels too.
    reports.back().file = chosen.files[i];
  }
  if (showProgress) err << "\r\033[K" << std::flush;
  if (options.json)
    PrintLevelJson(reports, out);
  else
    PrintLevelTable(reports, out);
  // The notes are kept out of JSON mode so that the output stays one document.
  for (const LevelReport& r : reports)
    if (!options.json && r.error.empty() && r.wonPlays > 0)
      out << "note: level " << r.level << ": " << r.wonPlays << " simple-attempt plays won\n";
  const bool ok =
      std::all_of(reports.begin(), reports.end(), [](const LevelReport& r) { return r.Passed(); });
  return ok ? kVerifyOk : kVerifyFailed;
}

}  // namespace pq
