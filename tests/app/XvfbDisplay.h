#pragma once
// A virtual X display for tests that need a window: starts Xvfb on a display number it picks
// itself, waits (bounded) until it accepts connections, and stops it when the object goes.
#include <string>
#include <sys/types.h>

namespace nztest {

class XvfbDisplay {
 public:
  XvfbDisplay() = default;
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // False with why() set when there is no Xvfb or it does not come up in time.
  bool Start(int width = 720, int height = 1280, int depth = 24);
  void Stop();
  // ":N" once started.
  const std::string& name() const { return name_; }
  const std::string& why() const { return why_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
  std::string why_;
};

}  // namespace nztest
