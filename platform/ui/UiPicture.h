// Pictures: images placed by the package and loaders that show whatever item URL the code gives them,
// both tinted. They only name the picture; the renderer draws it.
#pragma once

#include <string>

#include "platform/ui/UiObject.h"

namespace duv {

struct UiImageDef;

// What the two share: an item URL, its resolved picture and a tint.
class UiPictureBase : public UiObject {
 public:
  const std::string& url() const { return url_; }
  // Multiplies the picture's colours; white leaves it as drawn.
  UiColor color() const { return color_; }
  void SetColor(UiColor tint) { color_ = tint; }
  UiFillMode fill() const { return fill_; }
  void SetFill(UiFillMode fill) { fill_ = fill; }
  // The picture item the URL names, or nullptr (unknown item, or an item that is not a picture).
  const UiImageDef* image() const;
  // Where the picture is drawn in own pixels, after the fill mode; centred in the box.
  UiRect contentRect() const;

 protected:
  explicit UiPictureBase(UiKind kind) : UiObject(kind) {}
  void SetUrlImpl(std::string url);

 private:
  std::string url_;
  UiColor color_ = UiColor::White();
  UiFillMode fill_ = UiFillMode::Scale;
  mutable const UiImageDef* image_ = nullptr;
  mutable bool resolved_ = false;
};

// A loader: shows the picture of any item URL, "ui://DuvUve/tl3"; an unknown URL shows nothing.
class UiLoader : public UiPictureBase {
 public:
  UiLoader() : UiPictureBase(UiKind::Loader) {}
  void SetUrl(std::string url) { SetUrlImpl(std::move(url)); }
};

// An image: a picture placed by the package, stretched to its box.
class UiImage : public UiPictureBase {
 public:
  UiImage() : UiPictureBase(UiKind::Image) { SetFill(UiFillMode::ScaleFree); }
  void SetUrl(std::string url) { SetUrlImpl(std::move(url)); }
};

}  // namespace duv
