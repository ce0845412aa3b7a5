#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace pq::testing {

/// A fresh folder under the system's temporary folder, removed with everything in it when the
/// test ends.
class TempDir {
 public:
  TempDir() {
    std::random_device random;
    auto base = std::filesystem::temp_directory_path();
    std::error_code ec;
    do {
      _path =
          base / ("pinquest-store-" + std::to_string(getpid()) + "-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(_path, ec));
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Names in `dir` that start with `prefix`, sorted.
inline std::vector<std::string> NamesStartingWith(const std::filesystem::path& dir,
                                                  const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& item : std::filesystem::directory_iterator(dir, ec)) {
    std::string name = item.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// Runs `body` in a child process that can read `file` but not write it, while it may still
/// make files in the folder (SQLite's -wal and -shm). Root writes any file, so as root the
/// child runs as the unprivileged user "nobody" and the folder is handed to it; otherwise the
/// file loses its write permission for the while. Returns the text `body` returned.
inline std::string RunWithReadOnlyFile(const std::filesystem::path& file,
                                       const std::function<std::string()>& body) {
  constexpr uid_t kNobody = 65534;
  const bool root = geteuid() == 0;
  const std::string dir = file.parent_path().string();
  if (root ? chown(dir.c_str(), kNobody, kNobody) != 0 : chmod(file.c_str(), 0444) != 0)
    return "could not take the write permission away";
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
    std::string text = body();
    size_t done = 0;
    while (done < text.size()) {
      ssize_t n = write(fds[1], text.data() + done, text.size() - done);
      if (n <= 0) _exit(4);
      done += static_cast<size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  if (root) {
    if (chown(dir.c_str(), 0, 0) != 0) text += "\n(could not give the folder back)";
  } else {
    chmod(file.c_str(), 0644);
  }
  if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    text += "\n(the child failed, status " + std::to_string(status) + ")";
  return text;
}

}  // namespace pq::testing
