// The browser build breaks lines by a reduced set of rules of its own (platform/webcompat/linebreak.h); on
// every text the game ships it must find the break opportunities libunibreak finds natively, or a window's
// text would wrap differently in the browser.
#include <stddef.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace web_rules {
#include "platform/webcompat/linebreak.h"
}
#include <linebreak.h>

namespace {

std::u32string Decode(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

void Collect(const nlohmann::json& j, std::vector<std::string>& texts) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    for (unsigned char c : s)
      if (c >= 0x80) {
        texts.push_back(s);
        break;
      }
  } else if (j.is_structured()) {
    for (const auto& v : j) Collect(v, texts);
  }
}

// "0" and "1" per code point boundary: may a line break after this character.
std::string Breaks(const std::u32string& text, bool native) {
  std::vector<char> brks(text.size());
  if (native) {
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), "zh", brks.data());
  } else {
    web_rules::set_linebreaks_utf32(reinterpret_cast<const web_rules::utf32_t*>(text.data()), text.size(),
                                    "zh", brks.data());
  }
  std::string out;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) out += brks[i] == LINEBREAK_ALLOWBREAK ? '1' : '0';
  return out;
}

TEST(BrowserLineBreaks, AgreeWithLibunibreakOnEveryTextTheGameShips) {
  init_linebreak();
  std::vector<std::string> texts = {"开启 3 人联机（限时）！", "“好的”，我们走吧。", "Level：1",
                                    "第2关 ABC def"};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(DUV_SOURCE_DIR "/assets")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    Collect(nlohmann::json::parse(in, nullptr, false), texts);
  }
  ASSERT_GT(texts.size(), 50u);
  int differing = 0;
  for (const std::string& t : texts) {
    const std::u32string u = Decode(t);
    const std::string native = Breaks(u, true), web = Breaks(u, false);
    if (native != web && ++differing <= 10)
      ADD_FAILURE() << t << "\n native " << native << "\n web    " << web;
  }
  EXPECT_EQ(differing, 0) << "of " << texts.size() << " texts";
}

}  // namespace
