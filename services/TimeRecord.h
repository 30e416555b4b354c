#pragma once
// A stopwatch on the local wall clock: the last start and the seconds recorded so far.
#include <cstdint>

class TimeRecord {
 public:
  void StartRecord();
  // Seconds since the last start.
  double GetTime() const;
  // Adds the seconds since the last start to the total and starts again.
  void RecordTime();
  void ResetRecordTime() { totalSeconds = 0; }
  double GetRecordTime() const { return totalSeconds; }

  std::int64_t time = 0;  // local milliseconds of the last start
  double totalSeconds = 0;
};
