#include "platform/render/Image.h"

#include <stb_image_write.h>

namespace duv {

bool WritePng(const std::string& path, const Image& image, std::string* error) {
  if (image.empty()) {
    if (error) *error = "empty image";
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    if (error) *error = "cannot write \"" + path + "\"";
    return false;
  }
  return true;
}

void ImageRegistry::Register(const std::string& url, Image image) {
  Entry& e = images_[url];
  e.image = std::make_unique<Image>(std::move(image));
  e.version = ++nextVersion_;
}

const Image* ImageRegistry::Find(std::string_view url) const {
  auto it = images_.find(url);
  return it == images_.end() ? nullptr : it->second.image.get();
}

std::uint64_t ImageRegistry::Version(std::string_view url) const {
  auto it = images_.find(url);
  return it == images_.end() ? 0 : it->second.version;
}

void ImageRegistry::Remove(std::string_view url) {
  auto it = images_.find(url);
  if (it != images_.end()) images_.erase(it);
}

}  // namespace duv
