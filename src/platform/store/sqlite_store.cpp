#include "platform/store/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace pq {
namespace fs = std::filesystem;
namespace {

// Values of the type column. They are part of the file format: never renumber them.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

/// How long a write waits while another process (the `pinquest prefs` command) is writing.
constexpr int kBusyTimeoutMs = 1000;

// WITHOUT ROWID: the key is the only index, so a set updates one b-tree instead of two.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL, "
    "int_value INTEGER, "
    "real_value REAL, "
    "text_value TEXT) WITHOUT ROWID";

/// The first 16 bytes of every SQLite database file.
constexpr char kSqliteHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                    'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

constexpr const char* kSelectSql =
    "SELECT type, int_value, real_value, text_value FROM prefs WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, type, int_value, real_value, text_value) "
    "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (key) DO UPDATE SET "
    "type = excluded.type, int_value = excluded.int_value, "
    "real_value = excluded.real_value, text_value = excluded.text_value";
constexpr const char* kHasSql = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
constexpr const char* kAllSql =
    "SELECT key, type, int_value, real_value, text_value FROM prefs ORDER BY key";

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

/// An open store file and the statements kept prepared for its whole life. The statements are
/// declared after the connection so they are finalized first.
struct Connection {
  DbPtr db;
  StatementPtr select, upsert, has, remove, removeAll, all;
};

/// One use of a kept statement. Resets it when the use ends, so a read never holds its snapshot
/// open (an open snapshot would stop checkpoints), and clears the bindings, which point into the
/// caller's strings.
class StatementUse {
 public:
  explicit StatementUse(const StatementPtr& statement) : _statement(statement.get()) {}
  ~StatementUse() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

