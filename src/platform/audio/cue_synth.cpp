/*
 * Builds sounds by arithmetic alone, as mono 16-bit samples. A cue name is looked up as a recipe
 * of gliding tones, or hashed into one when it has none, and then rendered; a track name becomes a
 * list of melody and bass notes that are mixed in the same way. Both paths add their notes into a
 * buffer of doubles and clamp and convert only at the end, so overlapping notes sum without
 * integer overflow. Nothing is kept between calls and all the randomness is seeded from the name,
 * which is why a name always sounds the same.
 */
#include "platform/audio/cue_synth.h"

#include <algorithm>
#include <cmath>

namespace pq {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// The order and number of the values matter: Derived casts a hash modulo 4 straight to this type.
enum class Wave { Sine, Square, Triangle, Saw };

/// One tone of a sound: a pitch glide from `hz0` to `hz1` with a quick attack and a decay.
struct Tone {
  double start = 0.0;   ///< seconds from the start of the sound
  double length = 0.1;  ///< seconds
  double hz0 = 440.0;
  double hz1 = 440.0;
  double gain = 0.5;
  double noise = 0.0;  ///< share of noise mixed into the tone (hits, thumps)
};

struct Recipe {
  Wave wave = Wave::Sine;
  std::vector<Tone> tones;
};

// 32-bit FNV-1a, relying on unsigned wraparound. Unlike std::hash its result is fixed by the
// algorithm, so derived sounds are the same with every standard library. Reading the bytes as
// unsigned char keeps non-ASCII names from being sign-extended.
uint32_t Fnv1a(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// The phase counts cycles, not radians, and only its fraction matters. The triangle runs from -1
// at p = 0 through 0 at 0.25 to 1 at 0.5 and back; square and saw peak lower, at 0.6 and 0.7.
double Oscillator(Wave wave, double phase) {
  double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * p);
    case Wave::Square:
      return p < 0.5 ? 0.6 : -0.6;
    case Wave::Triangle:
      return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    case Wave::Saw:
      return 0.7 * (2.0 * p - 1.0);
  }
  return 0.0;
}

/// A chain of `count` tones of equal length starting `spacing` apart.
std::vector<Tone> Run(int count, double spacing, double length, std::vector<double> hz, double gain,
                      double noise = 0.0, double glide = 1.0) {
  std::vector<Tone> tones;
  for (int i = 0; i < count; ++i) {
    // The pitches repeat when there are more tones than entries: "spin sound" asks for 14 tones
    // from two pitches and alternates 1400 and 1250 Hz. The list must not be empty, or the modulo
    // divides by zero.
    double f = hz[static_cast<size_t>(i) % hz.size()];
    tones.push_back({i * spacing, length, f, f * glide, gain, noise});
  }
  return tones;
}

// Names match exactly, including spaces and case. The inner braces fill Tone in field order
// (start, length, hz0, hz1, gain, noise), so reordering its fields would change every sound. An
// unknown name returns a recipe without tones, which SynthesizeCue takes as the sign to derive
// one.
Recipe Designed(const std::string& name) {
  using W = Wave;
  if (name == "ui_click") return {W::Square, {{0, 0.04, 1800, 1200, 0.35}}};
  if (name == "level_pass")
    return {W::Triangle, Run(5, 0.11, 0.22, {523.25, 659.25, 783.99, 1046.5, 1318.5}, 0.5)};
  if (name == "level_fail")
    return {W::Saw, Run(4, 0.18, 0.26, {392.0, 369.99, 349.23, 329.63}, 0.45, 0.0, 0.97)};
  if (name == "popup") return {W::Sine, {{0, 0.16, 420, 940, 0.5}}};
  if (name == "hit enemy")
    return {W::Square, {{0, 0.24, 220, 70, 0.45, 0.35}, {0.02, 0.1, 520, 300, 0.2}}};
  if (name == "player_hit4") return {W::Saw, {{0, 0.13, 900, 300, 0.4, 0.6}}};
  if (name == "hit stone") return {W::Square, {{0, 0.18, 130, 90, 0.35, 0.7}}};
  if (name == "hit_wood9")
    return {W::Triangle, {{0, 0.1, 320, 210, 0.55, 0.3}, {0.04, 0.07, 240, 180, 0.3, 0.3}}};
  if (name == "coin_drop3")
    return {W::Sine, {{0, 0.08, 987.77, 987.77, 0.45}, {0.07, 0.2, 1318.5, 1318.5, 0.45}}};
  if (name == "coin_apply") return {W::Sine, Run(3, 0.07, 0.16, {1318.5, 1567.98, 2093.0}, 0.4)};
  if (name == "freeze")
    return {W::Triangle, Run(6, 0.05, 0.2, {1200, 1800, 1500, 2100, 1700, 2400}, 0.25, 0.0, 1.1)};
  if (name == "draw_key") return {W::Square, {{0, 0.08, 660, 990, 0.3}}};
  if (name == "ice_bomb")
    return {W::Sine, {{0, 0.5, 110, 45, 0.6, 0.5}, {0, 0.12, 1500, 700, 0.2, 0.4}}};
  if (name == "spin sound") return {W::Square, Run(14, 0.1, 0.03, {1400, 1250}, 0.25)};
  if (name == "get reward")
    return {W::Triangle, Run(4, 0.09, 0.2, {783.99, 987.77, 1174.66, 1567.98}, 0.45)};
  if (name == "hit hammer")
    return {W::Square, {{0, 0.2, 160, 80, 0.5, 0.5}, {0, 0.05, 1200, 900, 0.25}}};
  if (name == "double build")
    return {W::Square, {{0, 0.1, 220, 170, 0.4, 0.3}, {0.15, 0.12, 330, 250, 0.4, 0.3}}};
  if (name == "roll dice") return {W::Saw, Run(8, 0.07, 0.03, {700, 520, 610, 480}, 0.3, 0.8)};
  if (name == "step jump") return {W::Sine, {{0, 0.12, 300, 620, 0.45}}};
  if (name == "receive reward dice")
    return {W::Triangle, Run(3, 0.1, 0.22, {659.25, 880.0, 1318.5}, 0.45)};
  return {};
}

