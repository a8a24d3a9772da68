// Haptics: calls are counted by every back-end; without a device the recording one is chosen.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"

namespace duv {
namespace {

TEST(HapticsTest, RecordingBackendCountsPreparesAndVibrations) {
  RecordingHaptics h;
  EXPECT_FALSE(h.hasDevice());
  h.Prepare();
  h.Vibrate();
  h.Vibrate();
  h.Vibrate();
  EXPECT_EQ(h.prepareCount(), 1);
  EXPECT_EQ(h.vibrateCount(), 3);
  h.ResetCounts();
  EXPECT_EQ(h.vibrateCount(), 0);
}

TEST(HapticsTest, TheEngineServesWhicheverBackendWasChosen) {
  Engine engine;
  engine.log().SetStderr(false);
  engine.log().SetCapture(true);
  Haptics& h = engine.AddService<Haptics>(MakeHaptics(engine.log()));
  EXPECT_EQ(engine.Find<Haptics>(), &h);
  // CI machines have no rumble device; a developer's machine with a gamepad may.
  if (!h.hasDevice()) {
    EXPECT_EQ(h.name(), "recording");
  }
  engine.Get<Haptics>().Prepare();
  engine.Get<Haptics>().Vibrate();
  EXPECT_EQ(h.prepareCount(), 1);
  EXPECT_EQ(h.vibrateCount(), 1);
  EXPECT_EQ(engine.log().Captured().size(), 1u) << "one line says which back-end serves";
}

}  // namespace
}  // namespace duv
