/*
 * Fills one top row from a JSON object, field by field; a member that is absent or null keeps the
 * default set in the struct.
 */
#include "game/data/DuvUveBase.h"

#include "game/data/JsonRecord.h"

namespace game {

void ReadJson(const JsonRecord& record, DuvUveBase& row) {
  record.Read("ID", row.ID);
  record.Read("Name", row.Name);
  record.Read("Start", row.Start);
  record.Read("Color", row.Color);
  record.Read("Gold", row.Gold);
  record.Read("PlayerForce", row.PlayerForce);
  record.Read("EnemyForce", row.EnemyForce);
  record.Read("Star1", row.Star1);
  record.Read("Star2", row.Star2);
}

}  // namespace game
