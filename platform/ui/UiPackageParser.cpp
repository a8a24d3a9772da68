// Reads our JSON package format into UiPackage definitions, checking every member and every reference.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <set>

#include "platform/core/JsonText.h"
#include "platform/ui/UiError.h"
#include "platform/ui/UiPackage.h"

namespace duv {

using Json = nlohmann::json;

namespace {

const std::set<std::string_view> kCommonMembers = {
    "kind",         "name",  "x",     "y",          "z",         "width",
    "height",       "pivot", "scale", "visible",    "touchable", "alpha",
    "sortingOrder", "gears", "style", "minHitSize", "anchor"};
const std::set<std::string_view> kComponentMembers = {"background",  "opaque",      "clip",  "children",
                                                      "controllers", "transitions", "style", "minHitSize"};
const std::set<std::string_view> kButtonMembers = {"title", "mode",      "selected",
                                                   "sound", "titleSize", "titleColor"};
const std::set<std::string_view> kTextMembers = {"text",     "fontSize", "color", "align",       "valign",
                                                 "autoSize", "markup",   "font",  "lineSpacing", "ellipsis"};

// One row of a table that pairs the spelling used in the file with an enum value. Enum searches
// these tables and also lists their names in its error message.
template <class E>
struct Named {
  std::string_view name;
  E value;
};

}  // namespace

class UiPackageParser {
 public:
  // The text is kept as a view, so the caller's buffer must outlive Run; the source name is
  // copied.
  UiPackageParser(std::string_view text, const std::string& source) : text_(text), source_(source) {}

  std::unique_ptr<UiPackage> Run() {
    Result<Json> parsed = ParseJsonText(text_);
    if (!parsed) throw UiPackageError(source_, "", "not valid JSON: " + parsed.error());
    Json doc = std::move(*parsed);
    if (!doc.is_object()) Fail("the file must hold one JSON object");
    CheckMembers(doc, {"package", "items", "sources"});
    if (doc.contains("sources")) {
      const char* kSources = "member 'sources' must map item names to the files that gave them";
      if (!doc["sources"].is_object()) Fail(kSources);
      for (const auto& [name, file] : doc["sources"].items()) {
        if (!file.is_string()) Fail(kSources);
        itemSources_[name] = file.get<std::string>();
      }
    }
    pkg_ = std::make_unique<UiPackage>();
    pkg_->source_ = source_;
    if (!doc.contains("package") || !doc["package"].is_string() || doc["package"].get<std::string>().empty())
      Fail("member 'package' must be the package's name");
    pkg_->name_ = doc["package"].get<std::string>();
    if (pkg_->name_.find('/') != std::string::npos) Fail("the package name may not contain '/'");
    if (!doc.contains("items") || !doc["items"].is_array()) Fail("member 'items' must be an array");
    const Json& items = doc["items"];

    // Names and kinds first, so that references may point forward; font items next, texts use them.
    for (const Json& j : items) {
      item_.clear();
      if (!j.is_object()) Fail("every item must be an object");
      std::string name = String(j, "name", "");
      if (name.empty()) Fail("an item has no 'name'");
      item_ = name;
      static const Named<UiItemKind> kKinds[] = {{"component", UiItemKind::Component},
                                                 {"button", UiItemKind::Button},
                                                 {"image", UiItemKind::Image},
                                                 {"sound", UiItemKind::Sound},
                                                 {"font", UiItemKind::Font}};
      UiItemKind k = Enum(j, "kind", kKinds, UiItemKind::Component, true);
      if (kinds_.count(name)) Fail("a second item of this name");
      kinds_[name] = k;
    }
    pkg_->items_.resize(items.size());
    bool haveFont = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Json& j = items[i];
      item_ = j["name"].get<std::string>();
      UiItemDef& d = pkg_->items_[i];
      d.name = item_;
      d.kind = kinds_[item_];
      pkg_->index_[d.name] = i;
      if (d.kind != UiItemKind::Font) continue;
      CheckMembers(j, {"name", "kind", "file", "face", "size", "color"});
      d.font.face.file = String(j, "file", kDefaultUiFontFile);
      d.font.face.face = Int(j, "face", 0, 0, 1000);
      d.font.size = Int(j, "size", 24, 1, 999);
      d.font.color = Color(j, "color").value_or(UiColor::Black());
      fonts_[d.name] = d.font;
      if (!haveFont) pkg_->defaultFont_ = d.font;
      haveFont = true;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Json& j = items[i];
      UiItemDef& d = pkg_->items_[i];
      item_ = d.name;
      trail_.clear();
      switch (d.kind) {
        case UiItemKind::Font:
          break;
        case UiItemKind::Image:
          CheckMembers(j, {"name", "kind", "picture", "width", "height"});
          d.image.picture = String(j, "picture", d.name);
          d.image.width = Number(j, "width", 0);
          d.image.height = Number(j, "height", 0);
          break;
        case UiItemKind::Sound:
          CheckMembers(j, {"name", "kind", "clip", "volume"});
          d.sound.clip = String(j, "clip", "");
          if (d.sound.clip.empty()) Fail("a sound needs its 'clip'");
          d.sound.volume = Number(j, "volume", 1);
          break;
        case UiItemKind::Component:
        case UiItemKind::Button: {
          bool button = d.kind == UiItemKind::Button;
          std::set<std::string_view> allowed = {"name", "kind", "width", "height", "pivot"};
          allowed.insert(kComponentMembers.begin(), kComponentMembers.end());
          if (button) allowed.insert(kButtonMembers.begin(), kButtonMembers.end());
          CheckMembers(j, allowed);
          auto def = std::make_shared<UiComponentDef>();
          def->name = d.name;
          def->url = pkg_->ItemUrl(d.name);
          def->pivot = Pair(j, "pivot", {0, 0});
          ReadComponent(j, button, *def);
          d.component = def;
          break;
        }
      }
    }
    item_.clear();
    trail_.clear();
    CheckCycles();
    return std::move(pkg_);
  }

