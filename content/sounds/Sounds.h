// The game's sounds, synthesised at start-up and registered as clips: the two music loops, the collision
// clash and the button click.
#pragma once

#include <memory>

namespace duv {
class Engine;
struct AudioClip;
}  // namespace duv

namespace content {

// Every sound is made mono at this rate; the mixer runs at it, so no clip needs a converted copy.
inline constexpr int kSoundSampleRate = 22050;
inline constexpr int kSoundChannels = 1;

inline constexpr const char* kHomeMusicClip = "Audio/bgm_home";
inline constexpr const char* kBattleMusicClip = "Audio/bgm_battle";
inline constexpr const char* kClashClip = "Audio/battle";
inline constexpr const char* kButtonClip = "Audio/button";

// A gentle pentatonic tune of plucked strings over a soft pad: eight bars at 90 beats a minute, seamless
// loop.
std::shared_ptr<duv::AudioClip> MakeHomeMusic();
// Drums, a driving bass and a square lead: eight bars at 140 beats a minute, seamless loop.
std::shared_ptr<duv::AudioClip> MakeBattleMusic();
// The same two as clips made on demand (duv::AudioClip::Deferred), at once on a worker thread with `now`:
// their seconds of synthesis are neither in the way of the first frame nor spent in a run without sound.
std::shared_ptr<duv::AudioClip> DeferHomeMusic(bool now);
std::shared_ptr<duv::AudioClip> DeferBattleMusic(bool now);
// Two metal tops striking: a bright inharmonic ring over a noise crack, under half a second.
std::shared_ptr<duv::AudioClip> MakeClash();
// A soft wooden click, about 70 ms.
std::shared_ptr<duv::AudioClip> MakeButtonClick();

// Registers all four under the paths above; the music is made only where it can be heard.
void RegisterSounds(duv::Engine& engine);

}  // namespace content
