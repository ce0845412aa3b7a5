/*
 * Plays cues and looping music through SDL_mixer from samples synthesised in memory. Each playback
 * call goes to the recording base class first and touches the mixer only if the device opened, so
 * the records are complete without sound. The constructor opens the device and prepares the known
 * sounds; other names are made on first use and cached until destruction. Music stays on channel 0
 * and cues take the free channels above it.
 */
#include "platform/audio/mixer_audio_backend.h"

#include "platform/audio/cue_synth.h"
#include "platform/engine/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace pq {
namespace {
constexpr int kSampleRate = 44100;
constexpr int kChannels = 16;
constexpr int kMusicChannel = 0;  // reserved: cues never take it

// Turns 0..1 into the mixer's integer scale, whose maximum is 128, so 0.5 becomes 64.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

/// A synthesised sound and the mixer chunk that plays it (the chunk borrows the samples).
struct Sound {
  // Must not be resized or freed while the chunk exists, because Mix_QuickLoad_RAW keeps a pointer
  // to this memory instead of copying it.
  std::vector<int16_t> samples;
  Mix_Chunk* chunk = nullptr;
};
}  // namespace

struct MixerAudioBackend::Impl {
  bool subsystem = false;  ///< the SDL audio subsystem was started by us
  bool open = false;       ///< the mixer holds the device
  // The rate the mixer reports, used for all synthesis so that pitches and lengths come out right.
  int rate = 0;
  std::map<std::string, Sound> cues;
  std::map<std::string, Sound> tunes;
  float musicVolume = 1.0f;
  bool paused = false;

  // Returns the cached sound or makes it. A failed attempt stays in the map with a null chunk, so
  // it gives null again without another synthesis. Map entries do not move, so returned pointers
  // survive later insertions.
  Sound* Make(std::map<std::string, Sound>& into, const std::string& name, bool tune) {
    auto found = into.find(name);
    if (found != into.end()) return found->second.chunk ? &found->second : nullptr;
    Sound& s = into[name];
    s.samples = tune ? SynthesizeTune(name, rate) : SynthesizeCue(name, rate);
    if (!s.samples.empty())
      s.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.samples.data()),
                                  static_cast<Uint32>(s.samples.size() * sizeof(int16_t)));
    return s.chunk ? &s : nullptr;
  }
};

MixerAudioBackend::MixerAudioBackend(Log& log) : _impl(std::make_unique<Impl>()) {
  Impl& m = *_impl;
  std::string failure;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = SDL_GetError();
  } else {
    m.subsystem = true;
    // No format changes allowed: SDL converts, so the synthesised mono 16-bit samples play as
    // they are.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
      failure = Mix_GetError();
    } else {
      int rate = 0, channels = 0;
      Uint16 format = 0;
      if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS ||
          channels != 1) {
        failure = "the device does not take mono 16-bit sound";
        Mix_CloseAudio();
      } else {
        m.open = true;
        m.rate = rate;
      }
    }
  }
  // Undoes a partial start. Clearing the flag keeps the destructor from quitting the subsystem a
  // second time.
  if (!m.open) {
    if (m.subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.subsystem = false;
    log.Warning("audio: no sound device (" + failure + "); cues are recorded but not heard");
    return;
  }
  Mix_AllocateChannels(kChannels);
  // Reserves channel 0, so playing on "any channel" (-1) never picks the music channel.
  Mix_ReserveChannels(1);
  for (const std::string& name : DesignedCueNames()) m.Make(m.cues, name, false);
  for (const char* track : {"bg_menu", "bg_ingame"}) m.Make(m.tunes, track, true);
}

MixerAudioBackend::~MixerAudioBackend() {
  Impl& m = *_impl;
  if (m.open) {
    // The order matters: playback stops before the chunks are freed, the chunks go before the
    // mixer closes, and the sample buffers outlive them all as part of Impl.
    Mix_HaltChannel(-1);
    for (auto* sounds : {&m.cues, &m.tunes})
      for (auto& [name, s] : *sounds)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
  }
  if (m.subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::HasDevice() const { return _impl->open; }
int MixerAudioBackend::SampleRate() const { return _impl->rate; }

void MixerAudioBackend::PlayCue(const CueRecord& cue) {
  RecordingAudioBackend::PlayCue(cue);
  Impl& m = *_impl;
  // While paused a cue is dropped, not queued, so resuming does not release a burst of old sounds.
  if (!m.open || !cue.audible || m.paused) return;
  Sound* s = m.Make(m.cues, cue.name, false);
  if (!s) return;
  int channel = Mix_PlayChannel(-1, s->chunk, 0);
  // The channel is known only once the cue has started, and it still has the volume of its last
  // cue until this call.
  if (channel >= 0) Mix_Volume(channel, MixVolume(cue.volume));
}

void MixerAudioBackend::PlayMusic(const CueRecord& music) {
  RecordingAudioBackend::PlayMusic(music);
  Impl& m = *_impl;
  m.musicVolume = music.volume;
  if (!m.open) return;
  // The old track stops before the new one is looked up, so a track that cannot be made leaves
  // silence.
  Mix_HaltChannel(kMusicChannel);
  Sound* s = m.Make(m.tunes, music.name, true);
  if (!s) return;
  Mix_Volume(kMusicChannel, MixVolume(m.musicVolume));
  // The loop count -1 repeats forever. Music started during a pause is held at once, so a later
  // resume plays it from about its beginning.
  if (Mix_PlayChannel(kMusicChannel, s->chunk, -1) >= 0 && m.paused) Mix_Pause(kMusicChannel);
}

void MixerAudioBackend::StopMusic() {
  RecordingAudioBackend::StopMusic();
  if (_impl->open) Mix_HaltChannel(kMusicChannel);
}

void MixerAudioBackend::SetMusicVolume(float volume) {
  RecordingAudioBackend::SetMusicVolume(volume);
  _impl->musicVolume = volume;
  if (_impl->open) Mix_Volume(kMusicChannel, MixVolume(volume));
}

void MixerAudioBackend::SetPaused(bool paused) {
  RecordingAudioBackend::SetPaused(paused);
  Impl& m = *_impl;
  if (m.paused == paused) return;
  m.paused = paused;
  if (!m.open) return;
  // Channel -1 means all of them, so cues cut off by the pause continue along with the music.
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

}  // namespace pq
