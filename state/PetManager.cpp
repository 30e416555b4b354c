/*
 * Keeps the owned pets and the pet in use, and turns that pet's levels into bonuses. Awake reads
 * the saved record, adds the free pets and looks up the config of the pet in use. Level raises and
 * changes of pet go through m_Data and are saved at once. The bonus getters pass through
 * UsedRecord, which needs both an owned record and a config, so m_Data.UsePetKey and Config must
 * change together, as SetUse does.
 */
#include "state/PetManager.h"

#include "base/PerRun.h"
#include "engine/core/Prefs.h"
#include "state/GameData.h"
#include "state/PetSetting.h"
#include "state/SavedRecord.h"
#include "state/TableRow.h"

NZ_DEFINE_COMPONENT(PetManager) {}

namespace {
engine::Ref<PetManager>& Slot() {
  static PerRun<engine::Ref<PetManager>> instance;
  return *instance;
}

constexpr const char* kGuideKey = "_PetGuide_";

int IntValue(const VacuumSetting::ValueInt& row) { return row.value; }
float FloatValue(const VacuumSetting::ValueFloat& row) { return row.value; }
}  // namespace

PetManager* PetManager::Instance() { return Slot().get(); }

// Index 4 is the first that opens pets.
bool PetManager::IsUnlock() { return GameData::GetLevelIndex() > 3; }

bool PetManager::IsGuide() { return engine::Prefs::GetInt(kGuideKey, 0) == 1; }

void PetManager::SetIsGuide(bool shown) {
  // The mark is one-way: once stored, this method cannot take it back.
  if (!shown) return;
  engine::Prefs::SetInt(kGuideKey, 1);
  engine::Prefs::Save();
}

void PetManager::Awake() {
  Slot() = this;
  // Starts from an empty record, so nothing from an earlier Awake stays if no save is read.
  m_Data = PlayerPetData{};
  SavedRecord::Load("PetData", GameData::GetPetData(), [&](const std::string& t) { return m_Data.Deserialize(t); });
  bool added = false;
  if (PetSetting* table = PetSetting::Instance()) {
    for (const auto& ref : table->Pets) {
      const PetConfig* pet = ref.get();
      // Runs after loading so that a free pet already in the save keeps its levels; a fresh record
      // would put them back to 0.
      if (!pet || pet->Unlock != EUnlockType::Free || m_Data.Dic_Data.Contains(pet->name())) continue;
      m_Data.Dic_Data.Set(pet->name(), PetData(pet->name()));
      added = true;
    }
    // Needs the loaded key. OnUsePetChange is not raised here, so listeners must read the first
    // pet themselves.
    Config = table->GetPetData(m_Data.UsePetKey);
  }
  // One save covers all pets added above; with none added, the stored text stays untouched.
  if (added) Save();
}

void PetManager::Save() { GameData::SetPetData(m_Data.Serialize()); }

void PetManager::AddPet(const std::string& key) {
  // Adding an owned pet again must not reset its levels.
  if (m_Data.Dic_Data.Contains(key)) return;
  m_Data.Dic_Data.Set(key, PetData(key));
  Save();
}

bool PetManager::CheckOwn(const std::string& key) const {
  if (m_Data.Dic_Data.Contains(key)) return true;
  PetSetting* table = PetSetting::Instance();
  // A free pet counts as owned even before it has a record.
  return table && table->CheckFree(key);
}

void PetManager::SetUse(const std::string& key) {
  m_Data.UsePetKey = key;
  PetSetting* table = PetSetting::Instance();
  Config = table ? table->GetPetData(key) : nullptr;
  Save();
  // Raised last, so listeners see the new key and config, already saved. It is raised even when
  // the key is the same as before.
  OnUsePetChange.Raise();
}

template <class F>
void PetManager::Raise(const std::string& key, F raise) {
  PetData* d = m_Data.Dic_Data.Find(key);
  // A pet without a record gains no level and causes no save.
  if (!d) return;
  raise(*d);
  Save();
}

// Name is both the method suffix and the PetData field, so the two must match. Raising has no
// upper limit here, and reading gives 0 for a pet without a record.
#define NZ_PET_LEVEL(Name)                                          \
  void PetManager::AddPet##Name(const std::string& key) {           \
    Raise(key, [](PetData& d) { ++d.Name; });                       \
  }                                                                 \
  int PetManager::GetPet##Name(const std::string& key) const {      \
    const PetData* d = m_Data.Dic_Data.Find(key);                   \
    return d ? d->Name : 0;                                         \
  }
NZ_PET_LEVEL(VacuumPowerLv)
NZ_PET_LEVEL(VacuumRotateLv)
NZ_PET_LEVEL(VacuumSuckLv)
NZ_PET_LEVEL(PlayerSpeedLv)
NZ_PET_LEVEL(SellPriceLv)
NZ_PET_LEVEL(BagLv)
NZ_PET_LEVEL(AutoSellLv)
NZ_PET_LEVEL(AutoPropsLv)
#undef NZ_PET_LEVEL

const PetData* PetManager::UsedRecord() const {
  // A non-null result promises that Config is set; the bonus getters and PetDataQF use it without
  // another check.
  if (m_Data.UsePetKey.empty() || !Config) return nullptr;
  // The pet window may put an unowned pet in use; it has no levels, so it gives nothing.
  return m_Data.Dic_Data.Find(m_Data.UsePetKey);
}

#define NZ_PET_BONUS(Type, Bonus, Table, Get, None)              \
  Type PetManager::Bonus() const {                               \
    const PetData* d = UsedRecord();                             \
    return d ? TableRow::Value(Config->Table, d->Table, Get, None) : None; \
  }
NZ_PET_BONUS(float, PetPlayerSpeed, PlayerSpeedLv, FloatValue, 0.0f)
NZ_PET_BONUS(int, PetVacuumPower, VacuumPowerLv, IntValue, 0)
NZ_PET_BONUS(int, PetVacuumRotate, VacuumRotateLv, IntValue, 0)
NZ_PET_BONUS(int, PetVacuumSuck, VacuumSuckLv, IntValue, 0)
NZ_PET_BONUS(float, PetSellPrice, SellPriceLv, FloatValue, 0.0f)
NZ_PET_BONUS(int, PetBag, BagLv, IntValue, 0)
NZ_PET_BONUS(int, PetAutoSell, AutoSellLv, IntValue, 0)
NZ_PET_BONUS(int, PetAutoProps, AutoPropsLv, IntValue, 0)
#undef NZ_PET_BONUS

std::string PetManager::PetDataQF() const {
  const PetData* d = UsedRecord();
  if (!d) return "";
  const PetConfig& c = *Config;
  int level;
  // The first table with rows decides, in this fixed order. A pet with only suck and bag tables
  // reports its suck level, and the bag level is left out.
  if (!c.VacuumPowerLv.empty()) level = d->VacuumPowerLv;
  else if (!c.VacuumRotateLv.empty()) level = d->VacuumRotateLv;
  else if (!c.VacuumSuckLv.empty()) level = d->VacuumSuckLv;
  else if (!c.PlayerSpeedLv.empty()) level = d->PlayerSpeedLv;
  else if (!c.SellPriceLv.empty()) level = d->SellPriceLv;
  else if (!c.BagLv.empty()) level = d->BagLv;
  else if (!c.AutoSellLv.empty()) level = d->AutoSellLv;
  else if (!c.AutoPropsLv.empty()) level = d->AutoPropsLv;
  else return "";
  return m_Data.UsePetKey + ";" + std::to_string(level);
}
