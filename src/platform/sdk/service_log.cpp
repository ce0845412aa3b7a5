/*
 * Keeps events, social calls, notifications and key/value text in one SQLite database, and settles
 * what happens when its file cannot be used. Opening comes first: OpenDatabase checks the tables
 * already present before it writes, a broken file is renamed and replaced, and a file that still
 * cannot be used gives way to a database in memory. After that the operations share one connection
 * under one mutex; those that take parameters compile a short-lived Statement, bind, step and
 * finalize it before the lock is released. A failed write leaves its message for LastError, while
 * a failed read ends early with the rows it has.
 */
#include "platform/sdk/service_log.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

namespace pq {
namespace {

// Runs on every writable open: IF NOT EXISTS leaves present tables alone and adds absent ones, but
// it never adds a column to an existing table. AUTOINCREMENT keeps ids from being reused, even
// after the notifications have been deleted.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS events (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  params TEXT NOT NULL,
  time TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS social (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  kind TEXT NOT NULL,
  detail TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS notifications (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  title TEXT NOT NULL,
  text TEXT NOT NULL,
  channel TEXT NOT NULL,
  fire_time TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS state (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL);
)sql";

// Each table with a query that names all its columns: preparing it tells a table of the right
// shape from a foreign one.
struct TableShape {
  // Pasted unescaped into a quoted SQL literal, so it must not contain a quote.
  const char* name;
  const char* check;
};
// Must agree with kSchema. A column added to both makes older files fail the check, and Open then
// moves them aside, unless the table is altered before the check.
constexpr TableShape kShapes[] = {
    {"events", "SELECT seq, name, params, time FROM events LIMIT 0"},
    {"social", "SELECT seq, kind, detail FROM social LIMIT 0"},
    {"notifications", "SELECT id, title, text, channel, fire_time FROM notifications LIMIT 0"},
    {"state", "SELECT key, value FROM state LIMIT 0"},
};

// Owns one prepared statement for the length of a scope. Callers test Ok() before binding or
// stepping. Declared after the lock guard, it is destroyed first, so finalizing still happens
// under the lock.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) _stmt = nullptr;
  }
  // A copy would finalize the same handle twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(_stmt); }