  void BindText(int index, const std::string& text) {
    sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  void BindInt(int index, sqlite3_int64 value) { sqlite3_bind_int64(_statement, index, value); }
  /// NaN is stored as NULL (SQLite has no NaN); a float row with a NULL value reads as NaN.
  void BindReal(int index, double value) {
    if (!std::isnan(value)) sqlite3_bind_double(_statement, index, value);
  }
  int Step() { return sqlite3_step(_statement); }
  sqlite3_stmt* Get() const { return _statement; }

 private:
  sqlite3_stmt* _statement;
};

int ClampToInt(sqlite3_int64 value) {
  return static_cast<int>(std::clamp<sqlite3_int64>(value, INT_MIN, INT_MAX));
}

/// Narrows a stored double without undefined behaviour: out of range becomes an infinity.
float ToFloat(double value) {
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
    return value > 0 ? std::numeric_limits<float>::infinity()
                     : -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

double RealColumn(sqlite3_stmt* statement, int column) {
  return sqlite3_column_type(statement, column) == SQLITE_NULL
             ? std::numeric_limits<double>::quiet_NaN()
             : sqlite3_column_double(statement, column);
}

std::string TextColumn(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  int size = sqlite3_column_bytes(statement, column);
  return text != nullptr ? std::string(text, static_cast<size_t>(size)) : std::string();
}

class SqliteStore final : public PreferencesStore {
 public:
  SqliteStore(Connection connection, fs::path file, StoreLogFn log)
      : _c(std::move(connection)), _file(std::move(file)), _log(std::move(log)) {}

  int GetInt(const std::string& key, int defaultValue) const override {
    StatementUse use(_c.select);
    return FindAs(use, key, kTypeInt) ? ClampToInt(sqlite3_column_int64(use.Get(), 1))
                                      : defaultValue;
  }
  float GetFloat(const std::string& key, float defaultValue) const override {
    StatementUse use(_c.select);
    return FindAs(use, key, kTypeFloat) ? ToFloat(RealColumn(use.Get(), 2)) : defaultValue;
  }
  std::string GetString(const std::string& key, const std::string& defaultValue) const override {
    StatementUse use(_c.select);
    return FindAs(use, key, kTypeString) ? TextColumn(use.Get(), 3) : defaultValue;
  }

  void SetInt(const std::string& key, int value) override {
    StatementUse use(_c.upsert);
    use.BindText(1, key);
    use.BindInt(2, kTypeInt);
    use.BindInt(3, value);
    Finish(use, "save", key);
  }
  void SetFloat(const std::string& key, float value) override {
    StatementUse use(_c.upsert);
    use.BindText(1, key);
    use.BindInt(2, kTypeFloat);
    use.BindReal(4, value);
    Finish(use, "save", key);
  }
  void SetString(const std::string& key, const std::string& value) override {
    StatementUse use(_c.upsert);
    use.BindText(1, key);
    use.BindInt(2, kTypeString);
    use.BindText(5, value);
    Finish(use, "save", key);
  }

  bool HasKey(const std::string& key) const override {
    StatementUse use(_c.has);
    use.BindText(1, key);
    int rc = use.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Report("read", key);
    return rc == SQLITE_ROW;
  }
  void DeleteKey(const std::string& key) override {
    StatementUse use(_c.remove);
    use.BindText(1, key);
    Finish(use, "delete", key);
  }
  void DeleteAll() override {
    StatementUse use(_c.removeAll);
    Finish(use, "delete", "every key");
  }

  std::vector<PrefEntry> All() const override {
    std::vector<PrefEntry> entries;
    StatementUse use(_c.all);
    sqlite3_stmt* row = use.Get();
    int rc;
    while ((rc = use.Step()) == SQLITE_ROW) {
      PrefEntry entry;
      entry.key = TextColumn(row, 0);
      switch (sqlite3_column_int(row, 1)) {
        case kTypeInt:
          entry.type = PrefType::Int;
          entry.intValue = sqlite3_column_int64(row, 2);
          break;
        case kTypeFloat:
          entry.type = PrefType::Float;
          entry.floatValue = RealColumn(row, 3);
          break;
        case kTypeString:
          entry.type = PrefType::String;
          entry.stringValue = TextColumn(row, 4);
          break;
        default: continue;  // a type this version does not know: no getter can read it either
      }
      entries.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) Report("list", "every key");
    return entries;
  }

  void Flush() override {
    int rc = sqlite3_wal_checkpoint_v2(_c.db.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr,
                                       nullptr);
    if (rc != SQLITE_OK) Report("checkpoint", "every key");
  }

 private:
  /// Looks the key up; true when it is stored with `type`, the row then being current in `use`.
  bool FindAs(StatementUse& use, const std::string& key, int type) const {
    use.BindText(1, key);
    int rc = use.Step();
    if (rc == SQLITE_ROW) return sqlite3_column_int(use.Get(), 0) == type;
    if (rc != SQLITE_DONE) Report("read", key);
    return false;
  }
  void Finish(StatementUse& use, const char* action, const std::string& what) {
    if (use.Step() != SQLITE_DONE) Report(action, what);
  }
  void Report(const char* action, const std::string& what) const {
    if (_log)
      _log(std::string("preferences: could not ") + action + " '" + what + "' in " +
           _file.string() + ": " + sqlite3_errmsg(_c.db.get()));
  }

  Connection _c;
  fs::path _file;
  StoreLogFn _log;
};

// ---- opening, checking, backing up and recovering the file ----

enum class Fault {
  None,
  /// The file is not a readable store: move it aside.
  Broken,
  /// The file may be fine but cannot be used now (permissions, a lock, a full disk): leave it.
  Unavailable,
};

struct Attempt {
  Connection connection;
  Fault fault = Fault::None;
  std::string reason;
};

Fault FaultOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: return Fault::Broken;
    default: return Fault::Unavailable;
  }
}

Attempt Failed(Fault fault, std::string reason) {
  Attempt attempt;
  attempt.fault = fault;
  attempt.reason = std::move(reason);
  return attempt;
}

/// Runs a statement and keeps the first column of its first row.
int QueryText(sqlite3* db, const char* sql, std::string& firstValue) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  StatementPtr statement(raw);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(raw);
  if (rc == SQLITE_ROW) {
    firstValue = TextColumn(raw, 0);
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  fs::path out = file;
  out += suffix;
  return out;
}

/// Refuses, before SQLite opens it, a file that cannot be a store: SQLite would first reset a
/// -wal and -shm lying beside it, and those belong with the broken file.
std::optional<std::string> PlainlyNotAStore(const fs::path& file) {
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec) return std::nullopt;  // missing (a new store) or unreadable: SQLite says which
  if (size == 0) {
    auto logSize = fs::file_size(WithSuffix(file, "-wal"), ec);
    if (!ec && logSize > 0) return "an empty file beside a write-ahead log";
    return std::nullopt;
  }
  char header[sizeof kSqliteHeader] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  in.read(header, sizeof header);
  if (in.gcount() == sizeof header && std::memcmp(header, kSqliteHeader, sizeof header) == 0)
    return std::nullopt;
  return "not an SQLite database";
}

/// Checks, without writing, that an existing prefs table has the columns this code uses.
int CheckLayout(sqlite3* db, std::string& problem) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs')", -1, &raw, nullptr);
  StatementPtr statement(raw);
  if (rc != SQLITE_OK) return rc;
  std::vector<std::string> columns;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) columns.push_back(TextColumn(raw, 0));
  if (rc != SQLITE_DONE) return rc;
  if (columns.empty()) return SQLITE_OK;  // no table yet: it is created
  for (const char* wanted : {"key", "type", "int_value", "real_value", "text_value"})
    if (std::find(columns.begin(), columns.end(), wanted) == columns.end())
      problem = std::string("its prefs table has no ") + wanted + " column";
  return SQLITE_OK;
}

