#include "content/sounds/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::synth {

namespace {

constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// One sine period; phases run as 32-bit fractions of a turn, so they wrap for free.
const std::array<float, kTableSize>& SineTable() {
  static const std::array<float, kTableSize> table = [] {
    std::array<float, kTableSize> t{};
    for (int i = 0; i < kTableSize; ++i)
      t[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / kTableSize));
    return t;
  }();
  return table;
}

// A turn is 2^32, so 441 Hz at 22050 samples a second steps 1/50 turn, or 85899345. The frequency
// must be non-negative and below the sample rate for the step to fit.
inline std::uint32_t PhaseStep(float hz) {
  return static_cast<std::uint32_t>(static_cast<double>(hz) / kSampleRate * 4294967296.0);
}

inline float Sine(std::uint32_t phase) {
  // The top 12 bits pick the entry, without interpolation: a quarter turn, 0x40000000, gives entry
  // 1024, the sine's peak.
  return SineTable()[phase >> (32 - kTableBits)];
}

// exp(-rate * t) as a per-sample multiplier.
inline float DecayStep(float ratePerSecond) {
  return std::exp(-ratePerSecond / kSampleRate);
}

}  // namespace

float NoteHz(int midi) {
  // Twelve semitones double the frequency: 57 gives 220 Hz, 69 gives 440 and 81 gives 880.
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

Track::Track(double seconds, bool wrap) : samples_(SizeFor(seconds), 0.0f), wrap_(wrap) {}

std::size_t Track::SizeFor(double seconds) {
  return static_cast<std::size_t>(std::max(1.0, seconds * kSampleRate));
}

void Track::Add(std::int64_t index, float value) {
  const auto n = static_cast<std::int64_t>(samples_.size());
  if (wrap_) {
    // Voices start inside the track and last less than it, so one subtraction wraps them; the division is for
    // anything else.
    if (index >= n) index -= n;
    if (index >= n || index < 0) {
      // The remainder keeps the sign of the index, hence the correction after it: with n = 100,
      // -30 stays -30 and becomes 70.
      index %= n;
      if (index < 0) index += n;
    }
  } else if (index < 0 || index >= n) {
    return;
  }
  samples_[static_cast<std::size_t>(index)] += value;
}

// A xorshift step; a state of zero would stay zero for good. The 24 bits kept are scaled to the
// range from -1 up to, but not including, 1.
float Track::NextNoise() {
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return static_cast<float>(noise_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void Track::Pluck(double at, float hz, float gain, double ring) {
  constexpr int kHarmonics = 4;
  const float amps[kHarmonics] = {1.0f, 0.45f, 0.25f, 0.12f};
  const std::int64_t start = IndexAt(at), count = IndexAt(ring);
  const std::int64_t attack = IndexAt(0.004);
  for (int h = 0; h < kHarmonics; ++h) {
    const std::uint32_t step = PhaseStep(hz * static_cast<float>(h + 1));
    // Higher harmonics die sooner, at 2.5, 4.7, 6.9 and 9.1 a second, so the tone mellows as it
    // rings.
    const float k = DecayStep(2.5f + 2.2f * static_cast<float>(h));
    std::uint32_t phase = 0;
    float env = gain * amps[h];
    for (std::int64_t i = 0; i < count; ++i) {
      // A 4 ms ramp from zero avoids a click at the start.
      float a = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
      Add(start + i, Sine(phase) * env * a);
      phase += step;
      env *= k;
    }
  }
}

void Track::Pad(double at, double length, float hz, float gain) {
  // Capping the swell at 40% of the length keeps rise and fall apart: a 1 s pad rises for 0.4 s,
  // holds for 0.2 s and falls for 0.4 s.
  const std::int64_t start = IndexAt(at), count = IndexAt(length),
                     swell = IndexAt(std::min(0.5, length * 0.4));
  // Two voices 0.3% either side of the note beat slowly against each other, 1.32 times a second at
  // 220 Hz; the third adds the octave.
  const std::uint32_t s1 = PhaseStep(hz * 0.997f), s2 = PhaseStep(hz * 1.003f), s3 = PhaseStep(hz * 2.0f);
  std::uint32_t p1 = 0, p2 = 0x40000000u, p3 = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    float env = std::min({1.0f, static_cast<float>(i) / static_cast<float>(swell),
                          static_cast<float>(count - i) / static_cast<float>(swell)});
    Add(start + i, gain * env * (0.5f * Sine(p1) + 0.5f * Sine(p2) + 0.12f * Sine(p3)));
    p1 += s1;
    p2 += s2;
    p3 += s3;
  }
}

void Track::Bass(double at, double length, float hz, float gain) {
  const std::int64_t start = IndexAt(at), count = IndexAt(length);
  const std::uint32_t step = PhaseStep(hz);
  const float k = DecayStep(5.0f);
  const std::int64_t release = IndexAt(0.01);
  std::uint32_t phase = 0;
  float env = gain;
  for (std::int64_t i = 0; i < count; ++i) {
    // Multiplying the phase overflows by whole turns only, so the harmonics stay exact: half a
    // turn times 3 is 1.5 turns, which reads as 0.5.
    float v = Sine(phase) + 0.5f * Sine(phase * 2) + 0.3f * Sine(phase * 3) + 0.18f * Sine(phase * 4);
    float tail = i > count - release ? static_cast<float>(count - i) / static_cast<float>(release) : 1.0f;
    Add(start + i, v * env * tail);
    phase += step;
    env *= k;
  }
}

void Track::Lead(double at, double length, float hz, float gain) {
  const std::int64_t start = IndexAt(at), count = IndexAt(length), edge = IndexAt(0.006);
  const std::uint32_t step = PhaseStep(hz);
  const float k = DecayStep(3.0f);
  std::uint32_t phase = 0;
  float env = gain;
  for (std::int64_t i = 0; i < count; ++i) {
    // Odd harmonics at roughly 1/n strength approximate a square wave.
    float v = Sine(phase) + 0.33f * Sine(phase * 3) + 0.2f * Sine(phase * 5);
    float shape = std::min({1.0f, static_cast<float>(i) / static_cast<float>(edge),
                            static_cast<float>(count - i) / static_cast<float>(edge)});
    Add(start + i, v * env * shape);
    phase += step;
    env *= k;
  }
}

void Track::Kick(double at, float gain) {
  const std::int64_t start = IndexAt(at), count = IndexAt(0.22);
  const float k = DecayStep(16.0f);
  double phase = 0;
  float env = gain;
  for (std::int64_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // The pitch drops from 138 Hz towards 48, passing about 70 Hz after 0.05 s. As it changes with
    // each sample, the phase is accumulated rather than computed from the time.
    double hz = 48.0 + 90.0 * std::exp(-t * 28.0);
    phase += hz / kSampleRate;
    Add(start + i, env * Sine(static_cast<std::uint32_t>(phase * 4294967296.0)));
    env *= k;
  }
}

void Track::Snare(double at, float gain) {
  // The noise outlasts the 185 Hz body below, which starts quieter and decays faster.
  Noise(at, 0.16, gain * 0.7f, 22.0f);
  const std::int64_t start = IndexAt(at), count = IndexAt(0.1);
  const std::uint32_t step = PhaseStep(185.0f);
  const float k = DecayStep(30.0f);
  std::uint32_t phase = 0;
  float env = gain * 0.5f;
  for (std::int64_t i = 0; i < count; ++i) {
    Add(start + i, env * Sine(phase));
    phase += step;
    env *= k;
  }
}

void Track::Hat(double at, float gain, double length) {
  const std::int64_t start = IndexAt(at), count = IndexAt(length);
  // Tying the decay to the length brings a hat of any positive length down to exp(-4), about 2%,
  // at its end.
  const float k = DecayStep(static_cast<float>(4.0 / length));
  float env = gain, last = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    // The difference of successive noise samples keeps only the hiss.
    float n = NextNoise();
    // Two noise samples can differ by almost 2, so halving brings the hiss back within the gain.
    Add(start + i, env * (n - last) * 0.5f);
    last = n;
    env *= k;
  }
}

void Track::Partials(double at, float hz, const std::vector<float>& ratios, const std::vector<float>& gains,
                     const std::vector<float>& decays, double length) {
  const std::int64_t start = IndexAt(at), count = IndexAt(length);
  // The shortest list decides how many partials sound; extra entries in the others are ignored.
  const std::size_t n = std::min({ratios.size(), gains.size(), decays.size()});
  for (std::size_t p = 0; p < n; ++p) {
    const std::uint32_t step = PhaseStep(hz * ratios[p]);
    const float k = DecayStep(decays[p]);
    // Each partial starts 47/256 of a turn after the one before, so they don't all rise from zero
    // together.
    std::uint32_t phase = static_cast<std::uint32_t>(p) * 0x2F000000u;
    float env = gains[p];
    for (std::int64_t i = 0; i < count; ++i) {
      Add(start + i, env * Sine(phase));
      phase += step;
      env *= k;
    }
  }
}

void Track::Noise(double at, double length, float gain, float decayPerSecond) {
  const std::int64_t start = IndexAt(at), count = IndexAt(length);
  const float k = DecayStep(decayPerSecond);
  float env = gain;
  for (std::int64_t i = 0; i < count; ++i) {
    Add(start + i, env * NextNoise());
    env *= k;
  }
}

void Track::Echo(double delaySeconds, float feedback, float mix) {
  const std::size_t n = samples_.size(), d = static_cast<std::size_t>(delaySeconds * kSampleRate);
  if (d == 0 || d >= n) return;
  std::vector<float> wet(n, 0.0f);
  // Round the loop twice so that the echo's tail at the end also carries over the seam into the start.
  const int passes = wrap_ ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass)
    for (std::size_t i = 0; i < n; ++i) {
      // An index of n marks "no source yet", which reads as silence in the first delay of a
      // one-shot track.
      std::size_t from = i >= d ? i - d : (wrap_ ? i + n - d : n);
      // Feeding back the wet signal makes the repeats: with feedback 0.3 and mix 0.35, a sound
      // returns at 0.35, then 0.105. Feedback must stay below 1 for them to die away.
      float delayed = from < n ? samples_[from] + wet[from] * feedback : 0.0f;
      wet[i] = delayed;
    }
  for (std::size_t i = 0; i < n; ++i) samples_[i] += wet[i] * mix;
}

void Track::Normalize(float peak) {
  float m = 0;
  for (float s : samples_) m = std::max(m, std::fabs(s));
  // A silent track stays as it is, since there is no peak to divide by.
  if (m <= 0) return;
  const float g = peak / m;
  for (float& s : samples_) s *= g;
}

void Track::FadeOut(double seconds) {
  const std::size_t n = samples_.size(), f = std::min(n, static_cast<std::size_t>(seconds * kSampleRate));
  // Runs backwards from the last sample, which becomes exactly 0: with f = 4 the final gains are
  // 0.75, 0.5, 0.25 and 0.
  for (std::size_t i = 0; i < f; ++i) samples_[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(f);
}

}  // namespace content::synth