  bool Ok() const { return _stmt != nullptr; }
  void Bind(int index, const std::string& text) {
    // Parameter indexes start at 1, while the columns read by Int and Text start at 0.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because a caller may pass a
    // temporary, as AppendEvent does with EncodeParams.
    sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Bind(int index, long long value) { sqlite3_bind_int64(_stmt, index, value); }
  int Step() { return sqlite3_step(_stmt); }
  long long Int(int column) const { return sqlite3_column_int64(_stmt, column); }
  std::string Text(int column) const {
    const unsigned char* text = sqlite3_column_text(_stmt, column);
    // SQLite returns null for a NULL value, which would be invalid input for std::string.
    if (text == nullptr) return {};
    // The byte count is asked for after the text, since fetching the text may convert the value
    // and change its size. Using the count also keeps embedded zero bytes.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column)));
  }

 private:
  sqlite3_stmt* _stmt = nullptr;
};

// Uses an array of pairs rather than an object, so order and repeated keys survive: a=1 then a=2
// becomes [["a","1"],["a","2"]].
std::string EncodeParams(const EventParams& params) {
  nlohmann::json array = nlohmann::json::array();
  for (const auto& [key, value] : params) array.push_back(nlohmann::json::array({key, value}));
  // Replace invalid UTF-8 instead of throwing: a parameter is game text, never worth a crash.
  return array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Strings come back without their quotes and other values as JSON text, so a hand-edited [["a",1]]
// decodes to the parameter a with the text "1".
std::string AsText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Reads what EncodeParams wrote. A row edited by hand into something else is shown as one "?"
// parameter holding the raw text, so the fault stays visible without losing the event.
EventParams DecodeParams(const std::string& text) {
  // With exceptions turned off, bad JSON comes back as a discarded value that has to be tested
  // for.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array()) return {{"?", text}};
  EventParams params;
  for (const auto& pair : parsed) {
    if (pair.is_array() && pair.size() == 2) {
      params.emplace_back(AsText(pair[0]), AsText(pair[1]));
    } else {
      params.emplace_back("?", AsText(pair));
    }
  }
  return params;
}

// Broken means the content is wrong, and Open then moves the file aside. Unavailable covers cases
// such as a lock or a failed open, where the file stays in place.
enum class OpenFailure { None, Broken, Unavailable };

// On success db is set and the receiver must close it, which ServiceLog does in its destructor. On
// failure db is null, the handle is already closed and why holds the reason.
struct Opened {
  sqlite3* db = nullptr;
  OpenFailure failure = OpenFailure::None;
  std::string why;
};

bool IsBrokenFile(int code) {
  // The low byte of an extended code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff gives 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Compiles the query without running it, so a missing table or column shows up as an error code
// and no row is read. Finalizing the null statement of a failed compile does nothing, which leaves
// the connection's message intact for the caller.
int Prepared(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  const int code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  sqlite3_finalize(stmt);
  return code;
}

bool IsBusy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

// Opens `path` and makes sure it holds a usable log, creating the tables when `writable`.
// Nothing is written to a file until it has proved to be ours (or empty), so a file that gets
// moved aside is kept exactly as it was found.
Opened OpenDatabase(const std::string& path, bool writable) {
  Opened result;
  const int flags = writable ? (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) : SQLITE_OPEN_READONLY;
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  // The message must be copied before the close, because it belongs to the connection. SQLite
  // usually hands out a handle even when opening fails, so that handle needs closing too; it is
  // null when none could be allocated, and then the code supplies the text.
  auto fail = [&](bool broken) {
    result.failure = broken ? OpenFailure::Broken : OpenFailure::Unavailable;
    result.why = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close(db);
    return result;
  };
  if (code != SQLITE_OK) return fail(IsBrokenFile(code));
  sqlite3_extended_result_codes(db, 1);
  // Another copy of the game may be writing; wait for it rather than calling the file broken.
  sqlite3_busy_timeout(db, 2000);

  // Reading the schema is the first access to the file's content: junk shows up here.
  code = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return fail(IsBrokenFile(code));
  for (const TableShape& shape : kShapes) {
    const std::string exists =
        std::string("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '") + shape.name +
        "'";
    bool present = false;
    // The callback runs once per row found, so a query without rows leaves present false.
    // Returning 0 tells SQLite to carry on.
    code = sqlite3_exec(
        db, exists.c_str(),
        [](void* found, int, char**, char**) {
          *static_cast<bool*>(found) = true;
          return 0;
        },
        &present, nullptr);
    if (code != SQLITE_OK) return fail(IsBrokenFile(code));
    if (!present) {
      // A new or empty file lacks all four tables and passes through here each time. A read-only
      // open cannot create them, so there a missing table is a failure.
      if (writable) continue;  // created below
      result.failure = OpenFailure::Broken;
      result.why = std::string("it has no table '") + shape.name + "'";
      sqlite3_close(db);
      return result;
    }
    code = Prepared(db, shape.check);
    if (code != SQLITE_OK) {
      // A lock held by another process says nothing about the table's shape; calling it broken
      // would get a good log moved aside.
      if (IsBusy(code)) return fail(false);
      result.failure = OpenFailure::Broken;
      result.why = std::string("its table '") + shape.name + "' is not the service log's";
      sqlite3_close(db);
      return result;
    }
  }
  if (writable) {
    // Comes after the checks because switching to WAL changes the file. An in-memory database
    // keeps its own journal mode without reporting an error, so OpenInMemory can share this path.
    code = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                        nullptr);
    if (code == SQLITE_OK) code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail(IsBrokenFile(code));
  }
  result.db = db;
  return result;
}

// Counts up to the first unused name: with services.db.broken-1 and services.db.broken-2 present
// it returns services.db.broken-3. The += extends the file name, where / would add a directory
// level.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
  for (int n = 1;; ++n) {
    std::filesystem::path candidate = file;
    candidate += ".broken-" + std::to_string(n);
    std::error_code ec;
    if (!std::filesystem::exists(candidate, ec) && !ec) return candidate;
    if (n > 10000) return candidate;  // give up looking; the rename will report the clash
  }
}

// Moves the file and its WAL companions aside under one suffix; false when the file stays.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside) {
  // The database must be closed by now, as some platforms refuse to rename an open file;
  // OpenDatabase closes it on each failure.
  aside = FreeAsideName(file);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) return false;
  // SQLite finds these files by the database's name plus the suffix. Renaming them alike, as in
  // services.db.broken-1-wal, keeps them with their old database and away from the new one. A
  // failure here does not undo the main rename.
  for (const char* companion : {"-wal", "-shm"}) {
    std::filesystem::path from = file;
    from += companion;
    std::filesystem::path to = aside;
    to += companion;
    std::error_code ignored;
    if (std::filesystem::exists(from, ignored)) std::filesystem::rename(from, to, ignored);
  }
  return true;
}

}  // namespace

