#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"

namespace duv {

namespace {

class NullRenderBackend : public RenderBackend {
 public:
  bool isNull() const override { return true; }
  void RenderFrame(Engine&, const ImageRegistry&, const SceneLighting&) override {}
  bool ReadFrame(Engine&, const ImageRegistry&, const SceneLighting&, Image&) override { return false; }
  Image RenderObject(const GameObject&, int width, int height, const ImageCamera&,
                     const SceneLighting&) override {
    return Image(width, height);
  }
};

}  // namespace

Renderer::Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<NullRenderBackend>()) {}

Renderer::~Renderer() = default;

void Renderer::OnStage(FrameStage stage) {
  if (stage == FrameStage::Render && frameDrawing_) RenderNow();
}

void Renderer::RenderNow() {
  // Pictures asked for by the last frame, two a frame: a screen that opens with many (the shop) shows them as
  // they come rather than stopping for all of them. Pictures nobody asks for are never made, which keeps
  // the main screen and the battle from paying for the shop's (17 MB on a software rasteriser).
  if (images_.MakePending(2) > 0) {
    picturesMade_ = true;
  } else if (picturesMade_) {
    picturesMade_ = false;
    backend_->PicturesDone();
  }
  backend_->RenderFrame(engine_, images_, lighting_);
  drewFrame_ = true;
}

bool Renderer::RebuildBackend(const std::function<std::unique_ptr<RenderBackend>()>& make) {
  backend_.reset();
  backend_ = make();
  if (backend_) return true;
  backend_ = std::make_unique<NullRenderBackend>();
  return false;
}

bool Renderer::ReadFrame(Image& out) {
  if (isHeadless()) return false;
  images_.MakeAll();  // a picture read back shows every image as it will look
  if (!drewFrame_) RenderNow();
  return backend_->ReadFrame(engine_, images_, lighting_, out);
}

bool Renderer::SaveScreenshot(const std::string& path) {
  Image frame;
  if (!ReadFrame(frame)) {
    engine_.log().Warning("screenshot \"" + path + "\" not written: nothing is drawn in a headless run");
    return false;
  }
  if (Result<void> written = WritePng(path, frame); !written) {
    engine_.log().Error("screenshot not written: " + written.error());
    return false;
  }
  return true;
}

Image Renderer::RenderObjectToImage(const GameObject& object, int width, int height,
                                    const ImageCamera& camera) {
  if (width <= 0 || height <= 0) return {};
  return backend_->RenderObject(object, width, height, camera, lighting_);
}

}  // namespace duv
