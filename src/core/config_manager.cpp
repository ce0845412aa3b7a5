/*
 * Awake claims the slot that Instance reads, so Awake must run first.
 */
#include "core/config_manager.h"

#include "core/singleton.h"

namespace pq {

ConfigManager* ConfigManager::Instance() { return SingletonInstance<ConfigManager>(); }

void ConfigManager::Awake() { ClaimSingleton(*this, CopyRemoval::Component); }

}  // namespace pq
