#pragma once

#include "platform/audio/audio_backend.h"

#include <memory>
#include <string>

namespace pq {

class Log;

/// The sound output of the game window, through SDL_mixer. Opens the sound device when made
/// and synthesises every designed cue and both music tunes there (other names on first use).
/// Without a sound device it writes one line to the log and then only records, like the
/// recording backend; it records in any case, so the cue list is always there.
///
/// Music loops on a channel of its own; cues share the others (a cue with no free channel is
/// not heard).
class MixerAudioBackend final : public RecordingAudioBackend {
 public:
  explicit MixerAudioBackend(Log& log);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  /// True when the sound device opened and sounds are heard.
  bool HasDevice() const;
  /// The rate the sounds were made at (0 without a device).
  int SampleRate() const;

  void PlayCue(const CueRecord& cue) override;
  void PlayMusic(const CueRecord& music) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override;
  void SetPaused(bool paused) override;
  std::string Name() const override { return "sdl_mixer"; }

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace pq
