/*
 * Write stores a line before it looks at muting or level, so Contains also finds lines that were
 * never printed.
 */
#include "platform/engine/log.h"

#include <iostream>

namespace pq {
namespace {
constexpr size_t kKeptLines = 512;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
  _recent.push_back(line);
  // Trimming after the push caps the queue at 512: the 513th line drops the oldest, which Contains
  // then no longer finds.
  if (_recent.size() > kKeptLines) _recent.pop_front();
  if (!muted && level >= printLevel) std::cerr << "[" << LevelName(level) << "] " << line << "\n";
}

bool Log::Contains(const std::string& text) const {
  for (const auto& line : _recent)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace pq
