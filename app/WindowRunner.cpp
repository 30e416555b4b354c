#include "app/WindowRunner.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "app/FrameTimes.h"
#include "app/QuitSignals.h"
#include "app/Screenshot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderDevice.h"

namespace nozzle {

namespace {
using Clock = std::chrono::steady_clock;

engine::GlRenderDevice* Device() {
  return dynamic_cast<engine::GlRenderDevice*>(&engine::RenderSystem::Get().device());
}
}  // namespace

bool RunWindowed(const RunnerOptions& o, const WindowHooks& hooks, int& exitCode) {
  exitCode = 0;
  engine::SdlWindow window;
  engine::SdlWindow::Options wo;
  wo.width = o.windowWidth;
  wo.height = o.windowHeight;
  if (!window.Open(wo)) {
    std::cerr << "nozzle: " << window.error() << "\n";
    return false;
  }

  const auto wallStart = Clock::now();
  engine::EngineConfig cfg;
  cfg.fixedDt = std::nullopt;
  cfg.clock = std::make_shared<engine::SystemClock>();
  if (o.frames) {
    // A run of a set number of frames (screenshots, tests) is simulated as a headless one is:
    // 1/60 s a frame and a clock that moves with the frames, so that its picture does not depend
    // on how fast the machine draws.
    engine::SystemClock system;
    cfg.fixedDt = 1.0 / 60.0;
    cfg.clock = o.clockStartMillis ? std::make_shared<engine::FakeClock>(*o.clockStartMillis, 0)
                                   : std::make_shared<engine::FakeClock>(system.UtcUnixMillis(), system.UtcOffsetMinutes());
  }
  cfg.dataDir = o.dataDir;
  cfg.contentDir = o.contentDir;
  cfg.headless = false;
  auto eng = std::make_unique<engine::Engine>(cfg);
  auto device = engine::GlRenderDevice::Create(&engine::SdlWindow::GetProcAddress);
  if (!device) {
    std::cerr << "nozzle: the OpenGL context lacks what the renderer needs\n";
    return false;
  }
  engine::RenderSystem::Get().SetDevice(std::move(device));
  engine::Input::SetSource(window.input());
  if (!engine::AudioSystem::Get().UseBackend(std::make_unique<engine::SdlAudioBackend>()))
    std::cerr << "nozzle: no sound device, playing silently\n";
  if (hooks.startGame) {
    if (int code = hooks.startGame()) {
      exitCode = code;
      eng.reset();
      window.Close();
      return true;
    }
  }

  FrameTimes times;
  long frames = 0;
  auto last = Clock::now();
  std::optional<bool> keptAwake;
  while (!eng->QuitRequested()) {
    if (o.frames && frames >= *o.frames) break;
    if (o.seconds && eng->time().unscaledTime >= *o.seconds) break;
    window.PumpEvents();
    if (window.closeRequested() || QuitSignals::Requested()) break;
    // The game's screen-sleep and background settings.
    const bool awake = eng->sleepTimeout() == engine::Engine::kNeverSleep;
    if (keptAwake != awake) window.KeepScreenAwake(awake);
    keptAwake = awake;
    if (window.minimized() && !eng->runInBackground()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      last = Clock::now();
      continue;
    }
    if (auto* gl = Device()) {
      gl->SetOverlayText(o.fps ? times.Text() : std::string());
      // The screenshot reads the last picture after the window has shown it.
      gl->KeepPicture(!o.screenshot.empty());
    }
    eng->Tick();
    ++frames;
    if (auto* gl = Device()) gl->Present(window.pixelWidth(), window.pixelHeight());
    window.SwapBuffers();
    // A swap that waits for the display paces by itself; otherwise sleep to the target rate.
    const int fps = eng->targetFrameRate() > 0 ? eng->targetFrameRate() : 60;
    const auto due = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    if (Clock::now() < due) std::this_thread::sleep_until(due);
    const auto now = Clock::now();
    times.Add(std::chrono::duration<double>(now - last).count());
    last = now;
  }

  if (!o.screenshot.empty()) {
    auto* gl = Device();
    if (!gl || !SaveScreenshot(*gl, o.screenshot)) exitCode = 1;
  }
  // Closing the window is leaving the game: pause, focus loss and quit reach it, so it saves.
  eng->LeaveApplication();
  RunStats stats;
  stats.frames = static_cast<long>(eng->time().frameCount);
  stats.seconds = eng->time().unscaledTime;
  stats.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
  if (hooks.finish) hooks.finish(stats);
  // The renderer goes with the engine, while its context still exists.
  eng.reset();
  window.Close();
  return true;
}

}  // namespace nozzle
