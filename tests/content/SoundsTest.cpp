// The synthesised clips: registered under the game's paths, of the lengths the game expects, not silent,
// within range, and the music loops without a jump at the seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ContentFixture.h"
#include "platform/audio/AudioClip.h"

namespace content::testing {
namespace {

struct ClipCase {
  const char* path;
  double minSeconds, maxSeconds;
  bool loops;
};

constexpr ClipCase kClips[] = {
    {"Audio/bgm_home", 8.0, 40.0, true},
    {"Audio/bgm_battle", 8.0, 40.0, true},
    {"Audio/battle", 0.15, 0.6, false},
    {"Audio/button", 0.03, 0.15, false},
};

TEST_F(ContentTest, ClipsHaveTheirLengthsAndAreHeard) {
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.path);
    auto clip = engine->assets().Load<duv::AudioClip>(c.path);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    // The music of a run without sound is made only when something plays it, as long as registered.
    const double registered = clip->length();
    if (c.loops) {
      EXPECT_TRUE(clip->samples.empty()) << "made in a run without sound";
    }
    clip->MakeSamples();
    EXPECT_EQ(clip->length(), registered);
    ASSERT_FALSE(clip->samples.empty());
    double sum = 0;
    float peak = 0, meanStep = 0;
    for (std::size_t i = 0; i < clip->samples.size(); ++i) {
      float s = clip->samples[i];
      sum += static_cast<double>(s) * s;
      peak = std::max(peak, std::fabs(s));
      if (i > 0) meanStep += std::fabs(s - clip->samples[i - 1]);
    }
    meanStep /= static_cast<float>(clip->samples.size());
    double rms = std::sqrt(sum / static_cast<double>(clip->samples.size()));
    EXPECT_GT(rms, 0.02) << "audible";
    EXPECT_LE(peak, 1.0f) << "no clipping";
    if (c.loops) {
      // Wrapped round, the last sample runs into the first about as smoothly as sample follows sample; a
      // note cut off at the end would jump.
      float seam = std::fabs(clip->samples.front() - clip->samples.back());
      EXPECT_LT(seam, 8 * meanStep);
    } else {
      EXPECT_LT(std::fabs(clip->samples.back()), 0.01f) << "a one-shot ends without a click";
    }
  }
}

}  // namespace
}  // namespace content::testing
