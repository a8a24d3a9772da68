// RGBA images in memory, and the registry that names them by URL (the UI's loaders show them).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace duv {

// 8-bit RGBA, rows top to bottom, not premultiplied.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  std::uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const {
    return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  }
};

// Writes `image` as a PNG file; an error when it is empty or the file cannot be written.
Result<void> WritePng(const std::string& path, const Image& image);

// Images by URL, such as "ui://DuvUve/tl1". The registry owns them; re-registering a URL replaces the image
// and bumps its version so that the GPU copy is refreshed. An image may also be registered as a maker that is
// run only when the image is first needed, so that start-up does not pay for pictures nobody has looked at.
class ImageRegistry {
 public:
  using Maker = std::function<Image()>;

  void Register(const std::string& url, Image image);
  // The image is made by `make` when first asked for (Find, or MakePending after FindMade asked for it).
  void RegisterMaker(const std::string& url, Maker make);
  bool Has(std::string_view url) const { return images_.find(url) != images_.end(); }
  // nullptr when nothing is registered under `url`; an image not made yet is made now. The pointer is valid
  // until the URL is replaced or removed.
  const Image* Find(std::string_view url) const;
  // The same without making anything, for a frame being drawn: an image not made yet reads nullptr and is
  // noted as wanted, so that MakePending makes it first.
  const Image* FindMade(std::string_view url) const;
  // Increases every time the image under `url` changes; 0 when absent or not made yet.
  std::uint64_t Version(std::string_view url) const;
  void Remove(std::string_view url);
  std::size_t size() const { return images_.size(); }
  // Increases with every change of any entry (registered, made, replaced, removed).
  std::uint64_t changes() const { return changes_; }

  // Makes up to `wanted` of the wanted images (in URL order) and then up to `more` of the others; returns how
  // many it made.
  std::size_t MakePending(std::size_t wanted, std::size_t more = 0);
  void MakeAll() { MakePending(images_.size(), images_.size()); }
  std::size_t pendingCount() const;

 private:
  struct Entry {
    std::unique_ptr<Image> image;
    Maker make;  // set while the image is not made yet
    std::uint64_t version = 0;
    bool wanted = false;
  };
  void Make(Entry& e) const;
  mutable std::map<std::string, Entry, std::less<>> images_;
  mutable std::uint64_t nextVersion_ = 0;
  mutable std::uint64_t changes_ = 0;
  mutable bool anyWanted_ = false;
};

}  // namespace duv
