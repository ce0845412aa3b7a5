#pragma once

#include <string>
#include <vector>

namespace pq {

/// One sound the game asked for: a cue or the start of a music track.
struct CueRecord {
  enum class Kind { Cue, Music };
  Kind kind = Kind::Cue;
  std::string name;
  /// What it plays at, 0..1: the requested volume times its category's volume. A cue whose
  /// category is silenced is still recorded, at volume 0.
  float volume = 1.0f;
  /// False when nothing can be heard: volume 0, or every sound paused (a cue played while
  /// paused is dropped; music started while paused waits for the resume).
  bool audible = true;
  long long frame = 0;  ///< the runtime's frame count when it was asked for
  double time = 0.0;    ///< real seconds since start-up when it was asked for
};

/// Where the audio player's sounds go. The player has already applied category volumes and
/// pausing to what it hands over; a backend only outputs it.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// A short sound, once, over whatever else plays.
  virtual void PlayCue(const CueRecord& cue) = 0;
  /// Starts a track from its beginning, looping, replacing the one playing.
  virtual void PlayMusic(const CueRecord& music) = 0;
  virtual void StopMusic() = 0;
  /// The volume (0..1) of the music playing now and of music started later.
  virtual void SetMusicVolume(float volume) = 0;
  /// Holds (true) or resumes every sound.
  virtual void SetPaused(bool paused) = 0;
  /// Every cue played and music started since the backend was made (or cleared), oldest
  /// first. Long sessions keep the most recent few thousand.
  virtual const std::vector<CueRecord>& Records() const = 0;
  virtual void ClearRecords() = 0;
  /// A word for logs and `--help` ("recording", "sdl_mixer").
  virtual std::string Name() const = 0;
};

/// The backend of headless runs and tests: plays nothing and keeps what it was asked for,
/// with the state a listener would hear (music track, its volume, pause).
class RecordingAudioBackend : public AudioBackend {
 public:
  void PlayCue(const CueRecord& cue) override;
  void PlayMusic(const CueRecord& music) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override { _musicVolume = volume; }
  void SetPaused(bool paused) override { _paused = paused; }
  const std::vector<CueRecord>& Records() const override { return _records; }
  void ClearRecords() override { _records.clear(); }
  std::string Name() const override { return "recording"; }

  /// The track playing ("" when none).
  const std::string& Music() const { return _music; }
  float MusicVolume() const { return _musicVolume; }
  bool Paused() const { return _paused; }

 private:
  void Keep(const CueRecord& record);

  std::vector<CueRecord> _records;
  std::string _music;
  float _musicVolume = 1.0f;
  bool _paused = false;
};

}  // namespace pq
