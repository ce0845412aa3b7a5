/*
 * Reads and writes level progress straight from the preferences store, with no copy in memory.
 * Current and lock levels have one key per mode, while loss counts are keyed by level number
 * alone. The two advance methods return the levels before and after the step.
 */
#include "core/level_keys.h"

#include "core/cons_string.h"
#include "core/counter.h"
#include "platform/engine/runtime.h"
#include "platform/store/preferences_store.h"

#include <algorithm>

namespace pq {
namespace {

PreferencesStore& Prefs() { return Runtime::Current().Prefs(); }

// A missing, zero or negative entry reads as level 1.
int ReadLevel(const std::string& key) { return std::max(1, Prefs().GetInt(key, 1)); }

}  // namespace

std::string LevelKeys::CurrentLevelKey(GameType mode) {
  return KeyForMode(ConsString::CurrentLevel, mode);
}

std::string LevelKeys::LockLevelKey(GameType mode) {
  return KeyForMode(ConsString::LockLevel, mode);
}

std::string LevelKeys::LevelLoseKey(int level) {
  return KeyForNumber(ConsString::LevelLose, level);
}

int LevelKeys::CurrentLevel(GameType mode) { return ReadLevel(CurrentLevelKey(mode)); }

void LevelKeys::SetCurrentLevel(GameType mode, int level) {
  Prefs().SetInt(CurrentLevelKey(mode), level);
}

int LevelKeys::LockLevel(GameType mode) { return ReadLevel(LockLevelKey(mode)); }

void LevelKeys::SetLockLevel(GameType mode, int level) {
  Prefs().SetInt(LockLevelKey(mode), level);
}

int LevelKeys::HighestUnlockedLevel() {
  return std::max(LockLevel(GameType::Heroes), LockLevel(GameType::Draw));
}

int LevelKeys::LevelLose(int level) { return std::max(0, Prefs().GetInt(LevelLoseKey(level), 0)); }

LevelAdvance LevelKeys::AdvanceAfterWin(GameType mode) {
  LevelAdvance out;
  out.previousLevel = CurrentLevel(mode);
  out.lockLevel = LockLevel(mode);
  // Only a win on the lock level raises it: current 5 and lock 5 become 6 and 6, while replaying 3
  // with lock 5 gives 4 and leaves 5.
  if (out.previousLevel == out.lockLevel) {
    out.lockLevel = OneMore(out.previousLevel);
    SetLockLevel(mode, out.lockLevel);
  }
  out.currentLevel = OneMore(out.previousLevel);
  SetCurrentLevel(mode, out.currentLevel);
  return out;
}

LevelAdvance LevelKeys::AdvanceCurrentOnly(GameType mode) {
  LevelAdvance out;
  out.previousLevel = CurrentLevel(mode);
  out.lockLevel = LockLevel(mode);
  out.currentLevel = OneMore(out.previousLevel);
  SetCurrentLevel(mode, out.currentLevel);
  return out;
}

int LevelKeys::AddLoss(GameType mode, int level) {
  int count = LevelLose(level);
  // Losses in other modes return the stored count unchanged, since the key does not tell modes
  // apart.
  if (mode != GameType::Heroes) return count;
  count = OneMore(count);
  Prefs().SetInt(LevelLoseKey(level), count);
  return count;
}

}  // namespace pq
