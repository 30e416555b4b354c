#pragma once
// Recent frame durations for the frame-time overlay: mean and worst over the last second or so.
#include <deque>
#include <string>

namespace nozzle {

class FrameTimes {
 public:
  void Add(double seconds);
  double mean() const;
  double worst() const;
  // "16.7 ms  60 fps\nworst 21.3 ms"; empty before the first frame.
  std::string Text() const;

 private:
  std::deque<double> samples_;
};

}  // namespace nozzle