/// A plain blip made from the name, for cues without a designed sound.
Recipe Derived(const std::string& name) {
  // Separate bit ranges of one hash choose each property, so names that share a waveform can still
  // differ in pitch, length, glide and tone count. The ranges are 300 to 1199 Hz, 0.08 to 0.32
  // seconds and one to three tones.
  uint32_t h = Fnv1a(name);
  Recipe r;
  r.wave = static_cast<Wave>(h % 4);
  double hz = 300.0 + (h >> 2) % 900;
  double length = 0.08 + ((h >> 12) % 25) / 100.0;
  double glide = ((h >> 18) & 1) ? 1.5 : 0.6;
  int count = 1 + static_cast<int>((h >> 20) % 3);
  // Each tone starts at 80% of the one before, so they overlap slightly, and sits a quarter of the
  // base pitch higher: 400 Hz gives 400, 500 and 600.
  for (int i = 0; i < count; ++i)
    r.tones.push_back(
        {i * length * 0.8, length, hz * (1 + 0.25 * i), hz * glide * (1 + 0.25 * i), 0.4, 0.0});
  return r;
}

std::vector<int16_t> Render(const Recipe& recipe, int sampleRate, uint32_t noiseSeed) {
  double end = 0.0;
  for (const Tone& t : recipe.tones) end = std::max(end, t.start + t.length);
  // The extra sample keeps the buffer from being empty even for a recipe without tones.
  const size_t count = static_cast<size_t>(std::ceil(end * sampleRate)) + 1;
  std::vector<double> mix(count, 0.0);
  // The noise state runs on from tone to tone, so two noisy tones in one sound do not repeat the
  // same hiss.
  uint32_t noise = noiseSeed | 1u;
  for (const Tone& t : recipe.tones) {
    const size_t first = static_cast<size_t>(t.start * sampleRate);
    const size_t n = static_cast<size_t>(t.length * sampleRate);
    double phase = 0.0;
    for (size_t i = 0; i < n && first + i < count; ++i) {
      const double u = static_cast<double>(i) / static_cast<double>(n);
      const double hz = t.hz0 + (t.hz1 - t.hz0) * u;
      // The phase is accumulated because the pitch moves during the tone. Computing it as i * hz /
      // sampleRate would make the glide overshoot its end pitch.
      phase += hz / sampleRate;
      // A 4 ms ramp from silence avoids a click at the start. The squared decay below is down to a
      // quarter halfway through and reaches almost zero at the end.
      const double attack = std::min(1.0, i / (0.004 * sampleRate));
      const double envelope = attack * (1.0 - u) * (1.0 - u);
      noise = noise * 1664525u + 1013904223u;
      // The top 24 bits are scaled to -1 up to just under 1. The low bits of such a generator
      // repeat after short periods, so they are dropped.
      const double white = static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
      const double sample = (1.0 - t.noise) * Oscillator(recipe.wave, phase) + t.noise * white;
      mix[first + i] += t.gain * envelope * sample;
    }
  }
  // Clamping comes before the cast, and the scale of 32000 stays within the 16-bit range, so loud
  // overlaps flatten instead of wrapping around.
  std::vector<int16_t> out(count);
  for (size_t i = 0; i < count; ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32000.0));
  return out;
}

/// A note of a tune: semitones above the tune's root, on beat `beat`, lasting `beats`.
struct TuneNote {
  int semitone;
  double beat;
  double beats;
};

struct Tune {
  double root = 261.63;  ///< Hz of semitone 0
  double beatSeconds = 0.5;
  // Also fixes the loop length: 16 beats of 0.5 seconds make 8 seconds. Anything a note would play
  // past this is cut.
  double lengthBeats = 16;
  std::vector<TuneNote> melody;
  std::vector<TuneNote> bass;  ///< an octave below the root
};

