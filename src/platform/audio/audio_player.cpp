/*
 * Turns the game's sound requests into records with their final volume and hands them to one
 * replaceable backend. Category volumes and the two reasons for pausing are kept here, not in the
 * backend, so they can be applied again when a setting changes or the backend is swapped.
 */
#include "platform/audio/audio_player.h"

#ifndef PINQUEST_NO_MIXER
#include "platform/audio/mixer_audio_backend.h"
#endif
#include "platform/engine/runtime.h"

#include <algorithm>

namespace pq {

AudioPlayer::AudioPlayer(Runtime& runtime) : _runtime(runtime) {
  std::string choice = runtime.settings.String("audio/backend");
  // With no setting, headless runs only record and others use the mixer; an unknown name falls
  // back to recording with a warning.
  if (choice.empty()) choice = runtime.Options().headless ? "recording" : "sdl_mixer";
  if (choice == "sdl_mixer") {
#ifdef PINQUEST_NO_MIXER
    // A browser build made where SDL_mixer would not build for WebAssembly.
    runtime.log.Info("audio: this build has no SDL_mixer; the game plays silent");
    _backend = std::make_unique<RecordingAudioBackend>();
#else
    _backend = std::make_unique<MixerAudioBackend>(runtime.log);
#endif
  } else {
    if (choice != "recording")
      runtime.log.Warning("audio: unknown backend \"" + choice + "\" in settings; recording only");
    _backend = std::make_unique<RecordingAudioBackend>();
  }
}

AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  _backend = std::move(backend);
  // A new backend knows nothing of the current state, so it is given the music volume and the
  // pause before any later request.
  _backend->SetMusicVolume(Effective(_musicRequested, _musicVolume));
  _backend->SetPaused(_paused || _background);
}

float AudioPlayer::Effective(float requested, float categoryVolume) const {
  // Requests run from 0 to 1 and categories from 0 to 100: a request of 0.5 in a category at 40
  // gives 0.2, and a request of 3 counts as 1.
  return std::clamp(requested, 0.0f, 1.0f) * categoryVolume / 100.0f;
}

CueRecord AudioPlayer::Record(CueRecord::Kind kind, const std::string& name, float volume) const {
  CueRecord r;
  r.kind = kind;
  r.name = name;
  r.volume = volume;
  r.audible = volume > 0.0f && !_paused && !_background;
  r.frame = _runtime.time.frameCount;
  r.time = _runtime.time.realtimeSinceStartup;
  return r;
}

void AudioPlayer::PlayCue(const std::string& name, float volume) {
  _backend->PlayCue(Record(CueRecord::Kind::Cue, name, Effective(volume, _sfxVolume)));
}

void AudioPlayer::PlayMusic(const std::string& track, float volume) {
  _music = track;
  // The request is kept without the category volume, so that SetCategoryVolume can work out the
  // track's volume afresh.
  _musicRequested = std::clamp(volume, 0.0f, 1.0f);
  _backend->PlayMusic(
      Record(CueRecord::Kind::Music, track, Effective(_musicRequested, _musicVolume)));
}

void AudioPlayer::StopMusic() {
  _music.clear();
  _backend->StopMusic();
}

void AudioPlayer::SetCategoryVolume(const std::string& category, float volume) {
  volume = std::clamp(volume, 0.0f, 100.0f);
  if (category == "Music") {
    _musicVolume = volume;
    _backend->SetMusicVolume(Effective(_musicRequested, _musicVolume));
  } else if (category == "SFX") {
    // Nothing is sent to the backend: the new volume counts from the next cue, while music changes
    // at once.
    _sfxVolume = volume;
  } else {
    _runtime.log.Warning("audio: no category \"" + category + "\" (there are Music and SFX)");
  }
}

float AudioPlayer::CategoryVolume(const std::string& category) const {
  if (category == "Music") return _musicVolume;
  if (category == "SFX") return _sfxVolume;
  return 0.0f;
}

bool AudioPlayer::WasPlayed(const std::string& name) const { return PlayCount(name) > 0; }

int AudioPlayer::PlayCount(const std::string& name) const {
  const auto& records = Records();
  // Music starts count as well as cues, even silent ones, but only as far back as the backend
  // still keeps records.
  return static_cast<int>(std::count_if(records.begin(), records.end(),
                                        [&](const CueRecord& r) { return r.name == name; }));
}

void AudioPlayer::PauseAll() {
  _paused = true;
  ApplyPause();
}

void AudioPlayer::ResumeAll() {
  _paused = false;
  ApplyPause();
}

void AudioPlayer::OnApplicationPause(bool paused) {
  _background = paused;
  ApplyPause();
}

// Either reason is enough to hold the sound. If the game paused before going to the background,
// coming back clears only the background flag and the sound stays held until ResumeAll.
void AudioPlayer::ApplyPause() { _backend->SetPaused(_paused || _background); }

}  // namespace pq
