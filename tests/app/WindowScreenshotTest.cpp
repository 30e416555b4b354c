// The runner in a window on a virtual display: the screenshot has the window's size, the frame-time
// overlay shows behind --fps, the summary still comes last; with a display that cannot be opened
// the runner goes headless and says so.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LeakSuppressions.h"
#include "XvfbDisplay.h"
#include "engine/core/Color.h"
#include "engine/render/ImageCodec.h"
#include "support/EngineFixture.h"

namespace {

struct RunResult {
  int code = -1;
  std::string out, err;
  nlohmann::json summary;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the real binary with `display` as DISPLAY and no sound device.
RunResult RunNozzle(const std::string& display, const std::string& args, const nztest::TempDir& dir) {
  const std::string err = dir.path() + "/stderr.txt";
  const std::string cmd = "DISPLAY=" + display + " SDL_AUDIODRIVER=dummy LSAN_OPTIONS=" +
                          nztest::LeakSuppressions::OptionsForChild(dir.path()) + " " + NOZZLE_BINARY + " " + args +
                          " --data-dir " + dir.path() + "/data 2>" + err;
  RunResult r;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  r.err = ReadFile(err);
  auto end = r.out.find_last_not_of('\n');
  if (end != std::string::npos) {
    auto start = r.out.rfind('\n', end);
    r.summary = nlohmann::json::parse(r.out.substr(start == std::string::npos ? 0 : start + 1, end + 1), nullptr, false);
  }
  return r;
}

struct Png {
  std::vector<std::uint8_t> rgba;  // bottom row first
  int w = 0, h = 0;
  engine::Color32 At(int x, int y) const {
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return engine::Color32(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
  }
};

bool LoadPng(const std::string& path, Png& png) {
  std::string bytes = ReadFile(path);
  return !bytes.empty() && engine::ImageCodec::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                                      png.rgba, png.w, png.h);
}

// Pixels of the frame-time overlay's text colour in the top-left corner.
int OverlayTextPixels(const Png& png) {
  int n = 0;
  for (int y = png.h - 70; y < png.h; ++y)
    for (int x = 0; x < 200 && x < png.w; ++x) {
      engine::Color32 c = png.At(x, y);
      n += (c.r > 230 && c.g > 230 && c.b > 190 && c.b < 235) ? 1 : 0;
    }
  return n;
}

class NozzleWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    display_ = new nztest::XvfbDisplay();
    if (!display_->Start(720, 1280)) why_ = display_->why();
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }
  void SetUp() override {
    if (!why_.empty()) GTEST_SKIP() << "no OpenGL available: " << why_;
  }
  static inline nztest::XvfbDisplay* display_ = nullptr;
  static inline std::string why_;
};

TEST_F(NozzleWindow, ScreenshotHasTheWindowSizeAndTheOverlayShowsBehindFps) {
  for (bool fps : {true, false}) {
    SCOPED_TRACE(fps ? "with --fps" : "without --fps");
    nztest::TempDir dir;
    const std::string shot = dir.path() + "/shot.png";
    RunResult r = RunNozzle(display_->name(),
                      "--window 360x640 --frames 20 --screenshot " + shot + (fps ? " --fps" : ""), dir);
    if (r.err.find("OpenGL") != std::string::npos && r.err.find("running headless") != std::string::npos)
      GTEST_SKIP() << "no OpenGL context on the virtual display: " << r.err;
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(r.summary.is_object()) << r.out;
    EXPECT_EQ(r.summary["frames"], 20);
    EXPECT_EQ(r.summary["errors"], 0) << r.err;
    EXPECT_EQ(r.err.find("running headless"), std::string::npos) << r.err;
    Png png;
    ASSERT_TRUE(LoadPng(shot, png));
    EXPECT_EQ(png.w, 360);
    EXPECT_EQ(png.h, 640);
    if (fps)
      EXPECT_GT(OverlayTextPixels(png), 30);
    else
      EXPECT_EQ(OverlayTextPixels(png), 0);
  }
}

TEST(NozzleWithoutWindow, ADisplayThatCannotBeOpenedMeansHeadlessAndTheRunnerSaysSo) {
  const std::string display = ":987";
  struct stat st {};
  if (::stat("/tmp/.X11-unix/X987", &st) == 0) GTEST_SKIP() << "display :987 exists here";
  nztest::TempDir dir;
  RunResult r = RunNozzle(display, "--frames 30 --screenshot " + dir.path() + "/shot.png", dir);
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_TRUE(r.summary.is_object()) << r.out;
  EXPECT_EQ(r.summary["frames"], 30);
  EXPECT_NE(r.err.find("running headless"), std::string::npos) << r.err;
}

}  // namespace
