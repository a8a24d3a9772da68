#include "platform/ui/UiFontFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A package naming a font file this system lacks still gets a CJK face, so the texts do not turn into
// estimated boxes; a file that exists is used as named.
TEST(UiFontFile, AMissingFileIsReplacedByTheSystemsCjkFaceAndAPresentOneKept) {
  duv::UiFontFace present;  // the kit's default, installed with the game
  ASSERT_TRUE(std::filesystem::exists(present.file));
  EXPECT_EQ(duv::LocateFontFace(present), present);

  duv::UiFontFace missing{"/nonexistent/fonts/some-cjk-font.ttc", 1};
  duv::UiFontFace found = duv::LocateFontFace(missing);
  EXPECT_NE(found.file, missing.file);
  EXPECT_TRUE(std::filesystem::exists(found.file)) << found.file;
  duv::UiFonts fonts;
  EXPECT_TRUE(fonts.IsReal(missing));
}

}  // namespace