 private:
  // Joins the trail in front of the message, as in "child 'ok': style: member 'radius' must not be
  // negative". Being noreturn, it may end functions that return a value. Callers need not pop the
  // trail before failing, as the exception ends the parse.
  [[noreturn]] void Fail(const std::string& message) const {
    std::string where;
    for (const auto& t : trail_) where += t + ": ";
    // A package joined from one file per screen names the file that gave the item.
    auto file = itemSources_.find(item_);
    throw UiPackageError(file != itemSources_.end() ? file->second : source_, item_, where + message);
  }

  // Members other than `allowed` are typing mistakes more often than not; they are refused.
  void CheckMembers(const Json& j, const std::set<std::string_view>& allowed) const {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!allowed.count(it.key())) Fail("unknown member '" + it.key() + "'");
  }
  void CheckMembers(const Json& j, std::initializer_list<std::string_view> allowed) const {
    CheckMembers(j, std::set<std::string_view>(allowed));
  }

  std::string String(const Json& j, const char* key, const std::string& def) const {
    if (!j.contains(key)) return def;
    if (!j[key].is_string()) Fail(std::string("member '") + key + "' must be a string");
    return j[key].get<std::string>();
  }
  float Number(const Json& j, const char* key, float def) const {
    if (!j.contains(key)) return def;
    if (!j[key].is_number()) Fail(std::string("member '") + key + "' must be a number");
    return ToFloat(j[key], std::string("member '") + key + "'");
  }
  int Int(const Json& j, const char* key, int def, int lo, int hi) const {
    if (!j.contains(key)) return def;
    if (!j[key].is_number_integer()) Fail(std::string("member '") + key + "' must be a whole number");
    // A count beyond a long long reads as one, not wrapped round to a small or negative number.
    const bool huge =
        j[key].is_number_unsigned() && j[key].get<unsigned long long>() > static_cast<unsigned long long>(hi);
    auto v = huge ? static_cast<long long>(hi) + 1 : j[key].get<long long>();
    if (v < lo || v > hi)
      Fail(std::string("member '") + key + "' must be from " + std::to_string(lo) + " to " +
           std::to_string(hi));
    return static_cast<int>(v);
  }
  // A number of the file as a float: one beyond a float's range is refused rather than made infinite.
  float ToFloat(const Json& v, const std::string& what) const {
    const double d = v.get<double>();
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) Fail(what + " is too large a number");
    return static_cast<float>(d);
  }
  bool Bool(const Json& j, const char* key, bool def) const {
    if (!j.contains(key)) return def;
    if (!j[key].is_boolean()) Fail(std::string("member '") + key + "' must be true or false");
    return j[key].get<bool>();
  }
  Vec2 Pair(const Json& v, const std::string& what) const {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      Fail(what + " must be a pair of numbers [a, b]");
    return {ToFloat(v[0], what), ToFloat(v[1], what)};
  }
  Vec2 Pair(const Json& j, const char* key, Vec2 def) const {
    if (!j.contains(key)) return def;
    return Pair(j[key], std::string("member '") + key + "'");
  }
  // A smallest hit size: one number for both sides or [width, height], not negative.
  Vec2 HitSize(const Json& j) const {
    const Json& v = j["minHitSize"];
    Vec2 s = v.is_number() ? Vec2{ToFloat(v, "member 'minHitSize'"), ToFloat(v, "member 'minHitSize'")}
                           : Pair(v, "member 'minHitSize'");
    if (s.x < 0 || s.y < 0) Fail("member 'minHitSize' must not be negative");
    return s;
  }
  std::optional<UiColor> Color(const Json& j, const char* key) const {
    if (!j.contains(key)) return std::nullopt;
    auto c = j[key].is_string() ? ParseUiColor(j[key].get<std::string>()) : std::nullopt;
    if (!c) Fail(std::string("member '") + key + "' must be a colour \"#RRGGBB\" or \"#AARRGGBB\"");
    return c;
  }
  template <class E, std::size_t N>
  E Enum(const Json& j, const char* key, const Named<E> (&names)[N], E def, bool required = false) const {
    if (!j.contains(key)) {
      if (required) Fail(std::string("member '") + key + "' is missing");
      return def;
    }
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "\"" : ", \"") + std::string(n.name) + "\"";
    if (j[key].is_string()) {
      std::string v = j[key].get<std::string>();
      for (const auto& n : names)
        if (n.name == v) return n.value;
    }
    Fail(std::string("member '") + key + "' must be one of " + list);
  }

  // "Item" or "ui://Pkg/Item" → a full URL. Items of this package must exist and be of an accepted kind.
  std::string ItemRef(const std::string& ref, std::initializer_list<UiItemKind> accepted,
                      const std::string& what) const {
    std::string_view pkg, item;
    std::string url = ref.rfind("ui://", 0) == 0 ? ref : pkg_->ItemUrl(ref);
    if (!SplitItemUrl(url, pkg, item)) Fail(what + " '" + ref + "' is not an item URL \"ui://Package/Item\"");
    // For another package neither existence nor kind is known here, so `accepted` has no effect on
    // such a reference.
    if (pkg != pkg_->name()) return url;  // another package: checked when it is used
    auto it = kinds_.find(std::string(item));
    if (it == kinds_.end()) Fail(what + " refers to item '" + std::string(item) + "' that the package lacks");
    if (std::find(accepted.begin(), accepted.end(), it->second) == accepted.end())
      Fail(what + " refers to item '" + std::string(item) + "' of the wrong kind");
    return url;
  }

  // Finds a page by number or by string and returns -1 if there is none. A string is tried as a
  // page name before it is tried as an index: with pages ["1", "0"], the string "0" gives index 1,
  // while the number 0 gives index 0.
  static int PageIndex(const UiControllerDef& c, const Json& v) {
    if (v.is_number_integer()) {
      auto i = v.get<long long>();
      return i >= 0 && i < static_cast<long long>(c.pages.size()) ? static_cast<int>(i) : -1;
    }
    if (!v.is_string()) return -1;
    std::string s = v.get<std::string>();
    for (std::size_t i = 0; i < c.pages.size(); ++i)
      if (c.pages[i] == s) return static_cast<int>(i);
    // Object keys in JSON are strings, so this is how a gear can name a page by its index. Digits
    // only means no sign or spaces, and fewer than six of them keeps stoi at 99999 or below, well
    // within an int.
    if (!s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) &&
        s.size() < 6) {
      int i = std::stoi(s);
      if (i < static_cast<int>(c.pages.size())) return i;
    }
    return -1;
  }
  int Page(const UiControllerDef& c, const Json& v) const {
    int i = PageIndex(c, v);
    if (i < 0) Fail("controller '" + c.name + "' has no page " + v.dump());
    return i;
  }

  void ReadComponent(const Json& j, bool button, UiComponentDef& def) {
    def.width = Number(j, "width", 100);
    def.height = Number(j, "height", 100);
    def.opaque = Bool(j, "opaque", true);
    def.background = Color(j, "background");
    def.clip = Bool(j, "clip", false);
    if (j.contains("minHitSize")) def.minHitSize = HitSize(j);
    if (j.contains("style")) def.style = ReadStyle(j["style"]);
    if (j.contains("controllers")) {
      if (!j["controllers"].is_array()) Fail("member 'controllers' must be an array");
      for (const Json& c : j["controllers"]) {
        if (!c.is_object()) Fail("every controller must be an object");
        CheckMembers(c, {"name", "pages", "selected"});
        UiControllerDef cd;
        cd.name = String(c, "name", "");
        if (cd.name.empty()) Fail("a controller has no 'name'");
        for (const auto& other : def.controllers)
          if (other.name == cd.name) Fail("two controllers named '" + cd.name + "'");
        if (!c.contains("pages") || !c["pages"].is_array() || c["pages"].empty())
          Fail("controller '" + cd.name + "' needs a non-empty array 'pages'");
        for (const Json& p : c["pages"]) {
          if (!p.is_string()) Fail("controller '" + cd.name + "': page names must be strings");
          cd.pages.push_back(p.get<std::string>());
        }
        cd.selected = c.contains("selected") ? Page(cd, c["selected"]) : 0;
        def.controllers.push_back(std::move(cd));
      }
    }
    if (button) {
      UiButtonDef b;
      b.title = String(j, "title", "");
      static const Named<UiButtonMode> kModes[] = {{"common", UiButtonMode::Common},
                                                   {"check", UiButtonMode::Check}};
      b.mode = Enum(j, "mode", kModes, UiButtonMode::Common);
      b.selected = Bool(j, "selected", false);
      if (j.contains("sound"))
        b.sound = ItemRef(String(j, "sound", ""), {UiItemKind::Sound}, "member 'sound'");
      b.titleSize = Int(j, "titleSize", 0, 0, 999);
      b.titleColor = Color(j, "titleColor");
      def.button = b;
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) Fail("member 'children' must be an array");
      for (const Json& c : j["children"]) def.children.push_back(ReadChild(c, def.controllers));
    }
    if (j.contains("transitions")) {
      if (!j["transitions"].is_array()) Fail("member 'transitions' must be an array");
      for (const Json& t : j["transitions"]) def.transitions.push_back(ReadTransition(t, def));
    }
  }

  UiObjectDef ReadChild(const Json& j, const std::vector<UiControllerDef>& controllers) {
    if (!j.is_object()) Fail("every child must be an object");
    UiObjectDef d;
    d.name = String(j, "name", "");
    trail_.push_back("child '" + d.name + "'");
    static const Named<UiKind> kKinds[] = {
        {"component", UiKind::Component}, {"button", UiKind::Button}, {"text", UiKind::Text},
        {"input", UiKind::InputText},     {"loader", UiKind::Loader}, {"image", UiKind::Image},
        {"graph", UiKind::Graph},         {"list", UiKind::List},     {"progress", UiKind::ProgressBar}};
    if (j.contains("item")) {
      d.item = ItemRef(String(j, "item", ""), {UiItemKind::Component, UiItemKind::Button}, "member 'item'");
      std::string_view pkg, item;
      if (!SplitItemUrl(d.item, pkg, item)) Fail("member 'item' is not an item URL: '" + d.item + "'");
      UiKind fromItem = UiKind::Component;
      if (pkg == pkg_->name() && kinds_.at(std::string(item)) == UiItemKind::Button)
        fromItem = UiKind::Button;
      d.kind = j.contains("kind") ? Enum(j, "kind", kKinds, fromItem) : fromItem;
      if (pkg == pkg_->name() && d.kind != fromItem)
        Fail(std::string("is a ") + ToString(d.kind) + " but item '" + std::string(item) + "' is a " +
             ToString(fromItem));
      if (d.kind != UiKind::Component && d.kind != UiKind::Button)
        Fail("only components and buttons are made from an item");
    } else {
      d.kind = Enum(j, "kind", kKinds, UiKind::Component, true);
    }

    std::set<std::string_view> allowed = kCommonMembers;
    auto add = [&](const std::set<std::string_view>& s) { allowed.insert(s.begin(), s.end()); };
    switch (d.kind) {
      case UiKind::Text:
        add(kTextMembers);
        break;
      case UiKind::InputText:
        add(kTextMembers);
        add({"prompt", "maxLength"});
        break;
      case UiKind::Button:
        if (d.item.empty()) {
          add(kComponentMembers);
          add(kButtonMembers);
        } else {
          add({"item", "title", "mode", "selected"});
        }
        break;
      case UiKind::Component:
        if (d.item.empty())
          add(kComponentMembers);
        else
          add({"item"});
        break;
      case UiKind::Loader:
        add({"url", "fill", "tint"});
        break;
      case UiKind::Image:
        add({"url", "tint"});
        break;
      case UiKind::Graph:
        add({"shape", "color", "rotation"});
        break;
      case UiKind::List:
        add({"defaultItem", "layout", "spacing", "virtual", "pageMode", "controller", "numItems",
             "background"});
        break;
      case UiKind::ProgressBar:
        add({"max", "value", "color", "barColor"});
        break;
      case UiKind::Window:
        break;
    }
    CheckMembers(j, allowed);

    d.x = Number(j, "x", 0);
    d.y = Number(j, "y", 0);
    d.z = Number(j, "z", 0);
    if (j.contains("width")) d.width = Number(j, "width", 0);
    if (j.contains("height")) d.height = Number(j, "height", 0);
    if (j.contains("pivot")) d.pivot = Pair(j, "pivot", {0, 0});
    d.scale = Pair(j, "scale", {1, 1});
    d.visible = Bool(j, "visible", true);
    d.touchable = Bool(j, "touchable", true);
    d.alpha = Number(j, "alpha", 1);
    d.sortingOrder = Int(j, "sortingOrder", 0, -1000000, 1000000);
    static const Named<UiEdge> kEdges[] = {
        {"none", UiEdge::None}, {"top", UiEdge::Top}, {"bottom", UiEdge::Bottom}};
    d.anchor = Enum(j, "anchor", kEdges, UiEdge::None);
    if (j.contains("style")) d.style = ReadStyle(j["style"]);
    if (j.contains("minHitSize")) d.minHitSize = HitSize(j);

    if (d.kind == UiKind::Text || d.kind == UiKind::InputText) ReadText(j, d);
    if (d.kind == UiKind::InputText) {
      d.prompt = String(j, "prompt", "");
      d.maxLength = Int(j, "maxLength", 0, 0, 100000);
    }
    if (d.kind == UiKind::Button && !d.item.empty()) {
      if (j.contains("title")) d.title = String(j, "title", "");
      static const Named<UiButtonMode> kModes[] = {{"common", UiButtonMode::Common},
                                                   {"check", UiButtonMode::Check}};
      if (j.contains("mode")) d.mode = Enum(j, "mode", kModes, UiButtonMode::Common);
      if (j.contains("selected")) d.selected = Bool(j, "selected", false);
    }
    if ((d.kind == UiKind::Component || d.kind == UiKind::Button) && d.item.empty()) {
      auto def = std::make_shared<UiComponentDef>();
      def->name = d.name;
      ReadComponent(j, d.kind == UiKind::Button, *def);
      d.inlineDef = def;
    }
    if (d.kind == UiKind::Loader || d.kind == UiKind::Image) {
      std::string url = String(j, "url", "");
      if (!url.empty())
        d.url = ItemRef(url, {UiItemKind::Image, UiItemKind::Component, UiItemKind::Button}, "member 'url'");
      d.tint = Color(j, "tint");
      static const Named<UiFillMode> kFill[] = {
          {"none", UiFillMode::None}, {"scale", UiFillMode::Scale}, {"scaleFree", UiFillMode::ScaleFree}};
      d.fill = Enum(j, "fill", kFill, d.kind == UiKind::Image ? UiFillMode::ScaleFree : UiFillMode::Scale);
    }
    if (d.kind == UiKind::Graph) {
      static const Named<UiGraphShape> kShapes[] = {{"rect", UiGraphShape::Rect},
                                                    {"ellipse", UiGraphShape::Ellipse}};
      d.shape = Enum(j, "shape", kShapes, UiGraphShape::Rect);
      d.color = Color(j, "color");
      d.rotation = Number(j, "rotation", 0);
    }
    if (d.kind == UiKind::List) {
      std::string item = String(j, "defaultItem", "");
      if (item.empty()) Fail("a list needs its 'defaultItem'");
      d.listItem = ItemRef(item, {UiItemKind::Component, UiItemKind::Button}, "member 'defaultItem'");
      static const Named<UiListLayout> kLayouts[] = {{"column", UiListLayout::SingleColumn},
                                                     {"row", UiListLayout::SingleRow}};
      d.layout = Enum(j, "layout", kLayouts, UiListLayout::SingleColumn);
      d.spacing = Number(j, "spacing", 0);
      d.isVirtual = Bool(j, "virtual", false);
      d.pageMode = Bool(j, "pageMode", false);
      d.numItems = Int(j, "numItems", 0, 0, 100000);
      d.color = Color(j, "background");
      if (j.contains("controller")) {
        std::string c = String(j, "controller", "");
        d.pageController = ControllerIndex(controllers, c);
        if (d.pageController < 0) Fail("member 'controller' names '" + c + "', which the component lacks");
      }
    }
    if (d.kind == UiKind::ProgressBar) {
      d.max = Number(j, "max", 100);
      d.value = Number(j, "value", 0);
      d.color = Color(j, "color");
      d.barColor = Color(j, "barColor");
    }
    if (j.contains("gears")) ReadGears(j["gears"], controllers, d);
    trail_.pop_back();
    return d;
  }

  // Used for component definitions and for children alike. The trail is pushed and popped in pairs
  // here, once for the style and once more for its shadow.
  UiStyle ReadStyle(const Json& j) {
    if (!j.is_object()) Fail("member 'style' must be an object");
    trail_.push_back("style");
    CheckMembers(j, {"radius", "gradient", "outline", "outlineWidth", "shadow", "gloss"});
    UiStyle s;
    s.radius = Number(j, "radius", 0);
    if (s.radius < 0) Fail("member 'radius' must not be negative");
    s.gradient = Color(j, "gradient");
    s.outline = Color(j, "outline");
    // The default width depends on the outline colour, which must be read first: {"outline":
    // "#FF0000"} gives a width of 4, and a style without an outline gives 0.
    s.outlineWidth = Number(j, "outlineWidth", s.outline ? 4 : 0);
    if (s.outlineWidth < 0) Fail("member 'outlineWidth' must not be negative");
    s.gloss = Color(j, "gloss");
    if (j.contains("shadow")) {
      const Json& sh = j["shadow"];
      if (!sh.is_object()) Fail("member 'shadow' must be an object");
      trail_.push_back("shadow");
      CheckMembers(sh, {"color", "offset", "blur"});
      UiShadow shadow;
      // Members missing from the shadow keep the initial values of UiShadow, so "shadow": {} still
      // sets a shadow, whereas leaving the member out sets none.
      shadow.color = Color(sh, "color").value_or(shadow.color);
      shadow.offset = Pair(sh, "offset", shadow.offset);
      shadow.blur = Number(sh, "blur", shadow.blur);
      if (shadow.blur < 0) Fail("member 'blur' must not be negative");
      s.shadow = shadow;
      trail_.pop_back();
    }
    trail_.pop_back();
    return s;
  }

  void ReadText(const Json& j, UiObjectDef& d) {
    d.font = pkg_->defaultFont_;
    if (j.contains("font")) {
      std::string f = String(j, "font", "");
      auto it = fonts_.find(f);
      if (it == fonts_.end()) Fail("member 'font' refers to font item '" + f + "' that the package lacks");
      d.font = it->second;
    }
    d.text = String(j, "text", "");
    d.fontSize = Int(j, "fontSize", 0, 0, 999);
    d.color = Color(j, "color");
    static const Named<UiAlign> kAlign[] = {
        {"left", UiAlign::Left}, {"center", UiAlign::Center}, {"right", UiAlign::Right}};
    d.align = Enum(j, "align", kAlign, UiAlign::Left);
    static const Named<UiVerticalAlign> kVAlign[] = {{"top", UiVerticalAlign::Top},
                                                     {"middle", UiVerticalAlign::Middle},
                                                     {"bottom", UiVerticalAlign::Bottom}};
    d.verticalAlign = Enum(j, "valign", kVAlign, UiVerticalAlign::Top);
    static const Named<UiAutoSize> kAuto[] = {
        {"none", UiAutoSize::None}, {"height", UiAutoSize::Height}, {"both", UiAutoSize::Both}};
    d.autoSize = Enum(j, "autoSize", kAuto, UiAutoSize::Both);
    d.markup = Bool(j, "markup", true);
    d.lineSpacing = Number(j, "lineSpacing", 0);
    d.ellipsis = Bool(j, "ellipsis", false);
  }

  static int ControllerIndex(const std::vector<UiControllerDef>& controllers, const std::string& name) {
    for (std::size_t i = 0; i < controllers.size(); ++i)
      if (controllers[i].name == name) return static_cast<int>(i);
    return -1;
  }

  // Stores one gear for each controller named, with names resolved to indices. `controllers`
  // belongs to the component that holds the object, not to the object itself.
  void ReadGears(const Json& g, const std::vector<UiControllerDef>& controllers, UiObjectDef& d) {
    if (!g.is_object()) Fail("member 'gears' must be an object keyed by controller name");
    // nlohmann::json iterates over an object's keys in sorted order, so the gears are stored by
    // controller name and not in the order of the file.
    for (auto it = g.begin(); it != g.end(); ++it) {
      int ci = ControllerIndex(controllers, it.key());
      if (ci < 0) Fail("gears name controller '" + it.key() + "', which the component lacks");
      const UiControllerDef& c = controllers[ci];
      const Json& rule = it.value();
      if (!rule.is_object()) Fail("gears of '" + it.key() + "' must be an object");
      CheckMembers(rule, {"visible", "position", "text"});
      UiGearDef gear;
      gear.controller = ci;
      if (rule.contains("visible")) {
        if (!rule["visible"].is_array()) Fail("gear 'visible' must be an array of pages");
        // The flag tells an empty list from a missing one: "visible": [] is a rule that names no
        // page, while without the member there is no such rule.
        gear.hasVisible = true;
        for (const Json& p : rule["visible"]) gear.visiblePages.push_back(Page(c, p));
      }
      if (rule.contains("position")) {
        if (!rule["position"].is_object()) Fail("gear 'position' must map pages to [x, y]");
        // The key is wrapped as a JSON string so that Page accepts it as a name or as digits. With
        // pages ["a", "b"], the keys "1" and "b" mean the same page; "b" sorts later, so its value
        // replaces the other.
        for (auto p = rule["position"].begin(); p != rule["position"].end(); ++p)
          gear.position[Page(c, Json(p.key()))] = Pair(p.value(), "gear position of page '" + p.key() + "'");
      }
      if (rule.contains("text")) {
        if (!rule["text"].is_object()) Fail("gear 'text' must map pages to texts");
        for (auto p = rule["text"].begin(); p != rule["text"].end(); ++p) {
          if (!p.value().is_string()) Fail("gear text of page '" + p.key() + "' must be a string");
          gear.text[Page(c, Json(p.key()))] = p.value().get<std::string>();
        }
      }
      d.gears.push_back(std::move(gear));
    }
  }

  // Needs the owner's children to be complete, since tracks are checked against them. Only direct
  // children can be targets, not those nested in an inline component.
  UiTransitionDef ReadTransition(const Json& j, const UiComponentDef& owner) {
    if (!j.is_object()) Fail("every transition must be an object");
    CheckMembers(j, {"name", "tracks"});
    UiTransitionDef t;
    t.name = String(j, "name", "");
    if (t.name.empty()) Fail("a transition has no 'name'");
    trail_.push_back("transition '" + t.name + "'");
    if (!j.contains("tracks") || !j["tracks"].is_array()) Fail("member 'tracks' must be an array");
    static const Named<UiTrackProperty> kProps[] = {{"position", UiTrackProperty::Position},
                                                    {"scale", UiTrackProperty::Scale},
                                                    {"alpha", UiTrackProperty::Alpha},
                                                    {"visible", UiTrackProperty::Visible}};
    for (const Json& tj : j["tracks"]) {
      if (!tj.is_object()) Fail("every track must be an object");
      CheckMembers(tj, {"target", "property", "keys"});
      UiTrackDef track;
      track.target = String(tj, "target", "");
      // An empty or missing target is accepted without a lookup; any other must match the name of
      // a child.
      if (!track.target.empty() && std::none_of(owner.children.begin(), owner.children.end(),
                                                [&](const UiObjectDef& c) { return c.name == track.target; }))
        Fail("a track targets child '" + track.target + "', which the component lacks");
      track.property = Enum(tj, "property", kProps, UiTrackProperty::Position, true);
      if (!tj.contains("keys") || !tj["keys"].is_array() || tj["keys"].empty())
        Fail("a track needs a non-empty array 'keys'");
      for (const Json& kj : tj["keys"]) {
        if (!kj.is_object()) Fail("every key must be an object");
        CheckMembers(kj, {"time", "value", "ease"});
        UiKeyDef k;
        k.time = Number(kj, "time", 0);
        if (k.time < 0) Fail("key times may not be negative");
        if (!kj.contains("value")) Fail("a key has no 'value'");
        const Json& v = kj["value"];
        // The property decides the type of 'value' and where it is stored: a pair fills k.value,
        // an alpha goes into its first number with 0 as the second, and visibility goes into
        // k.flag.
        switch (track.property) {
          case UiTrackProperty::Position:
          case UiTrackProperty::Scale:
            k.value = Pair(v, "a key's 'value'");
            break;
          case UiTrackProperty::Alpha:
            if (!v.is_number()) Fail("an alpha key's 'value' must be a number");
            k.value = {ToFloat(v, "an alpha key's 'value'"), 0};
            break;
          case UiTrackProperty::Visible:
            if (!v.is_boolean()) Fail("a visible key's 'value' must be true or false");
            k.flag = v.get<bool>();
            break;
        }
        // Without 'ease' the key keeps the initial ease of UiKeyDef.
        if (kj.contains("ease")) {
          std::string e = String(kj, "ease", "");
          auto ease = ParseUiEase(e);
          if (!ease) Fail("unknown ease '" + e + "'");
          k.ease = *ease;
        }
        track.keys.push_back(k);
      }
      // Keys may stand in any order in the file. The stable sort keeps file order for equal times:
      // A at 0.5, B at 0 and C at 0.5 become B, A, C.
      std::stable_sort(track.keys.begin(), track.keys.end(),
                       [](const UiKeyDef& a, const UiKeyDef& b) { return a.time < b.time; });
      // After sorting, the last key is the latest one, and it exists because empty 'keys' were
      // refused. Tracks ending at 0.5 and 1.2 raise the duration to 1.2.
      t.duration = std::max(t.duration, track.keys.back().time);
      t.tracks.push_back(std::move(track));
    }
    trail_.pop_back();
    return t;
  }

  // A component that contains itself, directly or through others, would never finish building.
  void CheckCycles() {
    std::map<std::string, int> state;  // 1 visiting, 2 done
    // The two functions call each other and so are named std::function objects captured by
    // reference. `visit` is still empty when `scan` is defined, but it is assigned before either
    // is called.
    std::function<void(const std::string&)> visit;
    std::function<void(const UiComponentDef&, const std::string&)> scan = [&](const UiComponentDef& def,
                                                                              const std::string& from) {
      for (const auto& c : def.children) {
        // A list's default item counts as contained, just like the item a child is made from.
        for (const std::string* url : {&c.item, &c.listItem}) {
          std::string_view pkg, item;
          // Items of other packages are skipped, as their definitions are not at hand here.
          if (url->empty() || !SplitItemUrl(*url, pkg, item) || pkg != pkg_->name()) continue;
          std::string name(item);
          if (state[name] == 1) {
            // item_ was cleared before the search, so the item that holds the closing reference is
            // set here for Fail to name.
            item_ = from;
            Fail("contains itself through item '" + name + "'");
          }
          if (state[name] == 0) visit(name);
        }
        // An inline definition is not an item and has no state of its own; its references count as
        // those of the item around it.
        if (c.inlineDef) scan(*c.inlineDef, from);
      }
    };
    visit = [&](const std::string& name) {
      state[name] = 1;
      const UiItemDef* d = pkg_->FindItem(name);
      if (d && d->component) scan(*d->component, name);
      state[name] = 2;
    };
    for (const auto& d : pkg_->items_)
      if (d.component && state[d.name] == 0) visit(d.name);
  }

  std::string_view text_;
  std::string source_;
  std::unique_ptr<UiPackage> pkg_;
  std::map<std::string, UiItemKind> kinds_;
  std::map<std::string, UiFontDef> fonts_;
  // Name of the item being read, empty outside items. Fail puts it in the error and uses it to
  // look up the file in itemSources_.
  std::string item_;
  std::map<std::string, std::string, std::less<>> itemSources_;
  // Steps from the current item down to the place being read, outermost first. A method that
  // pushes a step must pop it before it returns normally, or later messages would show a wrong
  // path.
  std::vector<std::string> trail_;
};

// Uses a new parser for each call, so no state carries over. Bad input is reported by a
// UiPackageError and not by a null result.
std::unique_ptr<UiPackage> UiPackage::Parse(std::string_view json, const std::string& source) {
  return UiPackageParser(json, source).Run();
}

// Returns null for an unknown name. The pointer refers into items_, so it is valid only while the
// package lives and that vector is not changed.
const UiItemDef* UiPackage::FindItem(std::string_view itemName) const {
  auto it = index_.find(itemName);
  return it == index_.end() ? nullptr : &items_[it->second];
}

bool SplitItemUrl(std::string_view url, std::string_view& package, std::string_view& item) {
  constexpr std::string_view kScheme = "ui://";
  if (url.substr(0, kScheme.size()) != kScheme) return false;
  std::string_view rest = url.substr(kScheme.size());
  auto slash = rest.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 >= rest.size()) return false;
  package = rest.substr(0, slash);
  item = rest.substr(slash + 1);
  return item.find('/') == std::string_view::npos;
}

}  // namespace duv
