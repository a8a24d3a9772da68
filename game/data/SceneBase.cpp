/*
 * Fills one arena row; an absent Lock stays 0, below every valid top ID.
 */
#include "game/data/SceneBase.h"

#include "game/data/JsonRecord.h"

namespace game {

void ReadJson(const JsonRecord& record, SceneBase& row) {
  record.Read("ID", row.ID);
  record.Read("Name", row.Name);
  record.Read("Lock", row.Lock);
}

}  // namespace game
