#include "app/Runner.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/ContentFolder.h"
#include "app/DataDirLock.h"
#include "app/LevelLauncher.h"
#include "app/LogFile.h"
#include "app/QuitSignals.h"
#include "app/Summary.h"
#include "app/WindowRunner.h"
#include "app/autoplay/AutoplayDriver.h"
#include "content/Content.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "native/plugin/DesktopPlugin.h"
#include "state/LevelSetting.h"

namespace nozzle {

namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// False (after saying so) when the summary file could not be written.
bool WriteSummary(const RunnerOptions& o, const nlohmann::ordered_json& summary) {
  std::string text = summary.dump();
  std::cout << text << std::endl;
  if (o.summaryJson.empty()) return true;
  std::ofstream out(o.summaryJson);
  if (out) out << text << '\n';
  if (out.flush()) return true;
  std::cerr << "nozzle: cannot write the summary " << o.summaryJson << "\n";
  return false;
}

// A game that cannot save must not start: every coin and level would be lost when it ends.
bool SavesUsable(const engine::Engine& engine) {
  if (engine.prefsError().empty()) return true;
  std::cerr << "nozzle: cannot use the saved progress " << engine.prefsError()
            << "\nnozzle: not starting a game that could not be saved\n";
  return false;
}

// What the store still holds only in memory is lost when the game ends: a run that leaves so did
// not keep its progress, and says so instead of ending as a success.
bool ProgressSaved(engine::Engine& engine) {
  bool saved = true;
  engine::PrefsStore* store = engine.prefs();
  if (store && !store->Flush()) {
    std::cerr << "nozzle: the progress could not be saved: " << store->PendingCount()
              << " value(s) could not be written to " << engine::Resources::persistentDataPath()
              << "/prefs.db and are lost\n";
    saved = false;
  }
  // Files beside the store, such as a level's dust mask, whose older copy no longer fits the rest.
  for (const auto& [path, reason] : engine.unsavedFiles()) {
    std::cerr << "nozzle: the progress could not be saved: " << path << " could not be written ("
              << reason << "); an older copy or none is left\n";
    saved = false;
  }
  return saved;
}

// How a run that ran ends: by a signal (after saving, as the shell reports a signal), or normally.
int ExitCode(int normal) {
  const int signal = QuitSignals::Signal();
  return signal ? 128 + signal : normal;
}

// The same start for both modes: the seed, the content, the desktop plugin, the first scene, and
// the chosen level and the autoplay driver when asked for. 0 when the game started, else the exit
// code.
int StartGame(const RunnerOptions& o, AutoplayDriver*& driver) {
  driver = nullptr;
  if (o.seed) engine::Random::InitState(static_cast<int>(*o.seed));
  RegisterContent();
  if (o.level) {
    const int count = LevelSetting::LevelCount();
    if (*o.level < 1 || *o.level > count) {
      std::cerr << "nozzle: --level " << *o.level << " is not a level of the game; the levels are 1 to " << count << "\n";
      return 2;
    }
  }
  DesktopPlugin::Install();
  engine::Scenes::LoadScene("ApplicationScene");
  if (o.level) LevelLauncher::Install(*o.level - 1);
  if (o.autoplay) driver = &AutoplayDriver::Install();
  return 0;
}

}  // namespace

