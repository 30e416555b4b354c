/*
 * Converts level records between map and JSON; changes made only in List_Data are lost when
 * Serialize refills it.
 */
#include "state/PlayerLevelData.h"

#include "engine/core/JsonRecord.h"

std::string PlayerLevelData::Serialize() {
  List_Data = Dic_Data.Values();
  return engine::JsonRecord::ToText(*this);
}

bool PlayerLevelData::Deserialize(const std::string& text) {
  if (!engine::JsonRecord::FromText(text, *this)) return false;
  Dic_Data.Assign(List_Data, [](const LevelData& d) { return d.Key; });
  return true;
}
