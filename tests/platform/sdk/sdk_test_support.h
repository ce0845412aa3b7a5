#pragma once

// Helpers shared by the service stand-in tests: a scratch profile folder and a bounded wait.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace pq::testing {

/// A fresh folder under the system's temporary directory, removed with everything in it when
/// the test ends.
class TempProfile {
 public:
  TempProfile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pq_sdk_XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
  }
  TempProfile(const TempProfile&) = delete;
  TempProfile& operator=(const TempProfile&) = delete;
  ~TempProfile() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
  }

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Calls `step` about once a millisecond until `done()` holds, like a frame loop would. The
/// bound only keeps a broken build from hanging the test run; nothing here measures speed.
/// Returns whether `done()` held.
inline bool PollUntil(const std::function<bool()>& done, const std::function<void()>& step = {},
                      std::chrono::seconds bound = std::chrono::seconds(20)) {
  const auto giveUp = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    if (step) step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace pq::testing
