// The game's frame in the window renderer at 720 x 1280 (scene, interface, dust camera, physics,
// autoplay at the controls) with the picture finished on the GPU. "fps" is frames per second of
// that whole frame; "draws" is draw calls per frame; "cpu_ms" is the processor time of all the
// process's threads (the software rasteriser's included) per frame, which a busy machine disturbs
// less than fps. Without a display the window opens on SDL's
// offscreen driver (EGL on Mesa); where neither gives an OpenGL 3.3 context the case is skipped
// with a message.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <sys/resource.h>

#include "bench/LevelRun.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderDevice.h"

namespace {

// 5 s of play: the level is loaded, the player is on the way into the first room.
constexpr int kWarmupFrames = 300;

using Clock = std::chrono::steady_clock;

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

struct WindowRun {
  engine::SdlWindow window;
  std::unique_ptr<LevelRun> run;
  engine::GlRenderDevice* device = nullptr;
  std::string why;

  explicit WindowRun(int level) {
    // No display: the offscreen driver still gives Mesa's software GL through EGL.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::SdlWindow::Options wo;
    wo.width = 720;
    wo.height = 1280;
    wo.vsync = false;
    wo.resizable = false;
    wo.fitToDisplay = false;
    wo.hidden = true;
    if (!window.Open(wo)) {
      why = "no OpenGL window: " + window.error();
      return;
    }
    run = std::make_unique<LevelRun>(level, false, [this] {
      auto gl = engine::GlRenderDevice::Create(&engine::SdlWindow::GetProcAddress);
      if (!gl) return;
      device = gl.get();
      engine::RenderSystem::Get().SetDevice(std::move(gl));
      engine::Input::SetSource(window.input());
    });
    if (!device) why = "the OpenGL context lacks what the renderer needs";
  }

  // One frame as the window runner shows it, waited for until the GPU is done.
  void Frame() {
    window.PumpEvents();
    run->engine().Tick();
    device->Present(window.pixelWidth(), window.pixelHeight());
    window.SwapBuffers();
    device->Finish();
  }

  ~WindowRun() {
    // The renderer goes with the engine, while its context still exists.
    if (run) run->Stop();
    run.reset();
    window.Close();
  }
};

void BM_WindowFrame(benchmark::State& state, int level) {
  if (LevelRun::SkipWithoutContent(state)) return;
  WindowRun w(level);
  if (!w.why.empty()) {
    state.SkipWithError(("skipped: " + w.why).c_str());
    return;
  }
  for (int i = 0; i < kWarmupFrames; ++i) w.Frame();
  const double cpuBefore = ProcessCpuSeconds();
  double seconds = 0;
  long long draws = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    w.Frame();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    seconds += s;
    draws += w.device->drawCallsLastFrame();
    state.SetIterationTime(s);
  }
  const double cpu = ProcessCpuSeconds() - cpuBefore;
  const double n = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = cpu / n * 1e3;
  state.counters["fps"] = seconds > 0 ? n / seconds : 0.0;
  state.counters["draws"] = static_cast<double>(draws) / n;
}

const bool kRegistered = [] {
  LevelRun::RegisterLevels("BM_WindowFrame", BM_WindowFrame, 240);
  return true;
}();

}  // namespace