Tune TuneFor(const std::string& track) {
  Tune tune;
  if (track == "bg_menu") {
    // A bright, unhurried major tune for the home screen.
    tune.root = 261.63;
    tune.beatSeconds = 0.5;
    const int line[] = {0, 4, 7, 4, 5, 9, 12, 9, 7, 11, 14, 11, 12, 7, 4, 0};
    for (int i = 0; i < 16; ++i) tune.melody.push_back({line[i], double(i), 0.9});
    const int roots[] = {0, 5, 7, 0};
    for (int i = 0; i < 4; ++i) tune.bass.push_back({roots[i], i * 4.0, 3.8});
  } else if (track == "bg_ingame") {
    // A busier minor tune for the levels, in eighth notes.
    tune.root = 220.0;
    tune.beatSeconds = 0.21;
    // A beat here is one eighth note, so the loop lasts 32 * 0.21 = 6.72 seconds.
    tune.lengthBeats = 32;
    const int line[] = {0, 3, 7, 3,  10, 7, 3, 7, 5, 8, 12, 8, 7, 3, 2, 3,
                        0, 3, 7, 12, 10, 7, 8, 7, 5, 3, 2,  3, 7, 5, 3, 2};
    for (int i = 0; i < 32; ++i) tune.melody.push_back({line[i], double(i), 0.8});
    const int roots[] = {0, 8, 5, 7};
    for (int i = 0; i < 4; ++i) tune.bass.push_back({roots[i], i * 8.0, 7.6});
  } else {
    // A major pentatonic scale carried on past the octave, so notes picked in any order still fit
    // together and over the constant root in the bass.
    const int scale[] = {0, 2, 4, 7, 9, 12, 14};
    uint32_t h = Fnv1a(track);
    for (int i = 0; i < 16; ++i) {
      h = h * 1664525u + 1013904223u;
      tune.melody.push_back({scale[(h >> 16) % 7], double(i), 0.85});
    }
    for (int i = 0; i < 4; ++i) tune.bass.push_back({0, i * 4.0, 3.8});
  }
  return tune;
}

}  // namespace

std::vector<int16_t> SynthesizeCue(const std::string& name, int sampleRate) {
  Recipe recipe = Designed(name);
  if (recipe.tones.empty()) recipe = Derived(name);
  // The rate is raised to at least 8000, which also keeps Render from dividing by zero. Seeding
  // the noise from the name makes hits repeat exactly.
  return Render(recipe, std::max(sampleRate, 8000), Fnv1a(name));
}

std::vector<int16_t> SynthesizeTune(const std::string& track, int sampleRate) {
  sampleRate = std::max(sampleRate, 8000);
  const Tune tune = TuneFor(track);
  const size_t count =
      static_cast<size_t>(tune.lengthBeats * tune.beatSeconds * static_cast<double>(sampleRate));
  std::vector<double> mix(count, 0.0);
  // Adds one note to the mix. Twelve semitones double the pitch, so 9 above 261.63 Hz is about
  // 440. The pitch is constant, so the phase can come straight from the sample index. Each note
  // fades to zero, and the last ones end before the final beat does, which lets the loop restart
  // without a click.
  auto play = [&](const TuneNote& note, double octave, Wave wave, double gain) {
    const double hz = tune.root * octave * std::pow(2.0, note.semitone / 12.0);
    const size_t first = static_cast<size_t>(note.beat * tune.beatSeconds * sampleRate);
    const size_t n = static_cast<size_t>(note.beats * tune.beatSeconds * sampleRate);
    for (size_t i = 0; i < n && first + i < count; ++i) {
      const double u = static_cast<double>(i) / static_cast<double>(n);
      const double attack = std::min(1.0, i / (0.01 * sampleRate));
      mix[first + i] += gain * attack * (1.0 - u) * Oscillator(wave, hz * i / sampleRate);
    }
  };
  // Notes within a part do not overlap, so the sum stays within 0.3 + 0.12 * 0.6 = 0.372, well
  // below the clamp.
  for (const TuneNote& note : tune.melody) play(note, 1.0, Wave::Triangle, 0.3);
  for (const TuneNote& note : tune.bass) play(note, 0.5, Wave::Square, 0.12);
  std::vector<int16_t> out(count);
  for (size_t i = 0; i < count; ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32000.0));
  return out;
}

// Keep in step with Designed: MixerAudioBackend prepares these names at start-up, and a name
// missing here is only made when first played.
std::vector<std::string> DesignedCueNames() {
  return {"ui_click",    "level_pass",   "level_fail", "popup",      "hit enemy",
          "player_hit4", "hit stone",    "hit_wood9",  "coin_drop3", "coin_apply",
          "freeze",      "draw_key",     "ice_bomb",   "spin sound", "get reward",
          "hit hammer",  "double build", "roll dice",  "step jump",  "receive reward dice"};
}

}  // namespace pq
