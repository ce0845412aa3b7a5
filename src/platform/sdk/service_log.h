#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace pq {

/// Text parameters of an analytics or app event, in the order they were given.
using EventParams = std::vector<std::pair<std::string, std::string>>;

/// One analytics event as the log kept it.
struct EventRecord {
  long long seq = 0;
  std::string name;
  EventParams params;
  /// When it was logged, "yyyy-MM-dd HH:mm:ss" local time.
  std::string time;
};

/// One call the social SDK stand-in received.
struct SocialRecord {
  long long seq = 0;
  std::string kind;
  std::string detail;
};

/// One scheduled local notification.
struct NotificationRecord {
  long long id = 0;
  std::string title;
  std::string text;
  std::string channel;
  /// When it is due, "yyyy-MM-dd HH:mm:ss" local time.
  std::string fireTime;
};

/// The desktop stand-ins' record of what the game asked of the outside services: a SQLite file
/// `<profileDir>/services.db` in WAL mode, with one table per kind (`events`, `social`,
/// `notifications`) and a small key/value table `state` where the stand-ins keep their own
/// values across runs (activated remote configuration, …). Every write is its own transaction,
/// so a killed process loses nothing it had logged.
///
/// All operations are safe from any thread (one lock around the connection). A failed write
/// returns false and leaves the log as it was; a failed read returns what it could read. The
/// log never throws and never crashes on a damaged row.
class ServiceLog {
 public:
  static constexpr const char* kFileName = "services.db";

  struct OpenResult {
    /// Never null: when the file cannot be used at all, an in-memory log stands in so the
    /// game still runs (nothing of this run is kept).
    std::unique_ptr<ServiceLog> log;
    /// Empty when all went well; otherwise one line for the player's console, saying what was
    /// moved aside or why nothing will be kept.
    std::string message;
  };

  /// Opens or creates the log in `profileDir` (created when missing). A file that is not a
  /// usable database is moved aside as `services.db.broken-N` (never deleted) and a new log is
  /// started.
  static OpenResult Open(const std::filesystem::path& profileDir);

  /// A log that lives in memory only; for tests.
  static std::unique_ptr<ServiceLog> OpenInMemory();

  /// Opens an existing log for reading only (the inspection commands): nothing is created,
  /// moved or changed. Null with `error` filled when there is no usable log file.
  static std::unique_ptr<ServiceLog> OpenForReading(const std::filesystem::path& profileDir,
                                                    std::string& error);

  ServiceLog(const ServiceLog&) = delete;
  ServiceLog& operator=(const ServiceLog&) = delete;
  ~ServiceLog();

  /// Appends an analytics event. `time` is stored as given.
  bool AppendEvent(const std::string& name, const EventParams& params, const std::string& time);
  /// The events in logging order; with `tail` > 0 only the last `tail` of them.
  std::vector<EventRecord> Events(std::size_t tail = 0) const;

  bool AppendSocial(const std::string& kind, const std::string& detail);
  std::vector<SocialRecord> SocialRecords() const;

  /// Schedules a notification; returns its id (> 0), or 0 when it could not be written.
  long long AddNotification(const std::string& title, const std::string& text,
                            const std::string& channel, const std::string& fireTime);
  /// Ordered by id.
  std::vector<NotificationRecord> Notifications() const;
  bool DeleteAllNotifications();

  std::optional<std::string> GetValue(const std::string& key) const;
  bool SetValue(const std::string& key, const std::string& value);
  bool DeleteValue(const std::string& key);

  /// Makes every write so far survive a power loss (a full WAL checkpoint); call when the game
  /// goes to the background.
  void Checkpoint();

  /// The last SQLite error message, for diagnostics; empty when none happened.
  std::string LastError() const;

 private:
  explicit ServiceLog(sqlite3* db);
  bool Execute(const char* sql);
  // Keeps the connection's error message for `LastError`; returns false for `return Failed();`.
  bool Failed();

  sqlite3* _db = nullptr;
  mutable std::mutex _mutex;
  std::string _lastError;
};

}  // namespace pq