/// Opens the file, checks it and prepares the kept statements. Every check that can find the
/// file broken runs before anything is written, so a broken file goes aside as it was found.
Attempt TryOpen(const fs::path& file) {
  if (auto problem = PlainlyNotAStore(file)) return Failed(Fault::Broken, *problem);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  DbPtr db(raw);  // a failed open still hands out a handle to close
  if (rc != SQLITE_OK)
    return Failed(FaultOf(rc), raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);

  // Checked before anything is written, so a broken file is moved aside as it was found.
  std::string check;
  rc = QueryText(raw, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return Failed(FaultOf(rc), sqlite3_errmsg(raw));
  if (check != "ok") return Failed(Fault::Broken, "integrity check: " + check);
  std::string layoutProblem;
  rc = CheckLayout(raw, layoutProblem);
  if (rc != SQLITE_OK) return Failed(FaultOf(rc), sqlite3_errmsg(raw));
  if (!layoutProblem.empty()) return Failed(Fault::Broken, layoutProblem);

  std::string mode;
  rc = QueryText(raw, "PRAGMA journal_mode = WAL", mode);
  if (rc != SQLITE_OK) return Failed(FaultOf(rc), sqlite3_errmsg(raw));
  if (mode != "wal") return Failed(Fault::Unavailable, "cannot use write-ahead logging");
  rc = sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Failed(FaultOf(rc), sqlite3_errmsg(raw));

  Attempt attempt;
  std::pair<StatementPtr*, const char*> statements[] = {
      {&attempt.connection.select, kSelectSql}, {&attempt.connection.upsert, kUpsertSql},
      {&attempt.connection.has, kHasSql},       {&attempt.connection.remove, kDeleteSql},
      {&attempt.connection.removeAll, kDeleteAllSql}, {&attempt.connection.all, kAllSql},
  };
  for (auto& [target, sql] : statements) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    target->reset(statement);
    if (rc != SQLITE_OK) return Failed(FaultOf(rc), sqlite3_errmsg(raw));
  }
  attempt.connection.db = std::move(db);
  return attempt;
}

bool Exists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(file, ec));
}

std::string FormatTime(std::time_t time, const char* format) {
  std::tm local{};
  localtime_r(&time, &local);
  char text[64];
  size_t size = std::strftime(text, sizeof text, format, &local);
  return std::string(text, size);
}

constexpr const char* kSideFiles[] = {"-wal", "-shm"};

/// Renames a broken file and its -wal and -shm to `<file>.broken-<stamp>` (plus a counter when
/// that name is taken). Side files go first, so a failure never leaves a stale -wal beside a
/// fresh file; what was renamed is put back on failure.
std::optional<fs::path> MoveAside(const fs::path& file, const std::string& stamp,
                                  std::string& error) {
  fs::path target = WithSuffix(file, ".broken-" + stamp);
  for (int n = 2; Exists(target) || Exists(WithSuffix(target, "-wal")); ++n)
    target = WithSuffix(file, ".broken-" + stamp + "-" + std::to_string(n));

  std::vector<std::pair<fs::path, fs::path>> moved;
  std::vector<std::pair<fs::path, fs::path>> moves;
  for (const char* side : kSideFiles)
    if (Exists(WithSuffix(file, side)))
      moves.emplace_back(WithSuffix(file, side), WithSuffix(target, side));
  moves.emplace_back(file, target);
  for (const auto& [from, to] : moves) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
      error = ec.message();
      for (const auto& [back, where] : moved) fs::rename(where, back, ec);
      return std::nullopt;
    }
    moved.emplace_back(from, to);
  }
  return target;
}

/// Removes a copy this code made itself (never a player's file) with its side files.
void RemoveCopy(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  for (const char* side : kSideFiles) fs::remove(WithSuffix(file, side), ec);
}

/// Copies the backup into place through a temporary name, so a crash mid-copy leaves no
/// half-written store.
bool RestoreBackup(const fs::path& backup, const fs::path& file, std::string& error) {
  fs::path restoring = WithSuffix(file, ".restoring");
  std::error_code ec;
  fs::copy_file(backup, restoring, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(restoring, file, ec);
  if (!ec) return true;
  error = ec.message();
  fs::remove(restoring, ec);
  return false;
}

/// When the backup was taken, for the recovery message.
std::string BackupTime(const fs::path& backup) {
  std::error_code ec;
  auto written = fs::last_write_time(backup, ec);
  if (ec) return "the last start";
  auto system = std::chrono::file_clock::to_sys(written);
  return FormatTime(std::chrono::system_clock::to_time_t(
                        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system)),
                    "%Y-%m-%d %H:%M:%S");
}

