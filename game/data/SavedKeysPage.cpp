#include "game/data/SavedKeysPage.h"

#include <sstream>

#include "game/data/DataInfos.h"
#include "game/data/SavedKeys.h"

namespace game {

namespace {

const char* TypeName(SavedType t) {
  switch (t) {
    case SavedType::Int:
      return "integer";
    case SavedType::Float:
      return "float";
    case SavedType::String:
      return "string";
  }
  return "";
}

std::string KeyCell(const SavedKey& k) {
  std::string cell = "\"" + std::string(k.key) + "\"";
  if (k.perItem) cell += " + n, n = 1 to " + std::to_string(DataInfos::kLastKeyedId);
  return cell;
}

std::string ValueCell(const SavedKey& k, double v) {
  return k.type == SavedType::String ? "\"" + std::string(k.text) + "\"" : SavedNumberText(v);
}

std::string FirstRunCell(const SavedKey& k) {
  if (!k.firstRun)
    return k.value != 0 ? "none; " + ValueCell(k, k.value) + " where it is first needed" : "none";
  if (k.perItem) return ValueCell(k, k.firstItem) + " for n = 1, else " + ValueCell(k, k.value);
  return ValueCell(k, k.value);
}

}  // namespace

std::string SavedKeysPage() {
  std::string page =
      "# Saved keys\n"
      "\n"
      "Every key the game keeps in the preference store. This page is written out of the table in\n"
      "`game/data/SavedKeys.cpp`; a test fails when the two differ, and prints the page the table gives.\n"
      "\n"
      "- The first-run values are written at start, before any screen, to every key that lacks one "
      "(per-item\n"
      "  keys ID by ID, then the others in the order of the table). A key without one is written first "
      "where\n"
      "  it is used.\n"
      "- Then each stored value is checked against what its key means (\"valid values\"); one that is not "
      "takes\n"
      "  its first-run value, with one warning line in the log naming the key.\n"
      "- A replay stores every key of this table that the store holds, so a recorded run starts from the "
      "same\n"
      "  saved state.\n"
      "\n"
      "| key | type | first-run value | valid values | meaning |\n"
      "|---|---|---|---|---|\n";
  for (const SavedKey& k : SavedKeys())
    page += "| " + KeyCell(k) + " | " + TypeName(k.type) + " | " + FirstRunCell(k) + " | " +
            AllowedValues(k) + " | " + std::string(k.meaning) + " |\n";
  return page;
}

}  // namespace game
