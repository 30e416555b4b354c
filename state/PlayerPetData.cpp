/*
 * Converts pet records between map and JSON; a text that does not read leaves the map as it was.
 */
#include "state/PlayerPetData.h"

#include "engine/core/JsonRecord.h"

std::string PlayerPetData::Serialize() {
  List_Data = Dic_Data.Values();
  return engine::JsonRecord::ToText(*this);
}

bool PlayerPetData::Deserialize(const std::string& text) {
  if (!engine::JsonRecord::FromText(text, *this)) return false;
  Dic_Data.Assign(List_Data, [](const PetData& d) { return d.Key; });
  return true;
}
