#include <vector>

#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"
#include "platform/audio/AudioClip.h"

namespace content {

namespace {

struct Note {
  int midi;  // 0 is a rest
  double beats;
};

// Plays a bar-by-bar line of notes, one instrument call per note.
template <class Play>
void PlayLine(const std::vector<std::vector<Note>>& bars, double beat, Play play) {
  double t = 0;
  for (const auto& bar : bars)
    for (const Note& n : bar) {
      if (n.midi > 0) play(t, n.beats * beat, synth::NoteHz(n.midi));
      t += n.beats * beat;
    }
}

std::shared_ptr<duv::AudioClip> ToClip(const char* name, synth::Track& track) {
  return duv::AudioClip::FromFloat(name, std::move(track.samples()), synth::kSampleRate);
}

// Eight bars of four beats each.
constexpr double kHomeBeat = 60.0 / 90.0, kBattleBeat = 60.0 / 140.0;
constexpr double kHomeSeconds = 8 * 4 * kHomeBeat, kBattleSeconds = 8 * 4 * kBattleBeat;

}  // namespace

std::shared_ptr<duv::AudioClip> MakeHomeMusic() {
  constexpr double kBeat = kHomeBeat;
  constexpr int kBars = 8;
  synth::Track track(kHomeSeconds, true);
  // D major pentatonic; the last bar leans on the dominant and resolves on the loop's first beat.
  const std::vector<std::vector<Note>> melody = {
      {{69, 1.5}, {66, 0.5}, {69, 1}, {74, 1}}, {{71, 2}, {69, 1}, {66, 1}},
      {{64, 1.5}, {66, 0.5}, {69, 1}, {71, 1}}, {{69, 3}, {0, 1}},
      {{74, 1.5}, {71, 0.5}, {69, 1}, {66, 1}}, {{64, 1}, {66, 1}, {69, 1}, {71, 1}},
      {{69, 1.5}, {66, 0.5}, {64, 1}, {62, 1}}, {{64, 2}, {0, 2}},
  };
  PlayLine(melody, kBeat, [&](double at, double, float hz) { track.Pluck(at, hz, 0.32f, 1.6); });
  // One chord a bar: D, Bm, G, A, D, Bm, G, A.
  const int chords[kBars][3] = {{62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64},
                                {62, 66, 69}, {59, 62, 66}, {55, 59, 64}, {57, 61, 64}};
  for (int bar = 0; bar < kBars; ++bar) {
    const double at = bar * 4 * kBeat;
    for (int tone : chords[bar]) track.Pad(at, 4 * kBeat + 0.3, synth::NoteHz(tone - 12), 0.07f);
    // A low pluck on beats one and three, and a light high one on the off-beat of two and four.
    track.Pluck(at, synth::NoteHz(chords[bar][0] - 24), 0.22f, 1.2);
    track.Pluck(at + 2 * kBeat, synth::NoteHz(chords[bar][0] - 17), 0.16f, 1.0);
    track.Pluck(at + 1.5 * kBeat, synth::NoteHz(chords[bar][2] + 12), 0.05f, 0.5);
    track.Pluck(at + 3.5 * kBeat, synth::NoteHz(chords[bar][1] + 12), 0.05f, 0.5);
  }
  track.Echo(kBeat * 0.75, 0.3f, 0.35f);
  track.Normalize(0.5f);
  return ToClip(kHomeMusicClip, track);
}

std::shared_ptr<duv::AudioClip> MakeBattleMusic() {
  constexpr double kBeat = kBattleBeat;
  constexpr int kBars = 8;
  synth::Track track(kBattleSeconds, true);
  // A minor: Am, F, C, G, Am, F, G, E.
  const int roots[kBars] = {45, 41, 48, 43, 45, 41, 43, 40};
  const int triads[kBars][3] = {{69, 72, 76}, {65, 69, 72}, {67, 72, 76}, {67, 71, 74},
                                {69, 72, 76}, {65, 69, 72}, {67, 71, 74}, {68, 71, 76}};
  for (int bar = 0; bar < kBars; ++bar) {
    const double at = bar * 4 * kBeat;
    for (int b = 0; b < 4; ++b) track.Kick(at + b * kBeat, 0.9f);
    if (bar % 2 == 1) track.Kick(at + 3.5 * kBeat, 0.6f);
    track.Snare(at + kBeat, 0.55f);
    track.Snare(at + 3 * kBeat, 0.55f);
    for (int e = 0; e < 8; ++e) track.Hat(at + e * kBeat * 0.5, e % 2 ? 0.22f : 0.12f);
    // Bass: root, root, octave, root, root, fifth, octave, root in eighths.
    const int pattern[8] = {0, 0, 12, 0, 0, 7, 12, 0};
    for (int e = 0; e < 8; ++e)
      track.Bass(at + e * kBeat * 0.5, kBeat * 0.45, synth::NoteHz(roots[bar] + pattern[e]), 0.3f);
    if (bar >= 4) {
      // The second half drives on sixteenth arpeggios.
      for (int s = 0; s < 16; ++s) {
        int tone = triads[bar][s % 3] + (s % 6 >= 3 ? 12 : 0);
        track.Lead(at + s * kBeat * 0.25, kBeat * 0.22, synth::NoteHz(tone), 0.07f);
      }
    }
  }
  const std::vector<std::vector<Note>> riff = {
      {{76, .5}, {76, .5}, {79, .5}, {76, .5}, {74, .5}, {72, .5}, {74, 1}},
      {{72, .5}, {72, .5}, {74, .5}, {72, .5}, {69, 1}, {0, 1}},
      {{76, .5}, {76, .5}, {79, .5}, {81, .5}, {79, .5}, {76, .5}, {74, 1}},
      {{74, .5}, {76, .5}, {74, .5}, {71, .5}, {67, 1}, {0, 1}},
  };
  PlayLine(riff, kBeat, [&](double at, double len, float hz) { track.Lead(at, len * 0.9, hz, 0.13f); });
  track.Echo(kBeat * 0.5, 0.25f, 0.2f);
  track.Normalize(0.55f);
  return ToClip(kBattleMusicClip, track);
}

std::shared_ptr<duv::AudioClip> DeferHomeMusic(bool now) {
  return duv::AudioClip::Deferred(
      kHomeMusicClip, synth::kSampleRate, kSoundChannels, synth::Track::SizeFor(kHomeSeconds),
      [] { return std::move(MakeHomeMusic()->samples); }, now);
}

std::shared_ptr<duv::AudioClip> DeferBattleMusic(bool now) {
  return duv::AudioClip::Deferred(
      kBattleMusicClip, synth::kSampleRate, kSoundChannels, synth::Track::SizeFor(kBattleSeconds),
      [] { return std::move(MakeBattleMusic()->samples); }, now);
}

}  // namespace content
