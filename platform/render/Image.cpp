#include "platform/render/Image.h"

#include <stb_image_write.h>

namespace duv {

Result<void> WritePng(const std::string& path, const Image& image) {
  if (image.empty()) return Error{"empty image"};
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4))
    return Error{"cannot write \"" + path + "\""};
  return Ok();
}

void ImageRegistry::Register(const std::string& url, Image image) {
  Entry& e = images_[url];
  e.image = std::make_unique<Image>(std::move(image));
  e.make = nullptr;
  e.wanted = false;
  e.version = ++nextVersion_;
  ++changes_;
}

void ImageRegistry::RegisterMaker(const std::string& url, Maker make) {
  Entry& e = images_[url];
  e.image.reset();
  e.make = std::move(make);
  e.wanted = false;
  e.version = 0;
  ++changes_;
}

void ImageRegistry::Make(Entry& e) const {
  Maker make = std::move(e.make);
  e.make = nullptr;
  e.wanted = false;
  e.image = std::make_unique<Image>(make ? make() : Image());
  e.version = ++nextVersion_;
  ++changes_;
}

const Image* ImageRegistry::Find(std::string_view url) const {
  auto it = images_.find(url);
  if (it == images_.end()) return nullptr;
  if (!it->second.image) Make(it->second);
  return it->second.image.get();
}

const Image* ImageRegistry::FindMade(std::string_view url) const {
  auto it = images_.find(url);
  if (it == images_.end()) return nullptr;
  if (!it->second.image) {
    it->second.wanted = true;
    anyWanted_ = true;
  }
  return it->second.image.get();
}

std::size_t ImageRegistry::MakePending(std::size_t wanted, std::size_t more) {
  std::size_t made = 0;
  if (anyWanted_) {
    anyWanted_ = false;
    for (auto& [url, e] : images_) {
      if (e.image || !e.wanted) continue;
      // With `wanted` 2 and three marked entries, the third sets the flag again, so the next call
      // still scans for it.
      if (made == wanted) {
        anyWanted_ = true;  // the rest next time
        break;
      }
      Make(e);
      ++made;
    }
  }
  for (auto it = images_.begin(); more > 0 && it != images_.end(); ++it)
    if (!it->second.image) {
      Make(it->second);
      ++made;
      --more;
    }
  return made;
}

std::size_t ImageRegistry::pendingCount() const {
  std::size_t n = 0;
  for (const auto& [url, e] : images_) n += e.image ? 0 : 1;
  return n;
}

std::uint64_t ImageRegistry::Version(std::string_view url) const {
  auto it = images_.find(url);
  return it == images_.end() ? 0 : it->second.version;
}

void ImageRegistry::Remove(std::string_view url) {
  auto it = images_.find(url);
  if (it != images_.end()) {
    images_.erase(it);
    ++changes_;
  }
}

}  // namespace duv
