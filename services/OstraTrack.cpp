/*
 * Gives the tracking calls empty bodies, so callers need no special case; LevelTime alone does
 * something, returning one record shared by the whole run.
 */
#include "services/OstraTrack.h"

#include "base/PerRun.h"

TimeRecord& OstraTrack::LevelTime() {
  static PerRun<TimeRecord> time;
  return *time;
}
void OstraTrack::LevelStart(int) {}
void OstraTrack::LevelEnd(int, LevelEndType) {}
void OstraTrack::LevelComplete() {}
void OstraTrack::ShowRewardVideo(const std::string&) {}
void OstraTrack::ClickRewardVideo(const std::string&) {}
void OstraTrack::GetResource(ResourceType, float, int) {}
void OstraTrack::CostResource(ResourceType, float) {}
void OstraTrack::WithDraw(const std::string&, float) {}
