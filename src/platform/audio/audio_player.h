#pragma once

#include "platform/audio/audio_backend.h"
#include "platform/engine/service.h"

#include <memory>
#include <string>
#include <vector>

namespace pq {

class Runtime;

/// The runtime's cue player: named sound cues and looping music tracks in two categories,
/// "SFX" (cues) and "Music", each with a volume from 0 to 100.
///
/// Every cue and music start is recorded (see `CueRecord`), heard or not, so headless runs
/// and tests can check what a player would have heard. The output is chosen when the player is
/// made: the setting "audio/backend" ("sdl_mixer" or "recording") when present, otherwise
/// `recording` for a headless runtime and `sdl_mixer` for a window. The SDL_mixer output
/// records too and plays nothing (saying so in one log line) when there is no sound device.
class AudioPlayer final : public RuntimeService {
 public:
  explicit AudioPlayer(Runtime& runtime);
  ~AudioPlayer() override;
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  /// Replaces the output (tests); category volumes, music and pause carry over to it.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() { return *_backend; }

  /// Plays cue `name` once at `volume` (0..1) times the "SFX" volume.
  void PlayCue(const std::string& name, float volume = 1.0f);
  /// Starts track `track` from its beginning, looping, at `volume` (0..1) times the "Music"
  /// volume; replaces the track playing (also when it is the same one).
  void PlayMusic(const std::string& track, float volume = 1.0f);
  void StopMusic();
  /// The track playing or paused ("" when none).
  const std::string& CurrentMusic() const { return _music; }

  /// Sets the volume of "Music" or "SFX", 0..100 (clamped). The music playing follows at
  /// once; cues already playing keep theirs. An unknown category is logged and ignored.
  void SetCategoryVolume(const std::string& category, float volume);
  /// 0..100; an unknown category reads 0.
  float CategoryVolume(const std::string& category) const;

  /// Holds every sound (the game's own pause, for a full-screen advertisement); cues asked for
  /// meanwhile are recorded but dropped. Separate from the application going to the
  /// background, which also holds the sound.
  void PauseAll();
  void ResumeAll();
  bool IsPaused() const { return _paused; }

  /// Cues played and music started, oldest first.
  const std::vector<CueRecord>& Records() const { return _backend->Records(); }
  /// True when a cue or a music track of that name was recorded.
  bool WasPlayed(const std::string& name) const;
  int PlayCount(const std::string& name) const;
  void ClearRecords() { _backend->ClearRecords(); }

  void OnApplicationPause(bool paused) override;

 private:
  float Effective(float requested, float categoryVolume) const;
  void ApplyPause();
  CueRecord Record(CueRecord::Kind kind, const std::string& name, float volume) const;

  Runtime& _runtime;
  std::unique_ptr<AudioBackend> _backend;
  float _musicVolume = 100.0f;
  float _sfxVolume = 100.0f;
  std::string _music;
  float _musicRequested = 1.0f;
  bool _paused = false;
  bool _background = false;
};

}  // namespace pq
