#pragma once
// Small helpers shared by windows, the play field and the managers: time stamps, count-down texts,
// button haptics, shared waits and weighted award draws.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "state/AwardConfig.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class TUtility {
 public:
  inline static const engine::WaitSeconds WaitForSec_0_5{0.5f};
  inline static const engine::WaitSeconds WaitForSec_1_0{1.0f};
  inline static const engine::WaitSeconds WaitForSec_2_0{2.0f};
  inline static const engine::WaitSeconds WaitForSec_3_0{3.0f};
  inline static const engine::WaitSeconds WaitForSec_5_0{5.0f};
  inline static const engine::WaitEndOfFrame WaitEndFrame{};

  // Haptic feedback of that type while the vibration setting is on.
  static void Vibrate(int intensity);
  // Whole seconds since 1970-01-01 00:00 UTC, rounded down.
  static std::int64_t TimeStampNow();

  // "mm:ss" with the minutes uncapped.
  static std::string GetTimeLED_Min(int seconds);
  // "hh:mm:ss" with the hours uncapped.
  static std::string GetTimeLED_Hour(int seconds);
  // Days, the localised day unit (key "2087"), a blank, then hh:mm:ss within the day.
  static std::string GetTimeLED_Day(int seconds);
  // From a whole day on: days and the day unit; below: hh:mm:ss.
  static std::string GetTimeLED_DayToHour(int seconds);

  // Weighted random ordering: (index, score) pairs, highest score first.
  static std::vector<std::pair<int, int>> CaculatWeight(const std::vector<AwardConfig*>& awards);
  static std::vector<AwardConfig*> GetRandomAwardByWeight(const std::vector<AwardConfig*>& awards, int count);
  static int GetAwardIndexByWeight(const std::vector<AwardConfig*>& awards);
  static AwardConfig* GetAwardConfigByWeight(const std::vector<AwardConfig*>& awards);
  static std::vector<AwardConfig*> GetSortAwardByWeight(const std::vector<AwardConfig*>& awards);
  // A draw from a pool holding each award Weight times, skipping `ignore`; none when nothing can
  // be drawn.
  static AwardConfig* GetRandomAwardByMulti(const std::vector<AwardConfig*>& awards,
                                            const std::vector<AwardConfig*>* ignore = nullptr);

  // The screen's long side over its short side exceeds 1.8277777.
  static bool IsIphoneXSeries();

  // A copy of the template "Particles/" + name under `parent`, destroyed after its effect's main
  // duration. Null when there is no such template or it holds no particle system (then the copy
  // is destroyed at once).
  static engine::ParticleSystem* CreatParticle(const std::string& name, engine::Transform* parent);
  // The mouse button is held and a physics ray from the main camera through the pointer hits an
  // object on the layer "UI".
  static bool CheckMouseOnPointUI(int button);
};
