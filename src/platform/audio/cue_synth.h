#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pq {

/// The game's sounds are made in code when the audio starts, so no sound files ship.

/// A short sound (under two seconds) for cue `name`: mono 16-bit samples at `sampleRate`.
/// The cue names the game plays have sounds designed for them (`DesignedCueNames`); any other
/// name gets a plain blip whose pitch, length and waveform come from the name. The same name
/// always gives the same samples.
std::vector<int16_t> SynthesizeCue(const std::string& name, int sampleRate);

/// One loop of a simple tune for music track `track` (a few seconds, ending where it can
/// start again): "bg_menu" and "bg_ingame" have tunes of their own, any other name a melody
/// made from the name.
std::vector<int16_t> SynthesizeTune(const std::string& track, int sampleRate);

/// The cue names with a designed sound.
std::vector<std::string> DesignedCueNames();

}  // namespace pq
