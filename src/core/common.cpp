/*
 * Each accessor without a parameter asks the current runtime for its CommonValues service and
 * returns a reference to one field of it. Nothing is cached here, so once another Runtime is
 * current the same call reaches that runtime's values. A write through the reference is what the
 * next caller reads.
 */
#include "core/common.h"

#include "platform/engine/runtime.h"

namespace pq {

CommonValues& Common::Values(Runtime& runtime) { return runtime.Service<CommonValues>(); }

namespace {
CommonValues& Current() { return Common::Values(Runtime::Current()); }
}  // namespace

GameType& Common::TypeGame() { return Current().TypeGame; }
int& Common::PriceBuyHammerRoom() { return Current().PriceBuyHammerRoom; }
int& Common::ProgressReceivePack() { return Current().ProgressReceivePack; }
int& Common::ProgressHammerAppear() { return Current().ProgressHammerAppear; }
int& Common::PriceBuyOutFit() { return Current().PriceBuyOutFit; }
int& Common::LeagueScore() { return Current().LeagueScore; }
int& Common::ProgressAppearLeagueScore() { return Current().ProgressAppearLeagueScore; }
int& Common::ProgressAppearBase() { return Current().ProgressAppearBase; }
int& Common::ProgressAppearDice() { return Current().ProgressAppearDice; }
int& Common::ProgressAppearGameDraw() { return Current().ProgressAppearGameDraw; }
std::string& Common::LoseReason() { return Current().LoseReason; }
bool& Common::IsBeforeViewReward() { return Current().IsBeforeViewReward; }

}  // namespace pq
