#pragma once
// The owned vehicles and the vehicle in use, saved under "VehicleData" as their list; the map by
// key is the working form.
#include <string>
#include <vector>

#include "state/OrderedMap.h"
#include "state/VehicleData.h"

class PlayerVehicleData {
 public:
  std::vector<VehicleData> List_Data;
  // "" rides nothing.
  std::string UseKey;
  OrderedMap<std::string, VehicleData> Dic_Data;

  template <class V>
  void Visit(V& v) {
    v("List_Data", List_Data);
    v("UseKey", UseKey);
  }

  std::string Serialize();
  bool Deserialize(const std::string& text);
};
