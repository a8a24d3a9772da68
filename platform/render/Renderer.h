// The renderer service: draws the scene and the UI at the end of each frame through a back-end, keeps the
// image registry the UI's loaders read, writes screenshots and renders objects into images.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/System.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"

namespace duv {

class Engine;
class GameObject;

class Renderer : public System {
 public:
  // Draws through `backend`; nullptr gives the null back-end (headless: nothing is drawn, images still
  // register).
  explicit Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend = nullptr);
  ~Renderer() override;

  void OnStage(FrameStage stage) override;

  bool isHeadless() const { return backend_->isNull(); }
  // After a lost GL context: the old back-end goes first (its GL names are dead), then `make` builds the
  // programs, meshes and textures again from what the engine and the image registry hold. The scene is
  // untouched. False, with the null back-end in place, when `make` fails.
  bool RebuildBackend(const std::function<std::unique_ptr<RenderBackend>()>& make);
  // What the UI's loaders and images show: the image registered under their item URL ("ui://DuvUve/tl1"),
  // else the one under the item's picture name. Picture names "white", "circle" and "rounded/R" (corner
  // radius R design pixels) need no image: the renderer draws them as shapes in the picture's tint.
  ImageRegistry& images() { return images_; }
  const ImageRegistry& images() const { return images_; }
  SceneLighting& lighting() { return lighting_; }
  RenderStats stats() const { return backend_->stats(); }

  // Draws the scene as it stands now, outside the frame (a screenshot before the first frame, a test).
  void RenderNow();
  // Off: the render stage draws nothing (a video of a replay reads only the frames it keeps, and reading
  // draws them). On by default.
  void SetFrameDrawing(bool on) { frameDrawing_ = on; }
  // Writes the current frame (the last one drawn; one is drawn first if there is none yet) as a PNG. The
  // picture is the design surface at the render target's size: the letterboxed area of the window's drawable
  // unless the back-end was given a fixed size. False, with a log line, headless or when the file cannot be
  // written.
  [[nodiscard]] bool SaveScreenshot(const std::string& path);
  // The current frame's pixels, as SaveScreenshot would write them. False headless.
  [[nodiscard]] bool ReadFrame(Image& out);
  // Draws `object` and its descendants alone into a `width` × `height` RGBA image (straight alpha). Headless,
  // a transparent image of that size. The object may be a template's prototype.
  Image RenderObjectToImage(const GameObject& object, int width, int height, const ImageCamera& camera = {});

 private:
  Engine& engine_;
  std::unique_ptr<RenderBackend> backend_;
  ImageRegistry images_;
  SceneLighting lighting_;
  bool drewFrame_ = false;
  bool frameDrawing_ = true;
  bool picturesMade_ = false;  // since the back-end last heard that pictures were done
};

}  // namespace duv