ServiceLog::ServiceLog(sqlite3* db) : _db(db) {}

// SQLite refuses to close a connection with unfinalized statements; the methods keep theirs local,
// so none remain here.
ServiceLog::~ServiceLog() { sqlite3_close(_db); }

ServiceLog::OpenResult ServiceLog::Open(const std::filesystem::path& profileDir) {
  std::error_code ec;
  // An error here is not reported separately: without the directory the open below fails and
  // supplies the reason.
  std::filesystem::create_directories(profileDir, ec);
  const std::filesystem::path file = profileDir / kFileName;
  Opened opened = OpenDatabase(file.string(), true);
  if (opened.db != nullptr) return {std::unique_ptr<ServiceLog>(new ServiceLog(opened.db)), ""};

  // An Unavailable file skips this block and stays where it is, since its content may be fine.
  if (opened.failure == OpenFailure::Broken) {
    std::filesystem::path aside;
    if (MoveAside(file, aside)) {
      Opened fresh = OpenDatabase(file.string(), true);
      if (fresh.db != nullptr) {
        return {std::unique_ptr<ServiceLog>(new ServiceLog(fresh.db)),
                "The service log " + file.string() + " could not be read (" + opened.why +
                    "); it was moved to " + aside.string() + " and a new log was started."};
      }
      // The old file is already aside, so the message below gives the reason the new one failed.
      opened.why = fresh.why;
    }
  }
  return {OpenInMemory(), "The service log " + file.string() + " cannot be used (" + opened.why +
                              "); service calls of this run will not be kept."};
}

std::unique_ptr<ServiceLog> ServiceLog::OpenInMemory() {
  Opened opened = OpenDatabase(":memory:", true);
  // An in-memory database only fails when memory is exhausted; there is nothing to fall back on.
  if (opened.db == nullptr) return nullptr;
  return std::unique_ptr<ServiceLog>(new ServiceLog(opened.db));
}

std::unique_ptr<ServiceLog> ServiceLog::OpenForReading(const std::filesystem::path& profileDir,
                                                       std::string& error) {
  const std::filesystem::path file = profileDir / kFileName;
  std::error_code ec;
  // Checked first so that a missing log gets its own plain message instead of SQLite's.
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "no service log at " + file.string();
    return nullptr;
  }
  Opened opened = OpenDatabase(file.string(), false);
  if (opened.db == nullptr) {
    error = "cannot read the service log " + file.string() + ": " + opened.why;
    return nullptr;
  }
  return std::unique_ptr<ServiceLog>(new ServiceLog(opened.db));
}

// Callers hold the lock.
bool ServiceLog::Failed() {
  // Copied at once, because the next call on the connection may replace the message.
  _lastError = sqlite3_errmsg(_db);
  return false;
}

bool ServiceLog::AppendEvent(const std::string& name, const EventParams& params,
                             const std::string& time) {
  std::lock_guard lock(_mutex);
  Statement insert(_db, "INSERT INTO events (name, params, time) VALUES (?, ?, ?)");
  if (!insert.Ok()) return Failed();
  insert.Bind(1, name);
  insert.Bind(2, EncodeParams(params));
  insert.Bind(3, time);
  if (insert.Step() != SQLITE_DONE) return Failed();
  return true;
}

std::vector<EventRecord> ServiceLog::Events(std::size_t tail) const {
  std::lock_guard lock(_mutex);
  std::vector<EventRecord> events;
  // The inner query takes the newest rows and the outer one restores logging order: with seq 1 to
  // 5 and a tail of 2, the inner yields 5, 4 and the result is 4, 5.
  Statement select(_db,
                   "SELECT seq, name, params, time FROM "
                   "(SELECT seq, name, params, time FROM events ORDER BY seq DESC LIMIT ?) "
                   "ORDER BY seq");
  if (!select.Ok()) return events;
  // SQLite treats a negative LIMIT as no limit, so a tail of 0 returns every event.
  select.Bind(1, tail == 0 ? -1LL : static_cast<long long>(tail));
  while (select.Step() == SQLITE_ROW) {
    events.push_back(
        EventRecord{select.Int(0), select.Text(1), DecodeParams(select.Text(2)), select.Text(3)});
  }
  return events;
}

