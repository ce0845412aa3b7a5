#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

// File moves behind the SQLite store's recovery. None of them ever deletes a file it did not
// make itself.

namespace pq {

/// `file` with `suffix` appended to its name: `prefs.db` + `-wal` is `prefs.db-wal`.
std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix);

/// True when something (even a dangling link) has that name.
bool PathExists(const std::filesystem::path& file);

/// `time` in local time with a strftime format.
std::string LocalTimeText(std::time_t time, const char* format);

/// Renames a broken store file and its -wal and -shm to `<file>.broken-<stamp>`, adding `-2`,
/// `-3`… when that name is taken. The side files go first, so a failure never leaves a stale
/// -wal beside a new file, and whatever was renamed is put back when a later rename fails.
/// Returns the new name, or nothing with `error` set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               const std::string& stamp, std::string& error);

/// Removes a copy the store made itself, with its -wal and -shm. Never for a player's file.
void RemoveCopy(const std::filesystem::path& file);

/// Copies `from` to `to` through a temporary name renamed into place, so a crash mid-copy never
/// leaves a half-written `to`. Returns false with `error` set when it could not.
bool CopyIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::string& error);

/// When the file was last written, in local time (`2026-12-23 11:40:02`), or "an unknown time".
std::string WrittenAt(const std::filesystem::path& file);

}  // namespace pq
