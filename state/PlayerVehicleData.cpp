/*
 * Turns the vehicle record into text and back; Serialize() refreshes List_Data from Dic_Data
 * first, and Deserialize() rebuilds the map from the list.
 */
#include "state/PlayerVehicleData.h"

#include "engine/core/JsonRecord.h"

std::string PlayerVehicleData::Serialize() {
  List_Data = Dic_Data.Values();
  return engine::JsonRecord::ToText(*this);
}

bool PlayerVehicleData::Deserialize(const std::string& text) {
  if (!engine::JsonRecord::FromText(text, *this)) return false;
  Dic_Data.Assign(List_Data, [](const VehicleData& d) { return d.Key; });
  return true;
}
