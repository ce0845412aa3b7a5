#pragma once

#include "app/level_player.h"
#include "app/verify_levels.h"

#include <iosfwd>

namespace pq {

/// Plays a Draw level's recorded moves under seeds 1 … `seeds`, and each simple attempt (see
/// `DrawLevelPlayer::SimpleAttempts`) under the same seeds, spread over `threads` threads (0: one
/// per processor). The report reads as the Heroes one: `pins` are the astronauts, `orders` the
/// simple attempts, and the difficulty is the share of attempts that win, the lines the solution
/// draws and the seconds its win takes.
LevelReport VerifyDrawLevel(const LevelSource& source, int seeds, int threads,
                            const VerifyProgress& progress = {});

/// `pinquest verify-levels --mode draw`: checks the chosen Draw levels and prints the table
/// (or the JSON document). Returns a kVerify* code.
int RunVerifyDrawLevels(const VerifyOptions& options, std::ostream& out, std::ostream& err,
                        bool showProgress);

}  // namespace pq
