#pragma once
// The idle coin generator ("GeneratorData"). Once opened it produces units at Speed per minute of
// UTC time, also while the game is closed, up to Storage. While running it catches up about once a
// minute of real time and then raises OnCountUpdate. Saved levels beyond their tables read the last
// row; an empty table gives 0.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "state/GeneratorData.h"

class GeneratorConfig;

class GeneratorManager : public engine::Behaviour {
  NZ_COMPONENT(GeneratorManager, engine::Behaviour)

 public:
  static GeneratorManager* Instance();
  void Awake() override;
  void Update() override;

  // The generator opens once the highest unlocked level index is above 4.
  static bool IsUnlock();
  // "_GeneratorGuide_": the introduction was shown. Setting false does nothing.
  static bool IsGuide();
  static void SetIsGuide(bool shown);

  GeneratorData m_Data;
  bool b_IsOpen = false;
  // Real time since start-up at the last accrual.
  float lastUpdateTime = 0;
  // Seconds of real time after lastUpdateTime at which the next accrual is due.
  float updateInterval = 0;
  engine::Event<> OnCountUpdate;

  bool IsOpen() const { return b_IsOpen; }
  // Opening is for good: false, or a second opening, does nothing.
  void SetIsOpen(bool open);

  int GeneratorIndex() const { return m_Data.Index; }
  GeneratorConfig* Generator() const;
  // The next tier, while there is one.
  bool AddIndex();
  int PriceLv() const { return m_Data.PriceLv; }
  void SetPriceLv(int level);
  int SpeedLv() const { return m_Data.SpeedLv; }
  void SetSpeedLv(int level);
  int StorageLv() const { return m_Data.StorageLv; }
  void SetStorageLv(int level);
  // Sale multiplier.
  float Price() const;
  // Units per minute.
  int Speed() const;
  int Storage() const;
  int Count() const { return m_Data.Count; }
  std::int64_t LastTimeStamp() const { return m_Data.LastTimeStamp; }

  void UpdateCount();
  // Empties the storage; the window pays first.
  void SellCount();
  void Save();
};
