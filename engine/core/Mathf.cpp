/*
 * Gives bad component accesses a log entry and a per-thread float that takes the stray write.
 */
#include "engine/core/Mathf.h"

#include "engine/core/Log.h"

namespace engine::detail {

void ReportIndexOutOfRange(const char* type, int index) {
  Log::Errorf("{}: component index {} is out of range", type, index);
}

float& DiscardedComponent() {
  thread_local float discarded = 0.0f;
  discarded = 0.0f;
  return discarded;
}

}  // namespace engine::detail
