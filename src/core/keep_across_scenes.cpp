/*
 * Keeps one carrier object across scenes by claiming the singleton for whole objects.
 */
#include "core/keep_across_scenes.h"

#include "core/singleton.h"

namespace pq {

KeepAcrossScenes* KeepAcrossScenes::Instance() { return SingletonInstance<KeepAcrossScenes>(); }

void KeepAcrossScenes::Awake() { ClaimSingleton(*this, CopyRemoval::WholeObject); }

}  // namespace pq
