/*
 * Resolves a picture's item URL lazily, on the first image() call after the URL is set, and fits
 * the picture into the object's box.
 */
#include "platform/ui/UiPicture.h"

#include <algorithm>

#include "platform/ui/UiRoot.h"

namespace duv {

void UiPictureBase::SetUrlImpl(std::string url) {
  url_ = std::move(url);
  resolved_ = false;
  image_ = nullptr;
}

const UiImageDef* UiPictureBase::image() const {
  // Without a root nothing is marked resolved, so a later call tries again. After a lookup even a
  // failure is cached until the URL is set again.
  if (resolved_ || !hasRoot()) return image_;
  resolved_ = true;
  image_ = nullptr;
  if (url_.empty()) return nullptr;
  if (const UiItemDef* item = root().FindItem(url_); item && item->kind == UiItemKind::Image)
    image_ = &item->image;
  else
    root().WarnOnce("UI " + std::string(ToString(kind())) + " '" + name() + "' shows '" + url_ +
                    "', which names no picture of an added package");
  return image_;
}

UiRect UiPictureBase::contentRect() const {
  const UiImageDef* img = image();
  float w = width(), h = height();
  if (!img || fill_ == UiFillMode::ScaleFree || img->width <= 0 || img->height <= 0) return {0, 0, w, h};
  float iw = img->width, ih = img->height;
  if (fill_ == UiFillMode::Scale) {
    // The smaller ratio keeps the whole picture visible: 200 by 100 in a 100 by 100 box gives 0.5,
    // drawn 100 by 50 at (0, 25).
    float s = std::min(w / iw, h / ih);
    iw *= s;
    ih *= s;
  }
  return {(w - iw) * 0.5f, (h - ih) * 0.5f, iw, ih};
}

}  // namespace duv
