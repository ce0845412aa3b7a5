/*
 * Takes RemoteConfigStandIn through fetch, poll and activate, with remote_config.json in a scratch
 * profile playing the remote side. FetchAsync starts a fetch, PollCompletions delivers its answer
 * once enough frame time has been handed in, and Activate makes the fetched values visible to
 * GetString. A lookup prefers an activated value, then a default, then gives an empty string.
 * Activated values are kept in the ServiceLog, which is why some cases reopen a log or plant a
 * value in one.
 */
#include "platform/sdk/remote_config_stand_in.h"
#include "platform/sdk/sdk_test_support.h"
#include "platform/sdk/service_log.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pq {
namespace {

using testing::TempProfile;
using testing::WriteFile;

constexpr double kFrame = 1.0 / 60;

// Fetches and waits for the answer the way the game would: polling once per frame, for at
// most ten seconds of frames.
std::optional<bool> FetchAndWait(RemoteConfigStandIn& config) {
  // Stays empty if no answer arrives within the 600 frames. An empty optional equals neither true
  // nor false, so a caller's check fails instead of mistaking silence for a failed fetch.
  std::optional<bool> result;
  config.FetchAsync([&](bool ok) { result = ok; });
  for (int frame = 0; frame < 600 && !result; ++frame) config.PollCompletions(kFrame);
  return result;
}

// No delay, so the answer does not have to wait for frame time to build up.
const RemoteConfigStandInSettings kQuick{0};

TEST(RemoteConfigTest, AMissingFileIsAFailedFetchAndTheDefaultsHold) {
  TempProfile profile;
  auto log = ServiceLog::OpenInMemory();
  RemoteConfigStandIn config(*log, profile.Path(), kQuick);
  config.SetDefaults({{"ads_inter_frequency", "1"}});
  EXPECT_EQ(config.LastFetchStatus(), FetchStatus::NoFetchYet);

  // The callback still runs when the file is missing; it is handed false.
  EXPECT_EQ(FetchAndWait(config), false);
  EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Failure);
  EXPECT_NE(config.LastFailureReason().find("remote_config.json"), std::string::npos)
      << config.LastFailureReason();
  EXPECT_FALSE(config.Activate());
  EXPECT_EQ(config.GetString("ads_inter_frequency"), "1");
  EXPECT_EQ(config.GetString("unknown"), "");
}

TEST(RemoteConfigTest, FetchedValuesCountOnlyOnceActivated) {
  TempProfile profile;
  // Numbers and booleans are stored here as bare JSON values, and GetString is expected to return
  // them as text, such as 1.5 as "1.5".
  WriteFile(profile / "remote_config.json",
            R"({"ads_inter_frequency": 3, "ratio": 1.5, "flag": true, "name": "spring"})");
  auto log = ServiceLog::OpenInMemory();
  RemoteConfigStandIn config(*log, profile.Path(), kQuick);
  config.SetDefaults({{"ads_inter_frequency", "1"}, {"only_default", "d"}});

  EXPECT_EQ(FetchAndWait(config), true);
  EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Success);
  EXPECT_EQ(config.LastFailureReason(), "");
  EXPECT_EQ(config.GetString("ads_inter_frequency"), "1") << "used before activation";

  EXPECT_TRUE(config.Activate());
  EXPECT_EQ(config.GetString("ads_inter_frequency"), "3");
  EXPECT_EQ(config.GetString("ratio"), "1.5");
  EXPECT_EQ(config.GetString("flag"), "true");
  EXPECT_EQ(config.GetString("name"), "spring");
  EXPECT_EQ(config.GetString("only_default"), "d");
  EXPECT_EQ(config.GetString("unknown"), "");
  // Activation uses up the fetched values, so a second call without a new fetch in between reports
  // false.
  EXPECT_FALSE(config.Activate()) << "nothing new to activate";
}

TEST(RemoteConfigTest, TheFetchAnswersAfterItsDelayInFrameTimeWithTheFileAsItIsThen) {
  TempProfile profile;
  WriteFile(profile / "remote_config.json", R"({"ads_inter_frequency": "2"})");
  auto log = ServiceLog::OpenInMemory();
  RemoteConfigStandIn config(*log, profile.Path(), RemoteConfigStandInSettings{100});
  int answers = 0;
  config.FetchAsync([&](bool) { ++answers; });
  EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Pending);
  // Rewritten while the fetch is pending. Ending up with "7" rather than "2" shows the file is
  // read when the answer falls due, not when the fetch starts.
  WriteFile(profile / "remote_config.json", R"({"ads_inter_frequency": "7"})");
  // However long the machine takes, only the time handed in counts: 0.09 s is not enough.
  config.PollCompletions(0.05);
  config.PollCompletions(0.04);
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Pending);
  EXPECT_FALSE(config.Activate());
  // The total is now 0.05 + 0.04 + 0.02 = 0.11 s, past the delay of 100 milliseconds.
  config.PollCompletions(0.02);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Success);
  EXPECT_TRUE(config.Activate());
  EXPECT_EQ(config.GetString("ads_inter_frequency"), "7");
  // However much more time passes, a finished fetch must not call back again.
  config.PollCompletions(10.0);
  EXPECT_EQ(answers, 1);
}

