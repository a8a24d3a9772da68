// A tiny synthesiser for the game's sounds: a sine table, a few instrument voices and a loop buffer whose
// notes wrap round its end, so that music made in it loops without a seam.
#pragma once

#include <cstdint>
#include <vector>

#include "content/sounds/Sounds.h"

namespace content::synth {

constexpr int kSampleRate = kSoundSampleRate;

// Equal-tempered pitch of a MIDI note number (69 is A4, 440 Hz).
float NoteHz(int midi);

// Mono samples; with `wrap`, anything written past the end comes in again at the start.
class Track {
 public:
  Track(double seconds, bool wrap);
  // The samples a track of `seconds` holds.
  static std::size_t SizeFor(double seconds);
  std::size_t size() const { return samples_.size(); }
  std::vector<float>& samples() { return samples_; }
  // Adds `value` at sample `index` (wrapped, or dropped past the end).
  void Add(std::int64_t index, float value);
  std::int64_t IndexAt(double seconds) const { return static_cast<std::int64_t>(seconds * kSampleRate); }

  // ---- Voices; `at` and lengths in seconds, `gain` linear ----
  // A plucked string: a few harmonics, each dying faster than the one below.
  void Pluck(double at, float hz, float gain, double ring = 1.4);
  // A soft sustained chord tone with a slow swell and release; two detuned sines.
  void Pad(double at, double length, float hz, float gain);
  // A round bass note: a saw's first harmonics with a short decay.
  void Bass(double at, double length, float hz, float gain);
  // A bright square-ish lead note.
  void Lead(double at, double length, float hz, float gain);
  void Kick(double at, float gain);
  void Snare(double at, float gain);
  void Hat(double at, float gain, double length = 0.04);
  // Partials at `hz` times each ratio, dying at their own rates: bells, clashes.
  void Partials(double at, float hz, const std::vector<float>& ratios, const std::vector<float>& gains,
                const std::vector<float>& decays, double length);
  void Noise(double at, double length, float gain, float decayPerSecond);

  // A feedback echo, applied round the loop as well when the track wraps.
  void Echo(double delaySeconds, float feedback, float mix);
  // Scales so that the loudest sample is `peak`; a silent track stays silent.
  void Normalize(float peak);
  // Fades the last `seconds` out, so a one-shot ends without a click.
  void FadeOut(double seconds);

 private:
  std::vector<float> samples_;
  bool wrap_;
  std::uint32_t noise_ = 0x9E3779B9u;
  float NextNoise();
};

}  // namespace content::synth
