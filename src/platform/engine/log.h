#pragma once

#include <deque>
#include <functional>
#include <string>

namespace pq {

enum class LogLevel { Debug, Info, Warning, Error };

/// The debug log. Lines go to standard error (unless muted) and the most recent ones are kept,
/// so tests and the headless driver can check what was said.
class Log {
 public:
  void Write(LogLevel level, const std::string& line);
  void Debug(const std::string& line) { Write(LogLevel::Debug, line); }
  void Info(const std::string& line) { Write(LogLevel::Info, line); }
  void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
  void Error(const std::string& line) { Write(LogLevel::Error, line); }

  /// Lines at or above this level are printed to standard error.
  LogLevel printLevel = LogLevel::Info;
  bool muted = false;

  const std::deque<std::string>& Recent() const { return _recent; }
  /// True when a kept line contains the text.
  bool Contains(const std::string& text) const;
  void ClearRecent() { _recent.clear(); }

 private:
  std::deque<std::string> _recent;
};

}  // namespace pq
