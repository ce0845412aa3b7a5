/*
 * Exercises the audio player through a recording backend and checks both sides of it: the list of
 * requests the player keeps and the state the backend ends up in. Requests go in through the
 * player, which scales them by category volume and pause state before they reach the output. A
 * silenced request still leaves a record, so each test can tell what was asked from what would be
 * heard. Pausing has two sources, the player and the application, and the last test also swaps the
 * backend while one is active.
 */
#include "platform/audio/audio_player.h"

#include "platform/engine/runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pq {
namespace {

RuntimeOptions QuietOptions() {
  RuntimeOptions options;
  options.quiet = true;
  return options;
}

// Reduces records to their names, in order, so a whole run can be compared at once.
std::vector<std::string> Names(const std::vector<CueRecord>& records) {
  std::vector<std::string> out;
  for (const auto& r : records) out.push_back(r.name);
  return out;
}

// The player is a service of the runtime, hence the member order: the runtime must exist before
// the reference is taken.
class AudioPlayerTest : public ::testing::Test {
 protected:
  AudioPlayerTest() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    // Taken before the move, which empties the unique pointer. The raw pointer stays usable until
    // another backend is set.
    output = backend.get();
    audio.SetBackend(std::move(backend));
  }

  Runtime rt{QuietOptions()};
  AudioPlayer& audio = rt.Service<AudioPlayer>();
  RecordingAudioBackend* output = nullptr;
};

// Uses its own runtime instead of the fixture, because the fixture replaces the backend whose
// choice is checked here.
TEST(AudioPlayerChoice, HeadlessRuntimeRecordsWithoutTouchingASoundDevice) {
  Runtime rt{QuietOptions()};
  AudioPlayer& audio = rt.Service<AudioPlayer>();
  EXPECT_EQ(audio.Backend().Name(), "recording");
  audio.PlayCue("ui_click");
  EXPECT_TRUE(audio.WasPlayed("ui_click"));
}

TEST_F(AudioPlayerTest, RecordsCuesAndMusicInTheOrderAskedWithTheirFrame) {
  audio.PlayMusic("bg_menu");
  audio.PlayCue("ui_click");
  // Requests before this frame carry number 0 and those after it number 1.
  rt.Frame(1.0f / 60);
  audio.PlayCue("coin_apply");
  audio.PlayCue("ui_click");
  audio.PlayMusic("bg_ingame", 0.5f);

  const auto& records = audio.Records();
  EXPECT_EQ(Names(records), (std::vector<std::string>{"bg_menu", "ui_click", "coin_apply",
                                                      "ui_click", "bg_ingame"}));
  EXPECT_EQ(records[0].kind, CueRecord::Kind::Music);
  EXPECT_EQ(records[1].kind, CueRecord::Kind::Cue);
  EXPECT_EQ(records[1].frame, 0);
  EXPECT_EQ(records[2].frame, 1);
  EXPECT_FLOAT_EQ(records[4].volume, 0.5f);
  EXPECT_EQ(audio.PlayCount("ui_click"), 2);
  EXPECT_FALSE(audio.WasPlayed("level_fail"));
  EXPECT_EQ(audio.CurrentMusic(), "bg_ingame");
  EXPECT_EQ(output->Music(), "bg_ingame");
  audio.StopMusic();
  EXPECT_EQ(output->Music(), "");
  audio.ClearRecords();
  EXPECT_TRUE(audio.Records().empty());
}

