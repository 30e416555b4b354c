#pragma once
// Where the engine reads time from: real time since start, and the wall clock (UTC and the local
// offset). Headless runs and tests inject a fake clock; nothing else reads the OS clock.
#include <atomic>
#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds of real time since the clock started; live, may be read mid-frame.
  virtual double RealtimeSeconds() const = 0;
  // Wall clock as Unix milliseconds (UTC).
  virtual std::int64_t UtcUnixMillis() const = 0;
  // Local time zone offset from UTC, in minutes (e.g. +480 for UTC+8).
  virtual int UtcOffsetMinutes() const = 0;
  // Called by the engine once per frame with the frame's real duration (fake clocks advance).
  virtual void OnFrame(double dt) { (void)dt; }
};

// The OS clock: steady real time and the system wall clock.
class SystemClock final : public Clock {
 public:
  SystemClock();
  double RealtimeSeconds() const override;
  std::int64_t UtcUnixMillis() const override;
  int UtcOffsetMinutes() const override;

 private:
  std::int64_t startNanos_;
};

// A clock that only moves when told to. With `advanceWithFrames`, each engine frame moves real
// time and the wall clock forward by the frame's dt.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(std::int64_t utcUnixMillis = 1767225600000LL /* 2026-01-01 00:00 UTC */,
                     int utcOffsetMinutes = 0, bool advanceWithFrames = true)
      : utcStartMillis_(utcUnixMillis), offsetMinutes_(utcOffsetMinutes), advanceWithFrames_(advanceWithFrames) {}

  double RealtimeSeconds() const override { return realtime_.load(); }
  std::int64_t UtcUnixMillis() const override;
  int UtcOffsetMinutes() const override { return offsetMinutes_; }
  void OnFrame(double dt) override {
    if (advanceWithFrames_) Advance(dt);
  }

  // Moves real time and the wall clock forward together.
  void Advance(double seconds) {
    AdvanceRealtime(seconds);
    wallOffsetSeconds_ += seconds;
  }
  // Moves only real time (work inside a frame). Safe from another thread while the engine reads
  // real time, e.g. a test server that lets time pass while a request waits.
  void AdvanceRealtime(double seconds) { realtime_.store(realtime_.load() + seconds); }
  // Sets the wall clock (e.g. the player changed the device date); real time is unaffected.
  void SetUtcUnixMillis(std::int64_t ms) {
    utcStartMillis_ = ms;
    wallOffsetSeconds_ = 0;
  }
  void SetUtcOffsetMinutes(int minutes) { offsetMinutes_ = minutes; }
  void SetAdvanceWithFrames(bool on) { advanceWithFrames_ = on; }

 private:
  std::atomic<double> realtime_{0.0};
  std::int64_t utcStartMillis_;
  double wallOffsetSeconds_ = 0;
  int offsetMinutes_;
  bool advanceWithFrames_;
};

}  // namespace engine
