// What a rendering back-end does for the Renderer: draw a frame of the scene, read it back, draw one object
// into an image. The GL ES 3 back-end draws; the null one (headless) does nothing.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Image.h"

namespace duv {

class Engine;
class GameObject;

// Light for every lit mesh. Colours are sRGB-valued; intensities multiply them.
struct SceneLighting {
  Vec3 sunDirection = Normalize({0.35f, -1.0f, 0.55f});  // the way the light travels, world
  Vec3 sunColor{1.0f, 0.96f, 0.9f};
  float sunIntensity = 1.05f;
  Vec3 skyColor{0.62f, 0.68f, 0.8f};      // ambient from above
  Vec3 groundColor{0.32f, 0.28f, 0.26f};  // ambient from below
  float ambientIntensity = 0.55f;
  Vec3 rimColor{0.75f, 0.85f, 1.0f};
  float rimStrength = 0.3f;
  float specular = 0.35f;
  // Distance fog towards the camera's clear colour, world units from the camera: far ground melts into the
  // sky instead of ending at a hard line. fogEnd <= fogStart turns it off.
  float fogStart = 25.0f;
  float fogEnd = 80.0f;
};

// How RenderObjectToImage looks at the object.
struct ImageCamera {
  float fieldOfView = 25.0f;  // vertical, degrees
  // With `fit`, the camera looks at the centre of the object's bounds from the direction given by these
  // angles (degrees: pitch down, then yaw about Y; 0, 0 looks along +Z) at the distance that fits the bounds.
  bool fit = true;
  float pitch = 15.0f;
  float yaw = 0.0f;
  float margin = 1.1f;  // the bounds' box fills 1/margin of the picture's width or height
  // Without `fit`: the camera's world placement.
  Vec3 position{0, 0, -5};
  Vec3 eulerAngles{0, 0, 0};
  Vec4 clearColor{0, 0, 0, 0};  // transparent by default, so the picture sits on any UI background
};

struct RenderStats {
  long long frames = 0;
  long long repeatedFrames = 0;  // of those, frames that showed what the one before showed: not drawn
  int drawCalls = 0;             // last frame
  std::size_t triangles = 0;     // last frame, meshes only
  int targetWidth = 0, targetHeight = 0;
  int msaaSamples = 0;                  // of the frame's target; 0 without multisampling
  int sceneWidth = 0, sceneHeight = 0;  // the 3D scene's pixels in the last frame (smaller when scaled)
  int glyphAtlasSize = 0;               // side of the glyph texture, pixels (it grows as text needs)
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // True for the back-end that draws nothing.
  virtual bool isNull() const { return false; }
  // Draws the engine's scene (and UI) as it stands and shows it.
  virtual void RenderFrame(Engine& engine, const ImageRegistry& images, const SceneLighting& light) = 0;
  // The last frame drawn, at the target's size; false when no frame was drawn yet. A back-end that drew
  // that frame straight into the window draws the scene, as it stands, again off screen to read it.
  virtual bool ReadFrame(Engine& engine, const ImageRegistry& images, const SceneLighting& light,
                         Image& out) = 0;
  // The object and its descendants alone, `width` × `height` pixels; an empty image when nothing can be
  // drawn.
  virtual Image RenderObject(const GameObject& object, int width, int height, const ImageCamera& camera,
                             const SceneLighting& light) = 0;
  virtual RenderStats stats() const { return {}; }
  // The pictures asked for are made: what is kept only for making them may go (the next one makes it again).
  virtual void PicturesDone() {}
};

}  // namespace duv
