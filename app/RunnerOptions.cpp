/*
 * Turns the command line and two kinds of environment settings, the clock start and the default
 * data folder, into one RunnerOptions. Parsing comes first, then the window size and clock text
 * are checked by hand, and the data folder is filled in last if still empty. On failure the
 * options may be partly filled and exitCode is set; on success exitCode is left untouched.
 */
#include "app/RunnerOptions.h"

#include <charconv>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

namespace nozzle {

namespace {

// "WxH" exactly: two decimal numbers and nothing around them.
bool ParseWindowSize(const std::string& text, int& w, int& h) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto first = std::from_chars(begin, end, w);
  // The end test comes before the dereference, so "720" alone is refused without reading past the
  // text. from_chars skips no blanks and takes no plus sign.
  if (first.ec != std::errc() || first.ptr == begin || first.ptr == end || *first.ptr != 'x') return false;
  const char* second = first.ptr + 1;
  auto rest = std::from_chars(second, end, h);
  // The second number must use up the rest: "720x1280" passes, while "720x" and "720x1280px" fail.
  return rest.ec == std::errc() && rest.ptr != second && rest.ptr == end;
}

}  // namespace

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
  app.add_option("--level", level, "Start with level N loaded (1 is the first level)");
  auto* fr = app.add_option("--frames", frames, "Stop after N frames");
  auto* sec = app.add_option("--seconds", seconds, "Stop after S simulated seconds (headless) or real seconds");
  // Giving both limits is a parse error, so at most one of them is ever set.
  fr->excludes(sec);
  app.add_option("--seed", seed, "Seed of the shared random generator");
  app.add_option("--data-dir", o.dataDir, "Folder of the saved preferences and images");
  app.add_option("--summary-json", o.summaryJson, "Also write the run summary to FILE");
  app.add_option("--window", window, "Window size WxH (default 720x1280)");
  app.add_option("--screenshot", o.screenshot, "Write a PNG of the window after the last frame");
  app.add_flag("--fps", o.fps, "Show the frame-time overlay");

  auto* prefs = app.add_subcommand("prefs", "Print the saved preferences as one JSON object");
  // Bound to the same field as the main option, so the folder may be given before or after the
  // subcommand's name.
  prefs->add_option("--data-dir", o.dataDir, "Folder of the saved preferences");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help is a success; any wrong argument is a usage error.
    exitCode = app.exit(e) == 0 ? 0 : 2;
    return false;
  }
  o.printPrefs = prefs->parsed();
  o.frames = frames;
  o.seconds = seconds;
  o.level = level;
  o.seed = seed;
  if (!window.empty()) {
    int w = 0, h = 0;
    // The range is tested only once both numbers have parsed; it also refuses negative ones, which
    // from_chars accepts.
    if (!ParseWindowSize(window, w, h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
      std::cerr << "nozzle: --window expects WxH between 64 and 8192, e.g. 720x1280, not '" << window << "'\n";
      exitCode = 2;
      return false;
    }
    o.windowWidth = w;
    o.windowHeight = h;
  }
  if (const char* start = std::getenv("NOZZLE_CLOCK_START"); start && *start) {
    std::int64_t seconds = 0;
    const char* end = start + std::char_traits<char>::length(start);
    auto r = std::from_chars(start, end, seconds);
    if (r.ec != std::errc() || r.ptr != end || seconds < 0 || seconds > 253402300799LL) {
      std::cerr << "nozzle: NOZZLE_CLOCK_START expects Unix seconds, not '" << start << "'\n";
      exitCode = 2;
      return false;
    }
    // The range check above keeps this product well inside 64 bits: 1700000000 becomes
    // 1700000000000.
    o.clockStartMillis = seconds * 1000;
  }
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  return true;
}

// A variable that is set but empty counts as unset. With neither one usable the result is relative
// to the working directory.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/nozzle";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/nozzle";
  return ".nozzle-data";
}

}  // namespace nozzle
