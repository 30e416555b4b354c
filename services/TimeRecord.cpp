/*
 * Measures elapsed time as the difference of two clock readings, so 2500 ms gives 2.5 seconds.
 */
#include "services/TimeRecord.h"

#include "base/DateTime.h"

void TimeRecord::StartRecord() { time = DateTime::NowLocalMillis(); }

double TimeRecord::GetTime() const { return static_cast<double>(DateTime::NowLocalMillis() - time) / 1000.0; }

void TimeRecord::RecordTime() {
  // Must come before the restart, which resets the elapsed time.
  totalSeconds += GetTime();
  StartRecord();
}
