#include "app/QuitSignals.h"

namespace nozzle {

namespace {
volatile std::sig_atomic_t gSignal = 0;

extern "C" void NoteQuitSignal(int signal) { gSignal = signal; }
}  // namespace

QuitSignals::QuitSignals() {
  gSignal = 0;
  struct sigaction action {};
  action.sa_handler = &NoteQuitSignal;
  sigemptyset(&action.sa_mask);
  // Once noted, the default comes back: a second Ctrl-C does not wait for the save.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, &previousInt_);
  sigaction(SIGTERM, &action, &previousTerm_);
  // A closed terminal or a logout hangs the game up: the player still left it, so it saves.
  sigaction(SIGHUP, &action, &previousHup_);
  // A closed pipe on stdout or stderr (the launcher or the logger gone) must not end the game
  // unsaved: the write fails instead and the game goes on.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previousPipe_);
}

QuitSignals::~QuitSignals() {
  sigaction(SIGINT, &previousInt_, nullptr);
  sigaction(SIGTERM, &previousTerm_, nullptr);
  sigaction(SIGHUP, &previousHup_, nullptr);
  sigaction(SIGPIPE, &previousPipe_, nullptr);
}

bool QuitSignals::Requested() { return gSignal != 0; }

int QuitSignals::Signal() { return gSignal; }

}  // namespace nozzle
