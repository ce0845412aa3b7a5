/*
 * Checks the mixer backend with and without a usable sound device, and the synthesizer that makes
 * its cues and tunes. The device tests choose an SDL driver through an environment variable, build
 * a backend, send it the same fixed series of requests and count records and log lines. Recording
 * must work whether or not a device opened. The synthesizer tests examine raw samples for length,
 * loudness, repeatability and differences between names.
 */
#include "platform/audio/mixer_audio_backend.h"

#include "platform/audio/cue_synth.h"
#include "platform/engine/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace pq {
namespace {

/// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // Keeps the name as a pointer, so it must outlive the object; string literals do. The old value
  // is copied before setenv, which may invalidate what getenv returned.
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (_old.empty())
      unsetenv(_name);
    else
      setenv(_name, _old.c_str(), 1);
  }

 private:
  const char* _name;
  std::string _old;
};

size_t AudioLines(const Log& log) {
  size_t n = 0;
  // Searching backwards from position 0 can match just at the start, so this is a prefix test;
  // "audio:" later in a line does not count.
  for (const auto& line : log.Recent())
    if (line.rfind("audio:", 0) == 0) ++n;
  return n;
}

// Leaves one record per designed cue plus three: the unknown cue and the two tracks. Volume, pause
// and stop add none. The second track starts while paused, which covers that path too.
void PlayEverything(MixerAudioBackend& backend) {
  for (const std::string& name : DesignedCueNames()) backend.PlayCue({CueRecord::Kind::Cue, name});
  backend.PlayCue({CueRecord::Kind::Cue, "a cue nobody designed"});
  backend.PlayMusic({CueRecord::Kind::Music, "bg_menu"});
  backend.SetMusicVolume(0.3f);
  backend.SetPaused(true);
  backend.PlayMusic({CueRecord::Kind::Music, "bg_ingame"});
  backend.SetPaused(false);
  backend.StopMusic();
}

TEST(MixerAudioBackendTest, DummyDriverOpensOrSaysOnceWhyNotAndAlwaysRecords) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Log log;
  log.muted = true;
  {
    MixerAudioBackend backend(log);
    // Whether the dummy driver opens depends on the machine, so both outcomes are accepted: a
    // device and no line, or no device and one line.
    EXPECT_EQ(AudioLines(log), backend.HasDevice() ? 0u : 1u);
    if (backend.HasDevice()) {
      EXPECT_GT(backend.SampleRate(), 0);
    }
    PlayEverything(backend);
    EXPECT_EQ(backend.Records().size(), DesignedCueNames().size() + 3);
    EXPECT_EQ(backend.Records().back().name, "bg_ingame");
    EXPECT_EQ(backend.Music(), "");
  }
  // Opening again after closing works the same way.
  MixerAudioBackend again(log);
  PlayEverything(again);
}

TEST(MixerAudioBackendTest, NoSoundDeviceMeansOneLogLineAndRecordingOnly) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  Log log;
  log.muted = true;
  MixerAudioBackend backend(log);
  EXPECT_FALSE(backend.HasDevice());
  PlayEverything(backend);
  // Counted after playing, so the single line from opening must not be repeated by each request.
  EXPECT_EQ(AudioLines(log), 1u);
  EXPECT_TRUE(log.Contains("not heard"));
  EXPECT_EQ(backend.Records().size(), DesignedCueNames().size() + 3);
}

TEST(CueSynthTest, EveryGameCueHasItsOwnShortAudibleSound) {
  const int rate = 22050;
  // Equal sample lists collapse into one entry, so a final size equal to the number of names means
  // no two cues sound the same.
  std::set<std::vector<int16_t>> distinct;
  for (const std::string& name : DesignedCueNames()) {
    SCOPED_TRACE(name);
    std::vector<int16_t> samples = SynthesizeCue(name, rate);
    // At 22050 samples per second the limits are 441 and 44100 samples.
    EXPECT_GT(samples.size(), static_cast<size_t>(rate / 50)) << "at least 20 ms";
    EXPECT_LT(samples.size(), static_cast<size_t>(rate * 2)) << "under two seconds";
    int peak = 0;
    // Widening to int first lets the lowest sample, -32768, have a positive counterpart.
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << "loud enough to hear";
    EXPECT_EQ(samples, SynthesizeCue(name, rate)) << "the same on every run";
    distinct.insert(samples);
  }
  EXPECT_EQ(distinct.size(), DesignedCueNames().size());
  EXPECT_NE(SynthesizeCue("some other cue", rate), SynthesizeCue("yet another cue", rate));
}

TEST(CueSynthTest, MusicTracksAreDistinctLoopsOfAFewSeconds) {
  const int rate = 22050;
  std::vector<int16_t> menu = SynthesizeTune("bg_menu", rate);
  std::vector<int16_t> level = SynthesizeTune("bg_ingame", rate);
  for (const auto* tune : {&menu, &level}) {
    EXPECT_GT(tune->size(), static_cast<size_t>(rate * 3));
    EXPECT_LT(tune->size(), static_cast<size_t>(rate * 20));
    // The loop point is quiet on both sides, so looping does not click.
    EXPECT_LT(std::abs(static_cast<int>(tune->back())), 1500);
    // With both ends below 1500, the jump from the last sample to the first stays under 3000.
    EXPECT_LT(std::abs(static_cast<int>(tune->front())), 1500);
  }
  EXPECT_NE(menu, level);
}

}  // namespace
}  // namespace pq
