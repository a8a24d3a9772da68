// The OpenGL ES 3.0 back-end of the Renderer: lit meshes, ground shadows, trails, particles and the UI, drawn
// into the letterboxed design area of the window, or into an off-screen target of the design surface's
// shape that is then copied there (with multisampling, a fixed target size, or when nothing is shown).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/RenderBackend.h"

namespace duv {

class Window;

struct RenderDef {
  // Size of the render target in pixels; 0 × 0 follows the letterboxed design area of the window's drawable.
  int targetWidth = 0;
  int targetHeight = 0;
  // Multisampling: 0 or 1 off; -1 chooses: 4 on a GPU, off on a software rasteriser (Mesa's llvmpipe), where
  // it about doubles the cost of a frame.
  int msaaSamples = -1;
  // Lighting once a pixel (1) or once a vertex (0); -1 chooses: once a pixel on a GPU, once a vertex on a
  // software rasteriser, where lighting every pixel took half of a frame. Pictures of objects are always lit
  // once a pixel.
  int perPixelLighting = -1;
  // Rows of the 3D scene at most in a frame shown live; a taller target gets the scene drawn smaller and
  // stretched, under the screen's UI drawn at the full size. 0 is no limit; -1 chooses: 960 on a software
  // rasteriser, where a 1080 × 1920 scene cost about 2.5 times a 540 × 960 one, no limit on a GPU.
  // Screenshots and pictures of objects always draw the scene at the full size.
  int sceneRows = -1;
  Vec4 barColor{0.02f, 0.02f, 0.03f, 1};  // the bands beside the design surface when no camera draws
  bool present = true;                    // swap the window after each frame
  // Draws the scene and UI under an opaque box over the whole window too (tests compare the two pictures);
  // by default what cannot show is not drawn.
  bool drawHidden = false;
  // UI quads of one kind go through a program made for that kind (the same picture, cheaper); off sends
  // every quad through the general one (tests compare the two).
  bool uiProgramsByShape = true;
  bool waitForGpu = false;  // finish the GPU's work before a frame returns (benchmarks time whole frames)
  // Draws over the finished picture in the window, before the swap (developer panels).
  std::function<void()> beforeSwap;
};

// Needs `window`'s GL context current; the back-end keeps a reference to the window, which must outlive it.
// nullptr (with `error` set) when the GL objects cannot be made.
std::unique_ptr<RenderBackend> MakeGlRenderBackend(Window& window, const RenderDef& def = {},
                                                   std::string* error = nullptr);

}  // namespace duv
