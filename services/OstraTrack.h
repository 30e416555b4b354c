/*
 * Static entry points for level, video, resource and withdrawal events, which callers may use in
 * any order since the calls have no effect; the level time record is the only state.
 */
#pragma once
// A second tracking facade the game keeps for one market; it sends nothing.
#include <string>

#include "services/TimeRecord.h"

class OstraTrack {
 public:
  enum class LevelEndType : int { uncompleted = 0, success = 1, fail = 2 };
  enum class ResourceType : int { coin = 0, cash = 1, coupon = 2 };

  // Returns a reference to the shared record, so changes made through it are seen by later
  // callers.
  static TimeRecord& LevelTime();
  static void LevelStart(int id);
  static void LevelEnd(int id, LevelEndType type);
  static void LevelComplete();
  static void ShowRewardVideo(const std::string& sceneId);
  static void ClickRewardVideo(const std::string& sceneId);
  static void GetResource(ResourceType type, float value, int source);
  static void CostResource(ResourceType type, float value);
  static void WithDraw(const std::string& taskId, float value);
};
