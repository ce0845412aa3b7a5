// Cost of one preferences setter against a bare prepared SQLite UPSERT on the same kind of file
// (WAL, synchronous=NORMAL, one transaction per write). BM_SetterCostRatio runs both in one loop
// and reports the medians and `ratio` = store / bare; the store should stay within 1.3.
// BM_StartupCheck measures what the full integrity check adds to a start on a store as large as
// a long-played profile: `integrity_ms` should stay within a millisecond or two, and
// `check_share` (the check's part of a whole open) tells how much of the start it takes.

#include "platform/store/sqlite_store.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// A fresh folder under the temporary folder, removed at the end.
class BenchDir {
 public:
  BenchDir() {
    std::random_device random;
    std::error_code ec;
    do {
      _path = fs::temp_directory_path() /
              ("pinquest-bench-" + std::to_string(getpid()) + "-" + std::to_string(random()));
    } while (!fs::create_directory(_path, ec));
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(_path, ec);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  const fs::path& Path() const { return _path; }

 private:
  fs::path _path;
};

/// The baseline: a plain key/value table written with one kept UPSERT statement.
class PlainUpsert {
 public:
  explicit PlainUpsert(const fs::path& file) {
    sqlite3_open(file.c_str(), &_db);
    sqlite3_exec(_db,
                 "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                 "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(_db,
                       "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       -1, &_upsert, nullptr);
  }
  ~PlainUpsert() {
    sqlite3_finalize(_upsert);
    sqlite3_close(_db);
  }
  PlainUpsert(const PlainUpsert&) = delete;
  PlainUpsert& operator=(const PlainUpsert&) = delete;

  bool Ok() const { return _upsert != nullptr; }
  void Set(const std::string& key, int value) {
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(_upsert, 2, value);
    sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
  }

 private:
  sqlite3* _db = nullptr;
  sqlite3_stmt* _upsert = nullptr;
};

/// Keys like the game's: a few dozen short names written over and over.
std::vector<std::string> GameKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < 64; ++i) keys.push_back("level" + std::to_string(i) + "_stars");
  return keys;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

void BM_StoreSetInt(benchmark::State& state) {
  BenchDir dir;
  auto store = pq::OpenSqliteStore(dir.Path(), nullptr);
  if (!store) {
    state.SkipWithError("the store did not open");
    return;
  }
  auto keys = GameKeys();
  int i = 0;
  for (auto _ : state) {
    store->SetInt(keys[static_cast<size_t>(i) % keys.size()], i);
    ++i;
  }
}
BENCHMARK(BM_StoreSetInt);

void BM_PlainUpsert(benchmark::State& state) {
  BenchDir dir;
  PlainUpsert plain(dir.Path() / "plain.db");
  if (!plain.Ok()) {
    state.SkipWithError("the baseline did not open");
    return;
  }
  auto keys = GameKeys();
  int i = 0;
  for (auto _ : state) {
    plain.Set(keys[static_cast<size_t>(i) % keys.size()], i);
    ++i;
  }
}
BENCHMARK(BM_PlainUpsert);

void BM_StoreGetInt(benchmark::State& state) {
  BenchDir dir;
  auto store = pq::OpenSqliteStore(dir.Path(), nullptr);
  if (!store) {
    state.SkipWithError("the store did not open");
    return;
  }
  auto keys = GameKeys();
  for (size_t k = 0; k < keys.size(); ++k) store->SetInt(keys[k], static_cast<int>(k));
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(keys[i++ % keys.size()]));
}
BENCHMARK(BM_StoreGetInt);

/// Both setters in one loop, each write timed on its own, taking turns at going first so neither
/// gains from the other's warm caches. Medians, so a checkpoint now and then does not decide it.
void BM_SetterCostRatio(benchmark::State& state) {
  BenchDir storeDir;
  BenchDir plainDir;
  auto store = pq::OpenSqliteStore(storeDir.Path(), nullptr);
  PlainUpsert plain(plainDir.Path() / "plain.db");
  if (!store || !plain.Ok()) {
    state.SkipWithError("a database did not open");
    return;
  }
  using Clock = std::chrono::steady_clock;
  auto keys = GameKeys();
  std::vector<double> storeNs, plainNs;
  int i = 0;
  for (auto _ : state) {
    const std::string& key = keys[static_cast<size_t>(i) % keys.size()];
    auto t0 = Clock::now();
    if (i % 2 == 0) {
      store->SetInt(key, i);
    } else {
      plain.Set(key, i);
    }
    auto t1 = Clock::now();
    if (i % 2 == 0) {
      plain.Set(key, i);
    } else {
      store->SetInt(key, i);
    }
    auto t2 = Clock::now();
    double first = std::chrono::duration<double, std::nano>(t1 - t0).count();
    double second = std::chrono::duration<double, std::nano>(t2 - t1).count();
    storeNs.push_back(i % 2 == 0 ? first : second);
    plainNs.push_back(i % 2 == 0 ? second : first);
    ++i;
  }
  double storeMedian = Median(storeNs);
  double plainMedian = Median(plainNs);
  state.counters["store_ns"] = storeMedian;
  state.counters["sqlite_ns"] = plainMedian;
  state.counters["ratio"] = plainMedian > 0 ? storeMedian / plainMedian : 0.0;
}
BENCHMARK(BM_SetterCostRatio)->MinTime(1.0);

double MillisecondsOf(const std::function<void()>& work) {
  auto t0 = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

/// Runs a check pragma on its own connection; the first row is "ok" on a sound file.
void RunCheck(const fs::path& file, const char* pragma) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void BM_StartupCheck(benchmark::State& state) {
  BenchDir dir;
  {
    // Far more than a player collects: every level's stars, every room, pack and pet record.
    auto store = pq::OpenSqliteStore(dir.Path(), nullptr);
    if (!store) {
      state.SkipWithError("the store did not open");
      return;
    }
    for (int i = 0; i < 2000; ++i) store->SetInt("level" + std::to_string(i) + "_stars", i % 4);
    for (int i = 0; i < 200; ++i)
      store->SetString("room" + std::to_string(i),
                       std::string(80, static_cast<char>('a' + i % 26)));
  }
  const fs::path file = dir.Path() / pq::kPrefsFileName;
  std::vector<double> integrityMs, quickMs, openMs;
  for (auto _ : state) {
    integrityMs.push_back(MillisecondsOf([&] { RunCheck(file, "PRAGMA integrity_check"); }));
    quickMs.push_back(MillisecondsOf([&] { RunCheck(file, "PRAGMA quick_check"); }));
    openMs.push_back(MillisecondsOf(
        [&] { benchmark::DoNotOptimize(pq::OpenSqliteStore(dir.Path(), nullptr)); }));
  }
  double integrity = Median(integrityMs);
  double quick = Median(quickMs);
  double open = Median(openMs);
  state.counters["integrity_ms"] = integrity;
  state.counters["quick_ms"] = quick;
  state.counters["open_ms"] = open;
  state.counters["check_share"] = open > 0 ? integrity / open : 0.0;
  state.counters["vs_quick"] = quick > 0 ? integrity / quick : 0.0;
}
BENCHMARK(BM_StartupCheck)->MinTime(1.0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
