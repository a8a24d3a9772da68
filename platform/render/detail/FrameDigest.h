// What a frame shows, folded into one number: a frame whose digest is the last one's shows nothing new, and
// the back-end neither draws nor swaps it (the window keeps showing the last picture).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/render/RenderBackend.h"
#include "platform/render/detail/SceneGather.h"
#include "platform/render/detail/UiBatch.h"

namespace duv::detail {

struct View;

// Everything a frame is drawn from besides the scene's lists and the UI's quads.
struct FrameInputs {
  const View* view = nullptr;  // nullptr: no camera
  const SceneLighting* light = nullptr;
  int width = 0, height = 0;  // the frame's surface, pixels
  std::uint64_t images = 0;   // the image registry's changes so far
};

// Empty when the frame holds something whose look changes by itself from frame to frame or that the digest
// does not see into: trails, particles, panels in the world, objects the UI hosts, debug lines.
std::optional<std::uint64_t> DigestFrame(const SceneItems& items, const UiBatch& ui, const FrameInputs& in);

}  // namespace duv::detail