int RunGame(const RunnerOptions& options) {
  RunnerOptions o = options;
  std::vector<std::string> looked;
  o.contentDir = ContentFolder::Locate(&looked);
  if (o.contentDir.empty()) {
    std::cerr << "nozzle: the game's content is missing; looked for levels/ and resources/ in";
    for (const std::string& dir : looked) std::cerr << " " << dir;
    std::cerr << "\n";
    return 1;
  }
  if (!o.summaryJson.empty() && !std::ofstream(o.summaryJson, std::ios::app)) {
    std::cerr << "nozzle: cannot write the summary " << o.summaryJson << "\n";
    return 2;
  }
  if (o.headless && !o.screenshot.empty()) {
    std::cerr << "nozzle: --screenshot needs a window; a headless run draws nothing\n";
    return 2;
  }
  DataDirLock lock;
  switch (lock.Acquire(o.dataDir)) {
    case DataDirLock::Result::Locked:
      break;
    case DataDirLock::Result::InUse:
      std::cerr << "nozzle: the data folder " << o.dataDir << " is in use by another running game\n";
      return 1;
    case DataDirLock::Result::Failed:
      std::cerr << "nozzle: cannot use the data folder " << o.dataDir << ": " << lock.error() << "\n";
      return 1;
  }
  QuitSignals signals;
  LogFile log(o.dataDir + "/nozzle.log");
  if (!o.headless && !HasDisplay()) {
    if (!o.screenshot.empty()) {
      std::cerr << "nozzle: no display found for the screenshot\n";
      return 1;
    }
    std::cerr << "nozzle: no display found, running headless" << (o.autoplay ? "" : " with autoplay") << "\n";
    o.headless = true;
    o.autoplay = true;
  }
  if (!o.headless) {
    int code = 0;
    bool summaryWritten = true;
    AutoplayDriver* windowDriver = nullptr;
    bool progressSaved = true;
    WindowHooks hooks{[&] { return SavesUsable(engine::Engine::Get()) ? StartGame(o, windowDriver) : 1; },
                      [&](const RunStats& stats) {
                        progressSaved = ProgressSaved(engine::Engine::Get());
                        summaryWritten = WriteSummary(o, BuildSummary(stats));
                      }};
    if (RunWindowed(o, hooks, code)) {
      if (code == 0 && !progressSaved) return 1;
      if (code == 0 && !summaryWritten) code = 1;
      return code == 0 ? ExitCode(0) : code;
    }
    if (!o.screenshot.empty()) {
      std::cerr << "nozzle: no window could be opened for the screenshot\n";
      return 1;
    }
    std::cerr << "nozzle: no window could be opened, running headless" << (o.autoplay ? "" : " with autoplay") << "\n";
    o.headless = true;
    o.autoplay = true;
  }
  if (!o.frames && !o.seconds) o.seconds = 300.0;

  auto wallStart = std::chrono::steady_clock::now();
  engine::SystemClock system;
  engine::EngineConfig cfg;
  cfg.fixedDt = 1.0 / 60.0;
  // Headless time is simulated: the wall clock starts at the real date and moves with the frames.
  cfg.clock = o.clockStartMillis ? std::make_shared<engine::FakeClock>(*o.clockStartMillis, 0)
                                 : std::make_shared<engine::FakeClock>(system.UtcUnixMillis(), system.UtcOffsetMinutes());
  cfg.dataDir = o.dataDir;
  cfg.contentDir = o.contentDir;
  cfg.headless = true;
  // Nothing hears a headless run: its clips keep their lengths, not their samples.
  cfg.keepSoundSamples = false;
  engine::Engine engine(cfg);
  if (!SavesUsable(engine)) return 1;
  AutoplayDriver* driver = nullptr;
  if (int code = StartGame(o, driver)) return code;

  RunStats stats;
  auto running = [&] { return !engine.QuitRequested() && !QuitSignals::Requested(); };
  if (o.frames) {
    for (long i = 0; i < *o.frames && running(); ++i) engine.Tick();
  } else {
    // As Engine::RunSeconds counts: a float limit's rounding must not cost a whole frame.
    const double end = engine.time().unscaledTime + *o.seconds - 1e-5;
    while (engine.time().unscaledTime < end && running()) engine.Tick();
  }
  // The end of a run is the player leaving the game: everything that saves on leaving saves.
  engine.LeaveApplication();
  const bool progressSaved = ProgressSaved(engine);
  if (driver) std::cerr << driver->Describe() << "\n";
  stats.frames = static_cast<long>(engine.time().frameCount);
  stats.seconds = engine.time().unscaledTime;
  stats.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const bool summaryWritten = WriteSummary(o, BuildSummary(stats));
  if (!progressSaved) return 1;
  return ExitCode(summaryWritten ? 0 : 1);
}

int PrintPrefs(const RunnerOptions& o) {
  // Showing the saves never changes them: read only, nothing created, a damaged store left as it is.
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(o.dataDir, ec)) {
    std::cerr << "nozzle: there is no data folder " << o.dataDir << "\n";
    return 1;
  }
  const std::string path = o.dataDir + "/prefs.db";
  if (!fs::exists(fs::symlink_status(path, ec))) {
    // Nothing saved yet.
    std::cout << "{}" << std::endl;
    return 0;
  }
  engine::PrefsStore store;
  if (!store.OpenReadOnly(path)) {
    if (store.OpenFoundDamage())
      std::cerr << "nozzle: the saved preferences " << path << " are damaged (" << store.OpenError()
                << "); the game keeps a copy and starts afresh when it next runs\n";
    else
      std::cerr << "nozzle: cannot read the saved preferences " << path << ": " << store.OpenError() << "\n";
    return 1;
  }
  std::cout << engine::JsonRecord::Dump(store.ToJson()) << std::endl;
  return 0;
}

}  // namespace nozzle
