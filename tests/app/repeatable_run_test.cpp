// A headless run simulates its time: the same seed and script must give the same analytics
// log, however fast the machine, even where the outside services answer late.

#include "app/cli.h"
#include "platform/store/store_test_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pq {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

struct Played {
  std::string run;
  std::string analytics;
};

// One run of the shipped game in a fresh profile whose services answer late, as a slow device
// would: analytics is ready after 4 s, the remote values (a pacing of 3) arrive half a second
// later, just before the advertisements read them at 5 s.
Played PlayOnce(const fs::path& profile, const fs::path& script) {
  fs::create_directories(profile);
  std::ofstream(profile / "settings.json")
      << R"({"analytics": {"answerDelayMs": 4000}, "remoteConfig": {"answerDelayMs": 500}})";
  std::ofstream(profile / "remote_config.json") << R"({"ads_inter_frequency": 3})";
  Played played;
  std::ostringstream out, err;
  EXPECT_EQ(RunCli({"run", "--data-dir", profile.string(), "--seed", "7", "--start", "heroes",
                    "--script", script.string()},
                   out, err),
            0)
      << out.str() << err.str();
  played.run = out.str();
  std::ostringstream listing, listingErr;
  EXPECT_EQ(RunCli({"analytics", "--data-dir", profile.string()}, listing, listingErr), 0)
      << listingErr.str();
  played.analytics = listing.str();
  return played;
}

TEST(RepeatableRunTest, TheSameScriptTwiceLogsTheSameAnalyticsByteForByte) {
  testing::TempDir dir;
  const fs::path script = dir.Path() / "script.txt";
  std::ofstream(script) << R"(# the level start comes before analytics is ready: not logged
expect-scene MainGame
expect-banner shown
wait 6
# a fresh attempt, now logged
tap-node ReplayBtn
wait 3
# home: the break is logged; with the remote pacing of 3 this first interstitial request is
# not eligible, so no advertisement record follows
tap-node HomeBtn
wait 1
expect-scene MainHome
expect-banner hidden
)";
  const Played first = PlayOnce(dir.Path() / "first", script);
  const Played second = PlayOnce(dir.Path() / "second", script);
  EXPECT_EQ(first.analytics, second.analytics);
  EXPECT_EQ(first.run, second.run);

  EXPECT_TRUE(Contains(first.analytics,
                       "level_status level=1 mode_name=rescue lose_number=0 action_type=_start\n"))
      << first.analytics;
  EXPECT_EQ(first.analytics.find("action_type=_start"), first.analytics.rfind("action_type=_start"))
      << "the first level start came before analytics was ready: " << first.analytics;
  EXPECT_TRUE(Contains(first.analytics, "action_type=_action action_name=_break\n"))
      << first.analytics;
  EXPECT_FALSE(Contains(first.analytics, "status_Ad_position=back_home")) << first.analytics;
}

}  // namespace
}  // namespace pq
