/*
 * Keeps a sliding window of the latest 60 durations, in seconds, and formats their mean and
 * maximum for display.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace nozzle {

namespace {
constexpr std::size_t kWindow = 60;
}

void FrameTimes::Add(double seconds) {
  samples_.push_back(seconds);
  while (samples_.size() > kWindow) samples_.pop_front();
}

double FrameTimes::mean() const {
  if (samples_.empty()) return 0;
  return std::accumulate(samples_.begin(), samples_.end(), 0.0) / static_cast<double>(samples_.size());
}

double FrameTimes::worst() const {
  return samples_.empty() ? 0 : *std::max_element(samples_.begin(), samples_.end());
}

std::string FrameTimes::Text() const {
  if (samples_.empty()) return {};
  const double m = mean();
  char buf[96];
  // The rate is the inverse of the mean duration: 0.02 s prints as 20.0 ms and 50 fps. A zero mean
  // prints 0 fps instead of dividing by zero.
  std::snprintf(buf, sizeof buf, "%.1f ms  %.0f fps\nworst %.1f ms", m * 1000.0, m > 0 ? 1.0 / m : 0.0,
                worst() * 1000.0);
  return buf;
}

}  // namespace nozzle
