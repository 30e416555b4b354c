#pragma once
// The pet table (resource "Pet Setting"), by key through a dictionary built right after loading.
#include <map>
#include <string>
#include <vector>

#include "engine/core/JsonAsset.h"
#include "engine/core/Ref.h"
#include "state/PetConfig.h"

class PetSetting : public engine::JsonAsset {
 public:
  std::vector<engine::AssetRef<PetConfig>> Pets;
  std::map<std::string, engine::Ref<PetConfig>> Dic_Pet;

  template <class V>
  void Visit(V& v) {
    v("Pets", Pets);
  }

  static constexpr const char* kResourceName = "Pet Setting";
  static PetSetting* Instance();

  void OnLoaded() override;
  PetConfig* GetPetData(const std::string& key);
  // The pet exists and is free.
  bool CheckFree(const std::string& key);

 private:
  bool dicBuilt_ = false;
};
