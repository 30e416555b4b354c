#include "app/RunnerOptions.h"

#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

namespace nozzle {

bool ParseRunnerOptions(int argc, char** argv, RunnerOptions& o, int& exitCode) {
  CLI::App app{"Nozzle: a casual 3D cleaning game"};
  app.set_help_flag("-h,--help", "Print this help and exit");
  std::string window;
  std::optional<long> frames;
  std::optional<double> seconds;
  std::optional<int> level;
  std::optional<unsigned> seed;
  app.add_flag("--headless", o.headless, "Run without a window (automatic when there is no display)");
  app.add_flag("--autoplay", o.autoplay, "Let the autoplay driver play through the input layer");
  app.add_option("--level", level, "Start with level N loaded");
  auto* fr = app.add_option("--frames", frames, "Stop after N frames");
  auto* sec = app.add_option("--seconds", seconds, "Stop after S simulated seconds (headless) or real seconds");
  fr->excludes(sec);
  app.add_option("--seed", seed, "Seed of the shared random generator");
  app.add_option("--data-dir", o.dataDir, "Folder of the saved preferences and images");
  app.add_option("--summary-json", o.summaryJson, "Also write the run summary to FILE");
  app.add_option("--window", window, "Window size WxH (default 720x1280)");
  app.add_option("--screenshot", o.screenshot, "Write a PNG of the window after the last frame");
  app.add_flag("--fps", o.fps, "Show the frame-time overlay");

  auto* prefs = app.add_subcommand("prefs", "Print the saved preferences as one JSON object");
  prefs->add_option("--data-dir", o.dataDir, "Folder of the saved preferences");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exitCode = app.exit(e);
    return false;
  }
  o.printPrefs = prefs->parsed();
  o.frames = frames;
  o.seconds = seconds;
  o.level = level;
  o.seed = seed;
  if (!window.empty()) {
    int w = 0, h = 0;
    if (std::sscanf(window.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
      std::cerr << "--window expects WxH, e.g. 720x1280\n";
      exitCode = 2;
      return false;
    }
    o.windowWidth = w;
    o.windowHeight = h;
  }
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  return true;
}

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/nozzle";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/nozzle";
  return ".nozzle-data";
}

}  // namespace nozzle
