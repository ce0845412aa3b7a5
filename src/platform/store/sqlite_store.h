#pragma once

#include "platform/store/preferences_store.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace pq {

/// The store's file inside the profile folder.
inline constexpr const char* kPrefsFileName = "prefs.db";
/// The copy of the store taken at every clean start, beside the store.
inline constexpr const char* kPrefsBackupFileName = "prefs.db.bak";

/// Receives the store's one-line messages (a file moved aside, a write that failed).
using StoreLogFn = std::function<void(const std::string& line)>;

/// Opens the preferences store `<profileDir>/prefs.db`, creating the folder and the file when
/// they are missing.
///
/// Every setter is its own committed transaction (WAL, synchronous=NORMAL): a killed process
/// keeps every set that returned. `Flush()` runs a full checkpoint so those writes survive a
/// power loss too; call it when the application goes to the background. Reads are served from
/// the values loaded at open and kept in step with each set, so a getter costs no disk access;
/// changes another process makes to the file meanwhile (`pinquest prefs set`) are seen at the
/// next open. A write the disk refuses is logged and still kept for the session.
///
/// Once the file has opened and passed its quick check, a copy is taken to `prefs.db.bak`.
/// A file that is not a readable store is renamed to `prefs.db.broken-YYYYMMDD-HHMMSS` (with its
/// -wal and -shm), never deleted, and the backup takes its place; with no usable backup the
/// store starts empty. Either way exactly one line is sent to `log` naming where the broken file
/// went.
///
/// Returns nullptr, after one line to `log`, only when the folder cannot hold a store at all
/// (no permission, not a folder, a file that is locked or cannot be moved aside); nothing is
/// moved or lost then, and the caller should carry on with `MakeMemoryStore()`.
///
/// Not thread-safe: use the store from one thread. Do not keep it across fork().
std::unique_ptr<PreferencesStore> OpenSqliteStore(const std::filesystem::path& profileDir,
                                                  StoreLogFn log);

}  // namespace pq
