#include "app/Runner.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/Summary.h"
#include "app/LevelLauncher.h"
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
#include "engine/core/Scenes.h"
#include "native/plugin/DesktopPlugin.h"

namespace nozzle {

namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

void WriteSummary(const RunnerOptions& o, const nlohmann::ordered_json& summary) {
  std::string text = summary.dump();
  std::cout << text << std::endl;
  if (!o.summaryJson.empty()) {
    std::ofstream out(o.summaryJson);
    if (out)
      out << text << '\n';
    else
      std::cerr << "cannot write " << o.summaryJson << "\n";
  }
}

// The same start for both modes: the seed, the content, the desktop plugin, the first scene, and
// the chosen level and the autoplay driver when asked for. Returns the driver.
AutoplayDriver* StartGame(const RunnerOptions& o) {
  if (o.seed) engine::Random::InitState(static_cast<int>(*o.seed));
  RegisterContent();
  DesktopPlugin::Install();
  engine::Scenes::LoadScene("ApplicationScene");
  if (o.level) LevelLauncher::Install(*o.level);
  return o.autoplay ? &AutoplayDriver::Install() : nullptr;
}

}  // namespace

int RunGame(const RunnerOptions& options) {
  RunnerOptions o = options;
  if (!o.headless && !HasDisplay()) {
    std::cerr << "nozzle: no display found, running headless" << (o.autoplay ? "" : " with autoplay") << "\n";
    o.headless = true;
    o.autoplay = true;
  }
  if (!o.headless) {
    int code = 0;
    WindowHooks hooks{[&] { StartGame(o); }, [&](const RunStats& stats) { WriteSummary(o, BuildSummary(stats)); }};
    if (RunWindowed(o, hooks, code)) return code;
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
  cfg.clock = std::make_shared<engine::FakeClock>(system.UtcUnixMillis(), system.UtcOffsetMinutes());
  cfg.dataDir = o.dataDir;
  cfg.headless = true;
  engine::Engine engine(cfg);
  AutoplayDriver* driver = StartGame(o);

  RunStats stats;
  if (o.frames) {
    for (long i = 0; i < *o.frames && !engine.QuitRequested(); ++i) engine.Tick();
  } else {
    engine.RunSeconds(*o.seconds);
  }
  if (driver) std::cerr << driver->Describe() << "\n";
  stats.frames = static_cast<long>(engine.time().frameCount);
  stats.seconds = engine.time().unscaledTime;
  stats.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  WriteSummary(o, BuildSummary(stats));
  return 0;
}

int PrintPrefs(const RunnerOptions& o) {
  engine::PrefsStore store;
  if (!store.Open(o.dataDir + "/prefs.db")) {
    std::cerr << "cannot open the preferences in " << o.dataDir << "\n";
    return 1;
  }
  std::cout << engine::JsonRecord::Dump(store.ToJson()) << std::endl;
  return 0;
}

}  // namespace nozzle
