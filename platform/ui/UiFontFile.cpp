#include "platform/ui/UiFontFile.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#if DUV_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace duv {

namespace {
#if DUV_HAVE_FONTCONFIG
// Our texts are Simplified Chinese with Latin digits; ask for a sans face that covers them.
bool MatchSystemFont(UiFontFace* out) {
  // A configuration of our own, destroyed after the one question, leaves fontconfig no process-wide state.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return false;
  FcPattern* want =
      FcNameParse(reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei,sans-serif:lang=zh-cn"));
  if (!want) {
    FcConfigDestroy(config);
    return false;
  }
  // FcFontMatch expects a pattern that has been through both substitutions.
  FcConfigSubstitute(config, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result = FcResultNoMatch;
  FcPattern* got = FcFontMatch(config, want, &result);
  bool ok = false;
  FcChar8* file = nullptr;
  int index = 0;
  FcLangSet* langs = nullptr;
  // fontconfig returns its nearest font even when that lacks the language, so the match counts
  // only if its language set covers Chinese; one listed for another territory is accepted.
  if (got && FcPatternGetString(got, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetLangSet(got, FC_LANG, 0, &langs) == FcResultMatch &&
      FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) != FcLangDifferentLang) {
    FcPatternGetInteger(got, FC_INDEX, 0, &index);
    // The string belongs to `got`, so it is copied before the pattern is destroyed.
    out->file = reinterpret_cast<const char*>(file);
    out->face = index;
    ok = true;
  }
  if (got) FcPatternDestroy(got);
  FcPatternDestroy(want);
  FcConfigDestroy(config);
  return ok;
}
#else
bool MatchSystemFont(UiFontFace*) {
  return false;
}
#endif
}  // namespace

UiFontFace LocateFontFace(const UiFontFace& face) {
  // What the machine has is the same for every engine; one asks fontconfig, the others find the answer.
  static std::mutex knownLock;
  static std::map<std::pair<std::string, int>, UiFontFace> known;
  std::lock_guard lock(knownLock);
  auto key = std::make_pair(face.file, face.face);
  if (auto it = known.find(key); it != known.end()) return it->second;
  UiFontFace found = face;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(face.file, ec)) MatchSystemFont(&found);
  known.emplace(key, found);
  return found;
}

}  // namespace duv
