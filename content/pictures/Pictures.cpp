#include "content/pictures/Pictures.h"

#include <cmath>

#include "content/Content.h"
#include "content/arenas/ArenaTemplates.h"
#include "content/tops/TopTemplates.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace content {

std::string TopPictureUrl(int id) {
  return "ui://DuvUve/tl" + std::to_string(id);
}
std::string ArenaPictureUrl(int id) {
  return "ui://DuvUve/zhanpan" + std::to_string(id);
}

namespace {

// A three-quarter view from a little above, as a shop shows a toy.
duv::ImageCamera TopCamera() {
  duv::ImageCamera cam;
  cam.fieldOfView = 24;
  cam.pitch = 14;
  cam.yaw = 20;
  // Tops are wider than tall, so their bounding sphere may overfill the picture a little.
  cam.margin = 0.84f;
  return cam;
}

// The arena from above and in front, framed on its floor rather than on the whole hall round it.
duv::ImageCamera ArenaCamera() {
  duv::ImageCamera cam;
  cam.fit = false;
  cam.fieldOfView = 30;
  constexpr float kPitch = 50, kDistance = 13.5f;
  const duv::Vec3 aim{0, 0, -0.5f};
  cam.position = aim + duv::Vec3{0, kDistance * std::sin(kPitch * duv::kDeg2Rad),
                                 -kDistance * std::cos(kPitch * duv::kDeg2Rad)};
  cam.eulerAngles = {kPitch, 0, 0};
  return cam;
}

}  // namespace

void RegisterShopPictures(duv::Engine& engine, duv::Renderer& renderer) {
  auto render = [&](const std::string& path, const std::string& url, int w, int h,
                    const duv::ImageCamera& cam) {
    // Asked without building it: a template's prototype is built on first use, and building all of them
    // here cost 11 MB and a part of the start-up.
    if (!engine.assets().HasTemplate(path)) {
      engine.log().Warning("content: no template \"" + path + "\" for the picture " + url);
      return;
    }
    // Made when first shown: rendering all of them took most of the start-up on a software rasteriser.
    renderer.images().RegisterMaker(url, [&engine, &renderer, path, w, h, cam] {
      const duv::GameObject* prototype = engine.assets().Template(path);
      return prototype ? renderer.RenderObjectToImage(*prototype, w, h, cam) : duv::Image(w, h);
    });
  };
  const ContentItems& items = ItemsOf(engine);
  for (int id : items.tops)
    render(TopTemplatePath(id), TopPictureUrl(id), kTopPictureSize, kTopPictureSize, TopCamera());
  for (int id : items.arenas)
    render(ArenaTemplatePath(id), ArenaPictureUrl(id), kArenaPictureWidth, kArenaPictureHeight,
           ArenaCamera());
}

}  // namespace content
