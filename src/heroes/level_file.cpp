/*
 * Fetches the level override and build fault kept by the given runtime.
 */
#include "heroes/level_file.h"

#include "platform/engine/runtime.h"

namespace pq {

LevelFile& LevelFile::Of(Runtime& runtime) { return runtime.Service<LevelFile>(); }

}  // namespace pq
