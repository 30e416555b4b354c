/*
 * Measures the running frame: Update stores its start time, and Busy compares the clock with it on
 * each call.
 */
#include "bundles/Updater.h"

#include "engine/core/Time.h"

namespace AssetBundles {

void Updater::Update() { RealTimeAtFrameStartSinceStartup = engine::Time::realtimeSinceStartup(); }

bool Updater::Busy() const {
  return engine::Time::realtimeSinceStartup() - RealTimeAtFrameStartSinceStartup > kFrameBudgetSeconds;
}

}  // namespace AssetBundles
