// The records the game keeps as JSON text in its preferences: levels, pets, vehicles and the
// level snapshot, read back from whatever the store holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "state/LevelPlayData.h"
#include "state/PlayerLevelData.h"
#include "state/PlayerPetData.h"
#include "state/PlayerVehicleData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nzfuzz::StartEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  PlayerLevelData levels;
  if (levels.Deserialize(text)) levels.Serialize();
  PlayerPetData pets;
  if (pets.Deserialize(text)) pets.Serialize();
  PlayerVehicleData vehicles;
  if (vehicles.Deserialize(text)) vehicles.Serialize();
  LevelPlayData snapshot;
  if (snapshot.Deserialize(text)) snapshot.Serialize();
  return 0;
}