TEST(RemoteConfigTest, ActivatedValuesSurviveReopeningTheLog) {
  TempProfile profile;
  WriteFile(profile / "remote_config.json", R"({"ads_inter_frequency": 4})");
  {
    // Both objects live in this block so that the log is closed before the second run opens the
    // same file.
    auto log = ServiceLog::Open(profile.Path()).log;
    RemoteConfigStandIn config(*log, profile.Path(), kQuick);
    EXPECT_EQ(FetchAndWait(config), true);
    EXPECT_TRUE(config.Activate());
  }
  // The next run starts before any fetch, and its fetch fails: the kept value still holds,
  // ahead of the defaults.
  std::filesystem::remove(profile / "remote_config.json");
  auto log = ServiceLog::Open(profile.Path()).log;
  RemoteConfigStandIn config(*log, profile.Path(), kQuick);
  config.SetDefaults({{"ads_inter_frequency", "1"}});
  // No fetch has happened in this run, so "4" can only come from the log; falling through to the
  // defaults would give "1".
  EXPECT_EQ(config.GetString("ads_inter_frequency"), "4");
  EXPECT_EQ(FetchAndWait(config), false);
  EXPECT_EQ(config.GetString("ads_inter_frequency"), "4");
}

TEST(RemoteConfigTest, MalformedFilesFailCleanlyAndKeepTheCurrentValues) {
  // Some entries are not valid JSON, such as the trailing comma or the text after the object.
  // Others parse but have the wrong shape: a top level that is not an object, or a value that is
  // an object, a list or null.
  const std::vector<std::string> malformed = {
      "",
      "{",
      "not json",
      R"({"ads_inter_frequency": 3,})",
      R"([1, 2])",
      R"("just text")",
      R"(42)",
      R"({"ads_inter_frequency": {"nested": 1}})",
      R"({"ads_inter_frequency": [3]})",
      R"({"ads_inter_frequency": null})",
      R"({"a": "1"} trailing)",
      std::string("{\"a\": \"\xff\xfe\"}"),  // not UTF-8
  };
  TempProfile profile;
  auto log = ServiceLog::OpenInMemory();
  RemoteConfigStandIn config(*log, profile.Path(), kQuick);
  config.SetDefaults({{"ads_inter_frequency", "1"}});
  // A good 5 is activated first. It differs from the default 1, so a bad file that reset the
  // values would show up as "1" below.
  WriteFile(profile / "remote_config.json", R"({"ads_inter_frequency": 5})");
  EXPECT_EQ(FetchAndWait(config), true);
  EXPECT_TRUE(config.Activate());

  for (const std::string& text : malformed) {
    WriteFile(profile / "remote_config.json", text);
    EXPECT_EQ(FetchAndWait(config), false) << text;
    EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Failure) << text;
    EXPECT_NE(config.LastFailureReason(), "") << text;
    // A failed fetch must leave nothing behind to activate, not even the part of the file that was
    // readable.
    EXPECT_FALSE(config.Activate()) << text;
    EXPECT_EQ(config.GetString("ads_inter_frequency"), "5") << text;
  }
}

TEST(RemoteConfigTest, ADamagedKeptValueFallsBackToTheDefaults) {
  auto log = ServiceLog::OpenInMemory();
  for (const char* kept : {"garbage", "[1,2]", R"({"ads_inter_frequency": [1]})"}) {
    // Planted before the config is constructed, so the damaged text is already there when it looks
    // for kept values. The last case is a valid JSON object whose value is a list.
    log->SetValue(RemoteConfigStandIn::kActivatedKey, kept);
    TempProfile profile;
    RemoteConfigStandIn config(*log, profile.Path(), kQuick);
    config.SetDefaults({{"ads_inter_frequency", "1"}});
    EXPECT_EQ(config.GetString("ads_inter_frequency"), "1") << kept;
  }
}

TEST(RemoteConfigTest, ReadRemoteConfigFileNamesTheOffendingKey) {
  TempProfile profile;
  WriteFile(profile / "c.json", R"({"good": "x", "bad": {"deep": 1}})");
  const RemoteConfigFile read = ReadRemoteConfigFile(profile / "c.json");
  // One bad value rejects the whole file: the valid "good" entry is not returned either.
  EXPECT_FALSE(read.values.has_value());
  EXPECT_NE(read.error.find("\"bad\""), std::string::npos) << read.error;
  EXPECT_NE(read.error.find("c.json"), std::string::npos) << read.error;
}

}  // namespace
}  // namespace pq
