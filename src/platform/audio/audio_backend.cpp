#include "platform/audio/audio_backend.h"

namespace pq {
namespace {
// A session that plays a cue every frame for hours must not grow without bound.
constexpr size_t kMaxRecords = 8192;
}  // namespace

void RecordingAudioBackend::Keep(const CueRecord& record) {
  if (_records.size() >= kMaxRecords)
    _records.erase(_records.begin(), _records.begin() + kMaxRecords / 2);
  _records.push_back(record);
}

void RecordingAudioBackend::PlayCue(const CueRecord& cue) { Keep(cue); }

void RecordingAudioBackend::PlayMusic(const CueRecord& music) {
  Keep(music);
  _music = music.name;
  _musicVolume = music.volume;
}

void RecordingAudioBackend::StopMusic() { _music.clear(); }

}  // namespace pq
