// docs/saved-keys.md is the page the table of saved keys gives.
#include "game/data/SavedKeysPage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace game {
namespace {

TEST(SavedKeysPage, TheDocsPageIsTheTables) {
  const std::string path = std::string(DUV_SOURCE_DIR) + "/docs/saved-keys.md";
  const std::string want = SavedKeysPage();
  if (const char* write = std::getenv("DUV_WRITE_DOCS"); write && std::string(write) == "1")
    std::ofstream(path, std::ios::binary) << want;
  std::ifstream in(path, std::ios::binary);
  std::stringstream page;
  page << in.rdbuf();
  EXPECT_EQ(page.str(), want)
      << path << " differs from the table in game/data/SavedKeys.cpp; "
      << "DUV_WRITE_DOCS=1 build/tests/test_game_data --gtest_filter='SavedKeysPage.*' "
         "writes it";
}

}  // namespace
}  // namespace game