TEST_F(AudioPlayerTest, CategoryVolumesScaleWhatIsPlayedAndSilencedCuesStayRecorded) {
  struct Case {
    float music, sfx;  // category volumes, 0..100
    float cueVolume;   // asked for
    float heardCue, heardMusic;
  };
  // In the fourth row the cue gives 0.8 * 25 / 100 = 0.2 and the music 1 * 50 / 100 = 0.5. In the
  // last row 250 counts as 100 and -10 as 0.
  const std::vector<Case> cases = {
      {100, 100, 1.0f, 1.0f, 1.0f}, {0, 100, 1.0f, 1.0f, 0.0f},   {100, 0, 1.0f, 0.0f, 1.0f},
      {50, 25, 0.8f, 0.2f, 0.5f},   {250, -10, 1.0f, 0.0f, 1.0f},  // clamped to 0..100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << " sfx " << c.sfx);
    audio.ClearRecords();
    audio.SetCategoryVolume("Music", c.music);
    audio.SetCategoryVolume("SFX", c.sfx);
    audio.PlayCue("hit enemy", c.cueVolume);
    audio.PlayMusic("bg_ingame");
    // The same track is asked for in each row and still adds a record each time, so two are
    // expected after every clear.
    ASSERT_EQ(audio.Records().size(), 2u);
    EXPECT_FLOAT_EQ(audio.Records()[0].volume, c.heardCue);
    EXPECT_EQ(audio.Records()[0].audible, c.heardCue > 0.0f);
    EXPECT_FLOAT_EQ(audio.Records()[1].volume, c.heardMusic);
    EXPECT_FLOAT_EQ(output->MusicVolume(), c.heardMusic);
  }
  // Reads back the last row: the clamped values are what is stored.
  EXPECT_FLOAT_EQ(audio.CategoryVolume("Music"), 100.0f);
  EXPECT_FLOAT_EQ(audio.CategoryVolume("SFX"), 0.0f);
}

TEST_F(AudioPlayerTest, MusicPlayingFollowsAMusicVolumeChangeAtOnce) {
  audio.PlayMusic("bg_menu", 0.8f);
  audio.SetCategoryVolume("Music", 0);
  EXPECT_FLOAT_EQ(output->MusicVolume(), 0.0f);
  EXPECT_EQ(output->Music(), "bg_menu") << "silenced, not stopped";
  // The 0.8 asked for is kept apart from the category volume, so it returns in full after the
  // music was turned down to 0.
  audio.SetCategoryVolume("Music", 100);
  EXPECT_FLOAT_EQ(output->MusicVolume(), 0.8f);
  // An unknown category leaves a log line with its name and does not touch the others.
  audio.SetCategoryVolume("Voices", 10);
  EXPECT_TRUE(rt.log.Contains("Voices"));
  EXPECT_FLOAT_EQ(audio.CategoryVolume("SFX"), 100.0f);
}

TEST_F(AudioPlayerTest, PauseAllHoldsTheOutputUntilResumeAndAppPauseIsSeparate) {
  audio.PlayMusic("bg_ingame");
  audio.PauseAll();
  EXPECT_TRUE(output->Paused());
  audio.PlayCue("ui_click");
  EXPECT_FALSE(audio.Records().back().audible) << "a cue during the pause is dropped";
  EXPECT_TRUE(audio.WasPlayed("ui_click"));

  rt.SetApplicationPaused(true);
  // Two holds are active here, and this lifts one. The output starts again once the application's
  // hold is lifted as well, so the order in which they end does not matter.
  audio.ResumeAll();
  EXPECT_TRUE(output->Paused()) << "still in the background";
  rt.SetApplicationPaused(false);
  EXPECT_FALSE(output->Paused());
  audio.PlayCue("ui_click");
  EXPECT_TRUE(audio.Records().back().audible);

  // A new backend takes over the current state.
  audio.PauseAll();
  audio.SetCategoryVolume("Music", 40);
  auto next = std::make_unique<RecordingAudioBackend>();
  RecordingAudioBackend* second = next.get();
  audio.SetBackend(std::move(next));
  EXPECT_TRUE(second->Paused());
  // Full volume times 40 / 100, although no music call was made after the swap.
  EXPECT_FLOAT_EQ(second->MusicVolume(), 0.4f);
}

}  // namespace
}  // namespace pq
