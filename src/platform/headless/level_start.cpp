/*
 * Passes a level request to the registered starter, or reports that there is none.
 */
#include "platform/headless/level_start.h"

namespace pq {

bool LevelStart::Start(const std::string& mode, int level, std::string& error) const {
  if (!_starter) {
    error = "no way to start a level is registered";
    return false;
  }
  return _starter(mode, level, error);
}

}  // namespace pq
