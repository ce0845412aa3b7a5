#pragma once

namespace pq {

class Runtime;

/// Registers the daily reward, the login-time reward and the league for
/// scene content ("DailyRewardPopup", "DailyReward", "LoginTimeReward",
/// "LeagueManager", "UserLeague") and draws the calendar's card pictures ("daily_card",
/// "daily_card_on", "daily_card_d7", "daily_card_d7_on").
void RegisterHomeRewards(Runtime& runtime);

}  // namespace pq
