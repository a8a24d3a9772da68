/*
 * Appends the rows table by table, so a faulty row throws out of the whole read and later tables
 * stay unread.
 */
#include "game/data/JsonConfigs.h"

#include "game/data/JsonRecord.h"

namespace game {

void ReadJson(const JsonRecord& record, JsonConfigs& configs) {
  ReadRows(record, "NameBase", configs.NameBase);
  ReadRows(record, "DuvUveBase", configs.DuvUveBase);
  ReadRows(record, "SceneBase", configs.SceneBase);
}

}  // namespace game
