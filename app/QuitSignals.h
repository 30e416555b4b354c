#pragma once
// SIGINT, SIGTERM and SIGHUP end a run the way closing the window does: the handler only notes the
// signal (all it may safely do), the frame loop leaves at the end of the frame, and the game then
// gets the same leave sequence as a normal exit, so it saves. A second signal of the same kind ends
// the process at once. SIGPIPE is ignored meanwhile. The previous handlers come back when the
// object goes.
#include <csignal>

namespace nozzle {

class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  static bool Requested();
  // The signal that asked to quit, 0 when none did.
  static int Signal();

 private:
  struct sigaction previousInt_ {};
  struct sigaction previousTerm_ {};
  struct sigaction previousHup_ {};
  struct sigaction previousPipe_ {};
};

}  // namespace nozzle
