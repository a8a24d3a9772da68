/*
 * Fills one bot-name row; an absent or null member keeps its default.
 */
#include "game/data/NameBase.h"

#include "game/data/JsonRecord.h"

namespace game {

void ReadJson(const JsonRecord& record, NameBase& row) {
  record.Read("ID", row.ID);
  record.Read("Name_zh", row.Name_zh);
}

}  // namespace game
