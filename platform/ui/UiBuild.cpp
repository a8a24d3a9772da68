// UiRoot: building objects from package descriptions.
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraph.h"
#include "platform/ui/UiList.h"
#include "platform/ui/UiPicture.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiText.h"

namespace duv {

// Splits the URL into package and item names and builds what they lead to. It throws UiError at
// the first step that fails and does not return null. `from` plays no part in the lookup; it only
// names the package that used the URL in the error text.
std::unique_ptr<UiObject> UiRoot::BuildUrl(std::string_view url, const UiPackage* from) {
  std::string_view pkgName, itemName;
  if (!SplitItemUrl(url, pkgName, itemName)) throw UiError("'" + std::string(url) + "' is not a UI item URL");
  const UiPackage* pkg = GetPackage(pkgName);
  if (!pkg) {
    std::string by = from ? " (used by package '" + from->name() + "')" : "";
    throw UiError("UI item '" + std::string(url) + "'" + by + ": no package '" + std::string(pkgName) +
                  "' has been added");
  }
  const UiItemDef* item = pkg->FindItem(itemName);
  if (!item)
    throw UiError("UI package '" + pkg->name() + "' (" + pkg->source() + ") has no item '" +
                  std::string(itemName) + "'");
  return BuildItem(*pkg, *item);
}

// Makes an image or a component tree from one item; sounds and font settings throw. A component's
// children come back through BuildChild, which calls BuildUrl for those that name an item, so
// nested items are built depth first.
std::unique_ptr<UiObject> UiRoot::BuildItem(const UiPackage& package, const UiItemDef& item) {
  std::string url = package.ItemUrl(item.name);
  if (item.kind == UiItemKind::Image) {
    auto img = std::make_unique<UiImage>();
    Adopt(*img, &package, url);
    img->SetName(item.name);
    img->SetSize(item.image.width, item.image.height);
    img->SetUrl(url);
    return img;
  }
  if (!item.component)
    throw UiError("UI item '" + url + "' (" + package.source() + ") is a " +
                  (item.kind == UiItemKind::Sound ? "sound" : "font setting") +
                  ", which cannot be displayed");
  std::unique_ptr<UiComponent> com;
  // The loop does not stop at a match, so if two entries had this URL the later one's object would
  // be kept. Without a match, or when the factory returns null, the built-in class for the item's
  // kind is made below.
  for (auto& [u, factory] : factories_)
    if (u == url) com = factory();
  if (!com) {
    if (item.kind == UiItemKind::Button)
      com = std::make_unique<UiButton>();
    else
      com = std::make_unique<UiComponent>();
  }
  // Adoption has to come before construction, because ConstructFromPackage uses root() and
  // package() to build the children.
  Adopt(*com, &package, url);
  com->SetName(item.name);
  com->ConstructFromPackage(*item.component);
  return com;
}

namespace {

void ApplyText(UiText& t, const UiObjectDef& d) {
  t.SetFont(d.font.face);
  t.SetFontSize(d.fontSize > 0 ? d.fontSize : d.font.size);
  t.SetColor(d.color.value_or(d.font.color));
  t.SetAlign(d.align);
  t.SetVerticalAlign(d.verticalAlign);
  t.SetLineSpacing(d.lineSpacing);
  t.SetEllipsis(d.ellipsis);
  t.SetMarkupEnabled(d.markup);
  if (d.width || d.height) t.SetSize(d.width.value_or(t.width()), d.height.value_or(t.height()));
  t.SetAutoSize(d.autoSize);
  t.SetText(d.text);
}

}  // namespace

std::unique_ptr<UiObject> UiRoot::BuildChild(const UiPackage& package, const UiObjectDef& d) {
  std::unique_ptr<UiObject> obj;
  if (!d.item.empty()) {
    obj = BuildUrl(d.item, &package);
  } else {
    switch (d.kind) {
      case UiKind::Component:
      case UiKind::Button:
      case UiKind::Window: {
        std::unique_ptr<UiComponent> com;
        if (d.kind == UiKind::Button)
          com = std::make_unique<UiButton>();
        else
          com = std::make_unique<UiComponent>();
        Adopt(*com, &package, "");
        com->SetName(d.name);
        if (d.inlineDef) com->ConstructFromPackage(*d.inlineDef);
        obj = std::move(com);
        break;
      }
      case UiKind::Text:
      case UiKind::InputText: {
        std::unique_ptr<UiText> t;
        if (d.kind == UiKind::InputText) {
          auto in = std::make_unique<UiInputText>();
          in->SetPromptText(d.prompt);
          in->SetMaxLength(d.maxLength);
          t = std::move(in);
        } else {
          t = std::make_unique<UiText>();
        }
        Adopt(*t, &package, "");
        ApplyText(*t, d);
        obj = std::move(t);
        break;
      }
      case UiKind::Loader: {
        auto l = std::make_unique<UiLoader>();
        Adopt(*l, &package, "");
        l->SetUrl(d.url);
        l->SetFill(d.fill);
        l->SetColor(d.tint.value_or(UiColor::White()));
        obj = std::move(l);
        break;
      }
      case UiKind::Image: {
        auto i = std::make_unique<UiImage>();
        Adopt(*i, &package, "");
        i->SetUrl(d.url);
        i->SetFill(d.fill);
        i->SetColor(d.tint.value_or(UiColor::White()));
        if (const UiItemDef* item = FindItem(d.url); item && item->kind == UiItemKind::Image)
          i->SetSize(item->image.width, item->image.height);
        obj = std::move(i);
        break;
      }
      case UiKind::Graph: {
        auto g = std::make_unique<UiGraph>();
        Adopt(*g, &package, "");
        g->SetShape(d.shape);
        g->SetColor(d.color);
        g->SetRotation(d.rotation);
        obj = std::move(g);
        break;
      }
      case UiKind::ProgressBar: {
        auto p = std::make_unique<UiProgressBar>();
        Adopt(*p, &package, "");
        p->SetMax(d.max);
        p->SetValue(d.value);
        p->SetTrackColor(d.color);
        if (d.barColor) p->SetBarColor(*d.barColor);
        obj = std::move(p);
        break;
      }
      case UiKind::List: {
        auto l = std::make_unique<UiList>();
        Adopt(*l, &package, "");
        l->SetName(d.name);
        l->SetBackground(d.color);
        if (d.width || d.height) l->SetSize(d.width.value_or(100), d.height.value_or(100));
        l->SetLayout(d.layout);
        l->SetSpacing(d.spacing);
        l->SetPageMode(d.pageMode);
        if (d.isVirtual) l->SetVirtual();
        l->SetDefaultItem(d.listItem);
        l->SetNumItems(d.numItems);
        obj = std::move(l);
        break;
      }
    }
  }

  UiObject& o = *obj;
  if (!d.name.empty() || d.item.empty()) o.SetName(d.name);
  o.SetPosition(d.x, d.y, d.z);
  if ((d.width || d.height) && !o.AsText())
    o.SetSize(d.width.value_or(o.width()), d.height.value_or(o.height()));
  if (d.pivot) o.SetPivot(d.pivot->x, d.pivot->y);
  o.SetScale(d.scale.x, d.scale.y);
  o.SetVisible(d.visible);
  o.SetTouchable(d.touchable);
  o.SetAlpha(d.alpha);
  o.SetSortingOrder(d.sortingOrder);
  o.SetEdgeAnchor(d.anchor);
  if (d.style) o.SetStyle(*d.style);
  if (d.minHitSize) o.SetMinHitSize(*d.minHitSize);
  if (UiButton* b = o.AsButton()) {
    if (d.title) b->SetTitle(*d.title);
    if (d.mode) b->SetMode(*d.mode);
    if (d.selected) b->SetSelected(*d.selected);
  }
  return obj;
}

}  // namespace duv
