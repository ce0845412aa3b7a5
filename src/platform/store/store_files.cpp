/*
 * Moves, copies and removes a database file together with the side files SQLite keeps next to it.
 * Filesystem failures are caught in error codes and come back as an empty result, false or a
 * fallback text, except in RemoveCopy, which ignores them. Both MoveAside and CopyIntoPlace rely
 * on renames, so a name changes from its old content to its new content in one step.
 */
#include "platform/store/store_files.h"

#include <chrono>
#include <system_error>
#include <utility>
#include <vector>

namespace pq {
namespace fs = std::filesystem;
namespace {

constexpr const char* kSideFiles[] = {"-wal", "-shm"};

}  // namespace

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  fs::path out = file;
  out += suffix;
  return out;
}

bool PathExists(const fs::path& file) {
  std::error_code ec;
  // symlink_status examines the link itself; following it would report a dangling link as missing,
  // and its name would look free.
  return fs::exists(fs::symlink_status(file, ec));
}

std::string LocalTimeText(std::time_t time, const char* format) {
  std::tm local{};
  localtime_r(&time, &local);
  // Text and terminator must fit in 64 bytes; otherwise strftime returns 0 and the result is
  // empty.
  char text[64];
  size_t size = std::strftime(text, sizeof text, format, &local);
  return std::string(text, size);
}

std::optional<fs::path> MoveAside(const fs::path& file, const std::string& stamp,
                                  std::string& error) {
  fs::path target = WithSuffix(file, ".broken-" + stamp);
  // On POSIX a rename silently replaces an existing target, so a free name has to be found first.
  for (int n = 2; PathExists(target) || PathExists(WithSuffix(target, "-wal")); ++n)
    target = WithSuffix(file, ".broken-" + stamp + "-" + std::to_string(n));

  std::vector<std::pair<fs::path, fs::path>> moves;
  for (const char* side : kSideFiles)
    if (PathExists(WithSuffix(file, side)))
      moves.emplace_back(WithSuffix(file, side), WithSuffix(target, side));
  moves.emplace_back(file, target);

  std::vector<std::pair<fs::path, fs::path>> done;
  for (const auto& [from, to] : moves) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
      error = ec.message();
      // These renames overwrite `ec`, which is why the message is saved first; one that fails does
      // not stop the rest.
      for (const auto& [back, where] : done) fs::rename(where, back, ec);
      return std::nullopt;
    }
    done.emplace_back(from, to);
  }
  return target;
}

void RemoveCopy(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  for (const char* side : kSideFiles) fs::remove(WithSuffix(file, side), ec);
}

bool CopyIntoPlace(const fs::path& from, const fs::path& to, std::string& error) {
  fs::path partial = WithSuffix(to, ".partial");
  std::error_code ec;
  // Overwriting lets a `.partial` left by an interrupted copy be replaced.
  fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(partial, to, ec);
  if (!ec) return true;
  error = ec.message();
  fs::remove(partial, ec);
  return false;
}

std::string WrittenAt(const fs::path& file) {
  std::error_code ec;
  auto written = fs::last_write_time(file, ec);
  if (ec) return "an unknown time";
#ifdef __EMSCRIPTEN__
  // The browser build's C++ library has no file_clock::to_sys; its file times count from the
  // same epoch as the system clock.
  std::chrono::system_clock::time_point system(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(written.time_since_epoch()));
#else
  auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::file_clock::to_sys(written));
#endif
  return LocalTimeText(std::chrono::system_clock::to_time_t(system), "%Y-%m-%d %H:%M:%S");
}

}  // namespace pq
