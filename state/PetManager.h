#pragma once
// The owned pets with their ability levels and the pet in use ("PetData"). The pet in use gives
// its bonuses from its tables at its levels: none when no pet is in use, when the pet is not owned
// or when its table is empty; a level beyond its table reads the table's last row.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "state/PetConfig.h"
#include "state/PlayerPetData.h"

class PetManager : public engine::Behaviour {
  NZ_COMPONENT(PetManager, engine::Behaviour)

 public:
  static PetManager* Instance();
  void Awake() override;

  // Pets open once the highest unlocked level index is above 3.
  static bool IsUnlock();
  // "_PetGuide_": the pet introduction was shown. Setting false does nothing.
  static bool IsGuide();
  static void SetIsGuide(bool shown);

  PlayerPetData m_Data;
  // The pet in use, none when no pet of that key exists.
  engine::Ref<PetConfig> Config;
  engine::Event<> OnUsePetChange;

  const std::string& UseKey() const { return m_Data.UsePetKey; }
  void AddPet(const std::string& key);
  bool CheckOwn(const std::string& key) const;
  // No ownership check: the pet window puts the table's first pet in use.
  void SetUse(const std::string& key);

  void AddPetVacuumPowerLv(const std::string& key);
  void AddPetVacuumRotateLv(const std::string& key);
  void AddPetVacuumSuckLv(const std::string& key);
  void AddPetPlayerSpeedLv(const std::string& key);
  void AddPetSellPriceLv(const std::string& key);
  void AddPetBagLv(const std::string& key);
  void AddPetAutoSellLv(const std::string& key);
  void AddPetAutoPropsLv(const std::string& key);

  int GetPetVacuumPowerLv(const std::string& key) const;
  int GetPetVacuumRotateLv(const std::string& key) const;
  int GetPetVacuumSuckLv(const std::string& key) const;
  int GetPetPlayerSpeedLv(const std::string& key) const;
  int GetPetSellPriceLv(const std::string& key) const;
  int GetPetBagLv(const std::string& key) const;
  int GetPetAutoSellLv(const std::string& key) const;
  int GetPetAutoPropsLv(const std::string& key) const;

  // Bonuses of the pet in use.
  float PetPlayerSpeed() const;
  int PetVacuumPower() const;
  int PetVacuumRotate() const;
  int PetVacuumSuck() const;
  float PetSellPrice() const;
  int PetBag() const;
  int PetAutoSell() const;
  int PetAutoProps() const;

  // The pet in use and the level of its first ability ("Pet2;2"); "" when none.
  std::string PetDataQF() const;
  void Save();

 private:
  // The record of the pet in use when it is owned and names a pet of the table.
  const PetData* UsedRecord() const;
  template <class F>
  void Raise(const std::string& key, F raise);
};