/// Copies the open store to `backup` with SQLite's online backup, through a temporary file
/// renamed into place, so the last good backup survives a failed or interrupted copy.
/// Returns an error message, empty on success.
std::string TakeBackup(sqlite3* source, const fs::path& backup) {
  fs::path next = WithSuffix(backup, "-new");
  RemoveCopy(next);
  std::error_code ec;
  fs::remove(WithSuffix(next, "-journal"), ec);

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(next.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DbPtr destination(raw);
  if (rc != SQLITE_OK) return raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
  sqlite3_backup* copy = sqlite3_backup_init(raw, "main", source, "main");
  if (copy == nullptr) return sqlite3_errmsg(raw);
  rc = sqlite3_backup_step(copy, -1);
  int finish = sqlite3_backup_finish(copy);
  if (rc != SQLITE_DONE) return sqlite3_errstr(rc);
  if (finish != SQLITE_OK) return sqlite3_errmsg(raw);
  rc = sqlite3_close(destination.release());
  if (rc != SQLITE_OK) return sqlite3_errstr(rc);
  fs::rename(next, backup, ec);
  return ec ? ec.message() : "";
}

/// After the broken file went aside: the backup when it opens cleanly, else an empty store.
/// Appends what it did to `line`; clears `mayReplaceBackup` when a broken backup had to stay in
/// place, so it is not overwritten.
Attempt Recover(const fs::path& file, const fs::path& backup, const std::string& stamp,
                std::string& line, bool& mayReplaceBackup) {
  if (!Exists(backup)) {
    line += "; there was no backup";
  } else {
    std::string error;
    if (!RestoreBackup(backup, file, error)) {
      line += "; could not restore the backup (" + error + ")";
      mayReplaceBackup = false;
    } else {
      Attempt restored = TryOpen(file);
      if (restored.fault == Fault::None) {
        line += "; restored the backup taken " + BackupTime(backup);
        return restored;
      }
      restored.connection = {};
      // A copy that merely cannot be opened now stays in place for the next start to try.
      if (restored.fault == Fault::Unavailable) return restored;
      RemoveCopy(file);
      auto movedBackup = MoveAside(backup, stamp, error);
      if (movedBackup) {
        line += "; the backup was not readable either (" + restored.reason + "), moved it to " +
                movedBackup->string();
      } else {
        line += "; the backup was not readable either (" + restored.reason + ")";
        mayReplaceBackup = false;
      }
    }
  }
  Attempt fresh = TryOpen(file);
  if (fresh.fault == Fault::None) line += "; starting with empty preferences";
  return fresh;
}

}  // namespace

std::unique_ptr<PreferencesStore> OpenSqliteStore(const fs::path& profileDir, StoreLogFn log) {
  auto say = [&log](const std::string& line) {
    if (log) log(line);
  };
  std::error_code ec;
  fs::create_directories(profileDir, ec);
  if (ec || !fs::is_directory(profileDir, ec)) {
    say("preferences: cannot use the profile folder " + profileDir.string() + " (" +
        (ec ? ec.message() : std::string("not a folder")) +
        "); progress will not be saved this session");
    return nullptr;
  }
  const fs::path file = profileDir / kPrefsFileName;
  const fs::path backup = profileDir / kPrefsBackupFileName;

  Attempt attempt = TryOpen(file);
  std::string line;  // the one line telling the player what recovery did
  bool mayReplaceBackup = true;
  if (attempt.fault == Fault::Broken) {
    attempt.connection = {};  // closed before its file is renamed
    std::string stamp = FormatTime(std::time(nullptr), "%Y%m%d-%H%M%S");
    std::string error;
    auto moved = MoveAside(file, stamp, error);
    if (!moved) {
      say("preferences: " + file.string() + " is not a readable store (" + attempt.reason +
          ") and could not be moved aside (" + error +
          "); it was left as it is and progress will not be saved this session");
      return nullptr;
    }
    line = "preferences: " + file.string() + " was not a readable store (" + attempt.reason +
           "); moved it to " + moved->string();
    attempt = Recover(file, backup, stamp, line, mayReplaceBackup);
  }
  if (attempt.fault != Fault::None) {
    say((line.empty() ? "preferences: cannot open " + file.string() : line + "; cannot open it") +
        " (" + attempt.reason + "); progress will not be saved this session");
    return nullptr;
  }

  if (mayReplaceBackup) {
    std::string backupError = TakeBackup(attempt.connection.db.get(), backup);
    if (!backupError.empty())
      line += (line.empty() ? "preferences: could not back up " : "; could not back up ") +
              file.string() + " (" + backupError + ")";
  }
  if (!line.empty()) say(line);
  return std::make_unique<SqliteStore>(std::move(attempt.connection), file, std::move(log));
}

}  // namespace pq