bool ServiceLog::AppendSocial(const std::string& kind, const std::string& detail) {
  std::lock_guard lock(_mutex);
  Statement insert(_db, "INSERT INTO social (kind, detail) VALUES (?, ?)");
  if (!insert.Ok()) return Failed();
  insert.Bind(1, kind);
  insert.Bind(2, detail);
  if (insert.Step() != SQLITE_DONE) return Failed();
  return true;
}

std::vector<SocialRecord> ServiceLog::SocialRecords() const {
  std::lock_guard lock(_mutex);
  std::vector<SocialRecord> records;
  Statement select(_db, "SELECT seq, kind, detail FROM social ORDER BY seq");
  if (!select.Ok()) return records;
  while (select.Step() == SQLITE_ROW) {
    records.push_back(SocialRecord{select.Int(0), select.Text(1), select.Text(2)});
  }
  return records;
}

long long ServiceLog::AddNotification(const std::string& title, const std::string& text,
                                      const std::string& channel, const std::string& fireTime) {
  std::lock_guard lock(_mutex);
  Statement insert(_db,
                   "INSERT INTO notifications (title, text, channel, fire_time) "
                   "VALUES (?, ?, ?, ?)");
  if (!insert.Ok()) {
    Failed();
    return 0;
  }
  insert.Bind(1, title);
  insert.Bind(2, text);
  insert.Bind(3, channel);
  insert.Bind(4, fireTime);
  if (insert.Step() != SQLITE_DONE) {
    Failed();
    return 0;
  }
  // Read under the same lock as the insert; otherwise another thread's insert on this connection
  // could change the value first.
  return sqlite3_last_insert_rowid(_db);
}

std::vector<NotificationRecord> ServiceLog::Notifications() const {
  std::lock_guard lock(_mutex);
  std::vector<NotificationRecord> records;
  Statement select(_db,
                   "SELECT id, title, text, channel, fire_time FROM notifications ORDER BY id");
  if (!select.Ok()) return records;
  while (select.Step() == SQLITE_ROW) {
    records.push_back(NotificationRecord{select.Int(0), select.Text(1), select.Text(2),
                                         select.Text(3), select.Text(4)});
  }
  return records;
}

bool ServiceLog::DeleteAllNotifications() {
  std::lock_guard lock(_mutex);
  // Deleting from an empty table also counts as success.
  return Execute("DELETE FROM notifications");
}

std::optional<std::string> ServiceLog::GetValue(const std::string& key) const {
  std::lock_guard lock(_mutex);
  Statement select(_db, "SELECT value FROM state WHERE key = ?");
  if (!select.Ok()) return std::nullopt;
  select.Bind(1, key);
  // A missing key and a failed read both give nullopt, whereas a stored empty text gives an empty
  // string.
  if (select.Step() != SQLITE_ROW) return std::nullopt;
  return select.Text(0);
}

bool ServiceLog::SetValue(const std::string& key, const std::string& value) {
  std::lock_guard lock(_mutex);
  // Inserts or overwrites in a single statement, so a failure leaves the previous value in place.
  Statement upsert(_db,
                   "INSERT INTO state (key, value) VALUES (?, ?) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  if (!upsert.Ok()) return Failed();
  upsert.Bind(1, key);
  upsert.Bind(2, value);
  if (upsert.Step() != SQLITE_DONE) return Failed();
  return true;
}

bool ServiceLog::DeleteValue(const std::string& key) {
  std::lock_guard lock(_mutex);
  Statement remove(_db, "DELETE FROM state WHERE key = ?");
  if (!remove.Ok()) return Failed();
  remove.Bind(1, key);
  // A key that was not there still ends in SQLITE_DONE, so the call returns true.
  if (remove.Step() != SQLITE_DONE) return Failed();
  return true;
}

void ServiceLog::Checkpoint() {
  std::lock_guard lock(_mutex);
  // With synchronous=NORMAL a commit in WAL mode is not synced to disk by itself; the checkpoint
  // does that. FULL waits for other writers through the busy timeout, so the call can block for
  // about two seconds while holding the lock.
  if (sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) !=
      SQLITE_OK) {
    Failed();
  }
}

std::string ServiceLog::LastError() const {
  std::lock_guard lock(_mutex);
  return _lastError;
}

// Callers hold the lock.
bool ServiceLog::Execute(const char* sql) {
  if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return Failed();
  return true;
}

}  // namespace pq
