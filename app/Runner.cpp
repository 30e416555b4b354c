#include "app/Runner.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/Summary.h"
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
#include "services/QuillfenHelper.h"
#include "state/GameData.h"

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

}  // namespace

int RunGame(const RunnerOptions& options) {
  RunnerOptions o = options;
  if (!o.headless && !HasDisplay()) {
    std::cerr << "nozzle: no display found, running headless" << (o.autoplay ? "" : " with autoplay") << "\n";
    o.headless = true;
    o.autoplay = true;
  }
  if (!o.headless) {
    std::cerr << "nozzle: the window renderer is not available in this build, running headless\n";
    o.headless = true;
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
  if (o.seed) engine::Random::InitState(static_cast<int>(*o.seed));
  RegisterContent();
  DesktopPlugin::Install();
  engine::Scenes::LoadScene("ApplicationScene");
  AutoplayDriver* driver = o.autoplay ? &AutoplayDriver::Install() : nullptr;

  // With --level the game scene loads with that level as soon as the start-up has set up the
  // managers, instead of waiting for the launch window.
  bool levelPending = o.level.has_value();
  auto frame = [&] {
    if (levelPending && QuillfenHelper::IsInited()) {
      levelPending = false;
      GameData::SetLevelLastPlay(*o.level);
      engine::Scenes::LoadScene("GameScene");
    }
    engine.Tick();
  };
  RunStats stats;
  if (o.frames) {
    for (long i = 0; i < *o.frames && !engine.QuitRequested(); ++i) frame();
  } else {
    const double end = engine.time().unscaledTime + *o.seconds - 1e-9;
    while (engine.time().unscaledTime < end && !engine.QuitRequested()) frame();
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
