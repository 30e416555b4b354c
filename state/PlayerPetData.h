#pragma once
// The owned pets and the pet in use, saved under "PetData" as their list; the map by key is the
// working form.
#include <string>
#include <vector>

#include "state/OrderedMap.h"
#include "state/PetData.h"

class PlayerPetData {
 public:
  std::vector<PetData> List_Data;
  // "" for none.
  std::string UsePetKey;
  OrderedMap<std::string, PetData> Dic_Data;

  template <class V>
  void Visit(V& v) {
    v("List_Data", List_Data);
    v("UsePetKey", UsePetKey);
  }

  std::string Serialize();
  bool Deserialize(const std::string& text);
};
