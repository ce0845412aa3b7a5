#include "platform/store/sqlite_store.h"

#include "platform/store/store_files.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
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

constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, type, int_value, real_value, text_value) "
    "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (key) DO UPDATE SET "
    "type = excluded.type, int_value = excluded.int_value, "
    "real_value = excluded.real_value, text_value = excluded.text_value";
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
  StatementPtr upsert, remove, removeAll;
};

/// Every stored value by key; std::map orders keys bytewise, as SQLite's BINARY collation does.
using Values = std::map<std::string, PrefEntry>;

/// One use of a kept statement. Resets it when the use ends and clears the bindings, which point
/// into the caller's strings.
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

 private:
  sqlite3_stmt* _statement;
};

int ClampToInt(sqlite3_int64 value) {
  return static_cast<int>(std::clamp<sqlite3_int64>(value, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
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

/// Reads come from the values loaded at open, kept in step with every write; writes go to the file
/// at once, each its own transaction. A write the file refuses (a full disk) is logged and still
/// kept for this session, so the game does not see progress vanish. Changes made to the file by
/// another process meanwhile (`pinquest prefs`) are seen at the next start.
class SqliteStore final : public PreferencesStore {
 public:
  SqliteStore(Connection connection, Values values, fs::path file, bool readOnly, StoreLogFn log)
      : _c(std::move(connection)),
        _values(std::move(values)),
        _file(std::move(file)),
        _readOnly(readOnly),
        _log(std::move(log)) {}

  int GetInt(const std::string& key, int defaultValue) const override {
    const PrefEntry* entry = Find(key, PrefType::Int);
    return entry != nullptr ? ClampToInt(entry->intValue) : defaultValue;
  }
  float GetFloat(const std::string& key, float defaultValue) const override {
    const PrefEntry* entry = Find(key, PrefType::Float);
    return entry != nullptr ? ToFloat(entry->floatValue) : defaultValue;
  }
  std::string GetString(const std::string& key, const std::string& defaultValue) const override {
    const PrefEntry* entry = Find(key, PrefType::String);
    return entry != nullptr ? entry->stringValue : defaultValue;
  }

  void SetInt(const std::string& key, int value) override {
    {
      StatementUse use(_c.upsert);
      use.BindText(1, key);
      use.BindInt(2, kTypeInt);
      use.BindInt(3, value);
      Finish(use, "save", key);
    }
    _values.insert_or_assign(key, PrefEntry{key, PrefType::Int, value, 0.0, {}});
  }
  void SetFloat(const std::string& key, float value) override {
    {
      StatementUse use(_c.upsert);
      use.BindText(1, key);
      use.BindInt(2, kTypeFloat);
      use.BindReal(4, value);
      Finish(use, "save", key);
    }
    _values.insert_or_assign(key, PrefEntry{key, PrefType::Float, 0, value, {}});
  }
  void SetString(const std::string& key, const std::string& value) override {
    {
      StatementUse use(_c.upsert);
      use.BindText(1, key);
      use.BindInt(2, kTypeString);
      use.BindText(5, value);
      Finish(use, "save", key);
    }
    _values.insert_or_assign(key, PrefEntry{key, PrefType::String, 0, 0.0, value});
  }

  bool HasKey(const std::string& key) const override { return _values.count(key) != 0; }
  void DeleteKey(const std::string& key) override {
    {
      StatementUse use(_c.remove);
      use.BindText(1, key);
      Finish(use, "delete", key);
    }
    _values.erase(key);
  }
  void DeleteAll() override {
    {
      StatementUse use(_c.removeAll);
      Finish(use, "delete", "every key");
    }
    _values.clear();
  }

  std::vector<PrefEntry> All() const override {
    std::vector<PrefEntry> entries;
    entries.reserve(_values.size());
    for (const auto& [key, entry] : _values) entries.push_back(entry);
    return entries;
  }

  void Flush() override {
    if (_readOnly) return;
    int rc =
        sqlite3_wal_checkpoint_v2(_c.db.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK) Report("checkpoint", "every key");
  }

 private:
  const PrefEntry* Find(const std::string& key, PrefType type) const {
    auto it = _values.find(key);
    return it != _values.end() && it->second.type == type ? &it->second : nullptr;
  }
  /// Runs a write. A read-only file was announced once at open, so its refusals stay quiet.
  void Finish(StatementUse& use, const char* action, const std::string& what) {
    if (_readOnly) {
      _writeError = _file.string() + " is read-only";
      return;
    }
    if (use.Step() == SQLITE_DONE) return;
    _writeError = std::string("could not ") + action + " '" + what + "' in " + _file.string() +
                  ": " + sqlite3_errmsg(_c.db.get());
    if (_log) _log("preferences: " + _writeError);
  }
  void Report(const char* action, const std::string& what) const {
    if (_log)
      _log(std::string("preferences: could not ") + action + " '" + what + "' in " +
           _file.string() + ": " + sqlite3_errmsg(_c.db.get()));
  }

 public:
  std::string WriteError() const override { return _writeError; }

 private:
  Connection _c;
  Values _values;
  fs::path _file;
  bool _readOnly;
  std::string _writeError;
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
  Values values;
  Fault fault = Fault::None;
  std::string reason;
  /// The file passed its integrity check: only then may it replace the backup.
  bool checked = false;
  /// SQLite could open the file for reading only (its permissions, a read-only disk).
  bool readOnly = false;
};

Fault FaultOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return Fault::Broken;
    default:
      return Fault::Unavailable;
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

/// Refuses, before SQLite opens it, a file that cannot be a store: SQLite would first reset a
/// -wal and -shm lying beside it, and those belong with the broken file.
std::optional<std::string> PlainlyNotAStore(const fs::path& file) {
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec) return std::nullopt;  // missing (a new store) or unreadable: SQLite says which
  if (size == 0) {
    // A store is never empty once made (a new one gets its table before it takes its name).
    auto logSize = fs::file_size(WithSuffix(file, "-wal"), ec);
    if (!ec && logSize > 0) return "an empty file beside a write-ahead log";
    return "an empty file";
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
/// `exists` tells whether there is a prefs table at all.
int CheckLayout(sqlite3* db, bool& exists, std::string& problem) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs')", -1, &raw, nullptr);
  StatementPtr statement(raw);
  if (rc != SQLITE_OK) return rc;
  std::vector<std::string> columns;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) columns.push_back(TextColumn(raw, 0));
  if (rc != SQLITE_DONE) return rc;
  exists = !columns.empty();
  if (!exists) {
    problem = "it has no prefs table";
    return SQLITE_OK;
  }
  for (const char* wanted : {"key", "type", "int_value", "real_value", "text_value"})
    if (std::find(columns.begin(), columns.end(), wanted) == columns.end())
      problem = std::string("its prefs table has no ") + wanted + " column";
  return SQLITE_OK;
}

/// Reads every row. A row of a type this version does not know is skipped: no getter could
/// read it either.
int LoadValues(sqlite3* db, Values& values) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, kAllSql, -1, &raw, nullptr);
  StatementPtr statement(raw);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    PrefEntry entry;
    entry.key = TextColumn(raw, 0);
    switch (sqlite3_column_int(raw, 1)) {
      case kTypeInt:
        entry.type = PrefType::Int;
        entry.intValue = sqlite3_column_int64(raw, 2);
        break;
      case kTypeFloat:
        entry.type = PrefType::Float;
        entry.floatValue = RealColumn(raw, 3);
        break;
      case kTypeString:
        entry.type = PrefType::String;
        entry.stringValue = TextColumn(raw, 4);
        break;
      default:
        continue;
    }
    std::string key = entry.key;
    values.insert_or_assign(std::move(key), std::move(entry));
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

/// Opens an existing file, checks it and prepares the kept statements. Every check that can find
/// the file broken runs before anything is written, so a broken file goes aside as it was found.
Attempt TryOpen(const fs::path& file) {
  if (auto problem = PlainlyNotAStore(file)) return Failed(Fault::Broken, *problem);
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  DbPtr db(raw);  // a failed open still hands out a handle to close
  if (rc != SQLITE_OK)
    return Failed(FaultOf(rc), raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);

  // The full check, not the quick one: only it compares each key with the b-tree's order, and
  // one flipped bit in a key name passes the quick check. The store is small (see
  // bench/prefs_store.cpp for what it costs at start).
  std::string check;
  rc = QueryText(raw, "PRAGMA integrity_check", check);
  if (rc != SQLITE_OK) return Failed(FaultOf(rc), sqlite3_errmsg(raw));
  if (check != "ok") return Failed(Fault::Broken, "integrity check: " + check);
  bool tableExists = false;
  std::string layoutProblem;
  rc = CheckLayout(raw, tableExists, layoutProblem);
  if (rc != SQLITE_OK) return Failed(FaultOf(rc), sqlite3_errmsg(raw));
  if (!layoutProblem.empty()) return Failed(Fault::Broken, layoutProblem);
  Attempt attempt;
  attempt.checked = true;
  attempt.readOnly = sqlite3_db_readonly(raw, "main") == 1;
  rc = LoadValues(raw, attempt.values);
  if (rc != SQLITE_OK) return Failed(FaultOf(rc), sqlite3_errmsg(raw));

  if (!attempt.readOnly) {
    std::string mode;
    rc = QueryText(raw, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK) return Failed(FaultOf(rc), sqlite3_errmsg(raw));
    if (mode != "wal") return Failed(Fault::Unavailable, "cannot use write-ahead logging");
    rc = sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failed(FaultOf(rc), sqlite3_errmsg(raw));
  }

  std::pair<StatementPtr*, const char*> statements[] = {
      {&attempt.connection.upsert, kUpsertSql},
      {&attempt.connection.remove, kDeleteSql},
      {&attempt.connection.removeAll, kDeleteAllSql},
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

/// A first launch: the new store is made whole under a temporary name and then renamed into
/// place, so a start killed half-way never leaves a `prefs.db` without its table (which the next
/// start would have to take for a broken one).
Attempt CreateAndOpen(const fs::path& file) {
  fs::path next = WithSuffix(file, "-new");
  RemoveCopy(next);
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(next.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  DbPtr db(raw);
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(raw, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    db.reset();
    RemoveCopy(next);
    return Failed(Fault::Unavailable, reason);
  }
  rc = sqlite3_close(db.release());
  std::error_code ec;
  if (rc == SQLITE_OK) fs::rename(next, file, ec);
  if (rc != SQLITE_OK || ec) {
    RemoveCopy(next);
    return Failed(Fault::Unavailable, rc != SQLITE_OK ? sqlite3_errstr(rc) : ec.message());
  }
  return TryOpen(file);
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
  if (!PathExists(backup)) {
    line += "; there was no backup";
  } else {
    std::string error;
    if (!CopyIntoPlace(backup, file, error)) {
      line += "; could not restore the backup (" + error + ")";
      mayReplaceBackup = false;
    } else {
      Attempt restored = TryOpen(file);
      if (restored.fault == Fault::None) {
        line += "; restored the backup taken " + WrittenAt(backup);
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
  Attempt fresh = CreateAndOpen(file);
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

  const std::string stamp = LocalTimeText(std::time(nullptr), "%Y%m%d-%H%M%S");
  std::string line;  // the one line telling the player what recovery did
  bool mayReplaceBackup = true;
  Attempt attempt;
  if (!PathExists(file)) {
    // Only a first launch has neither; a backup without its store means the store was lost.
    if (PathExists(backup)) {
      line = "preferences: " + file.string() + " was missing";
      attempt = Recover(file, backup, stamp, line, mayReplaceBackup);
    } else {
      attempt = CreateAndOpen(file);
    }
  } else {
    attempt = TryOpen(file);
  }
  if (attempt.fault == Fault::Broken) {
    attempt.connection = {};  // closed before its file is renamed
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

  // Only a file that passed its integrity check may replace the last good backup, and a
  // read-only one has nothing newer to keep.
  if (mayReplaceBackup && attempt.checked && !attempt.readOnly) {
    std::string backupError = TakeBackup(attempt.connection.db.get(), backup);
    if (!backupError.empty())
      line += (line.empty() ? "preferences: could not back up " : "; could not back up ") +
              file.string() + " (" + backupError + ")";
  }
  if (attempt.readOnly)
    line += (line.empty() ? "preferences: " : "; ") + file.string() +
            " can only be read: progress will not be saved this session";
  if (!line.empty()) say(line);
  return std::make_unique<SqliteStore>(std::move(attempt.connection), std::move(attempt.values),
                                       file, attempt.readOnly, std::move(log));
}

}  // namespace pq
