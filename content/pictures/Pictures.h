// The shop's pictures, rendered from the same templates the game plays with: each top on a clear background
// ("ui://DuvUve/tl" + ID) and each arena seen from above at an angle ("ui://DuvUve/zhanpan" + ID).
#pragma once

#include <string>

namespace duv {
class Engine;
class Renderer;
}  // namespace duv

namespace content {

constexpr int kTopPictureSize = 256;
constexpr int kArenaPictureWidth = 512;
constexpr int kArenaPictureHeight = 256;

std::string TopPictureUrl(int id);
std::string ArenaPictureUrl(int id);

// Registers the picture of every top and arena content made (ItemsOf) in `renderer`'s image registry, each
// made when first needed; the templates must be registered already. A template that is missing is logged and
// its picture left out.
void RegisterShopPictures(duv::Engine& engine, duv::Renderer& renderer);

}  // namespace content
