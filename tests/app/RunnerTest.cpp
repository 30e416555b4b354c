// The desktop runner end to end: a headless run reaches the managers, reports the test group and
// counters, a second run sees them advanced, and the prefs command prints the store; wrong
// arguments and missing folders end the run with a message and a non-zero status before any
// play; the content is found beside the executable or under its install prefix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using nztest::GameProcess;

namespace {

using Args = std::vector<std::string>;

Args With(Args args, const Args& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

}  // namespace

TEST(Runner, HeadlessRunsCountLaunchesAndReportTheTestGroup) {
  nztest::TempDir data;
  // The plugin's stand-in for the remote fetch puts this launch in group B.
  std::ofstream(data.path() + "/desktop-plugin.json") << R"({"remoteConfig":{"confversion":"1091"}})";
  const Args args{"--headless", "--frames", "600", "--data-dir", data.path()};
  const GameProcess::Result first = GameProcess::Run(NOZZLE_BINARY, args);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const nlohmann::json one = first.Summary();
  ASSERT_TRUE(one.is_object()) << first.out;
  EXPECT_EQ(one["frames"], 600);
  EXPECT_EQ(one["test_group"], 1);
  EXPECT_EQ(one["launch_times"], 1);
  EXPECT_EQ(one["login_days"], 1);
  EXPECT_EQ(one["errors"], 0);
  // The clock is pinned, so the second run is on the same day whenever the suite runs, and a run
  // a day later counts a second login day.
  const GameProcess::Result second = GameProcess::Run(NOZZLE_BINARY, args);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.Summary()["launch_times"], 2);
  EXPECT_EQ(second.Summary()["login_days"], 1);
  EXPECT_EQ(second.Summary()["test_group"], 1);
  const GameProcess::Result nextDay = GameProcess::Run(NOZZLE_BINARY, args, {"NOZZLE_CLOCK_START=1772539200"});
  ASSERT_EQ(nextDay.exitCode, 0) << nextDay.err;
  EXPECT_EQ(nextDay.Summary()["login_days"], 2);
  const GameProcess::Result prefs = GameProcess::Run(NOZZLE_BINARY, {"prefs", "--data-dir", data.path()});
  ASSERT_EQ(prefs.exitCode, 0) << prefs.err;
  const nlohmann::json saved = prefs.Summary();
  ASSERT_TRUE(saved.is_object()) << prefs.out;
  EXPECT_EQ(saved["LaunchTimes"], 3);
  EXPECT_EQ(saved["rmtcfg_inited"], 1);
  EXPECT_EQ(saved["rmtcfg_confversion"], "1091");
  EXPECT_EQ(saved["ABTest"], 1);
}

TEST(Runner, WrongArgumentsAndMissingFoldersEndTheRunWithAStatus) {
  nztest::TempDir dir;
  const Args run{"--headless", "--frames", "2", "--data-dir", dir.path() + "/data"};
  struct Case {
    const char* what;
    Args args;
    Args env;
    int exitCode;
    const char* says;  // in stderr
  };
  const Case cases[] = {
      {"a short run", run, {}, 0, ""},
      {"the last level", With(run, {"--level", "6"}), {}, 0, ""},
      {"level 0: levels count from 1", With(run, {"--level", "0"}), {}, 2, "--level 0"},
      {"a level past the table", With(run, {"--level", "999"}), {}, 2, "levels are 1 to 6"},
      {"a negative level", With(run, {"--level", "-1"}), {}, 2, "--level -1"},
      {"a level that is no number", With(run, {"--level", "two"}), {}, 2, "--level"},
      {"a window size with junk", With(run, {"--window", "720x1280junk"}), {}, 2, "720x1280junk"},
      {"a window size without height", With(run, {"--window", "720x"}), {}, 2, "--window"},
      {"a tiny window", With(run, {"--window", "10x10"}), {}, 2, "--window"},
      {"an unknown option", With(run, {"--speed", "3"}), {}, 2, "--speed"},
      {"frames and seconds", With(run, {"--seconds", "2"}), {}, 2, "excludes"},
      {"a summary in a missing folder", With(run, {"--summary-json", dir.path() + "/none/s.json"}), {}, 2,
       "/none/s.json"},
      {"a headless screenshot", With(run, {"--screenshot", dir.path() + "/x.png"}), {}, 2, "--screenshot"},
      {"a screenshot without a display",
       {"--frames", "2", "--screenshot", dir.path() + "/x.png", "--data-dir", dir.path() + "/data"},
       {"DISPLAY=", "WAYLAND_DISPLAY="},
       1,
       "no display"},
      {"a missing content folder", run, {"NOZZLE_CONTENT_DIR=" + dir.path() + "/nothing"}, 1, "/nothing"},
      {"a clock start that is no date", run, {"NOZZLE_CLOCK_START=noon"}, 2, "NOZZLE_CLOCK_START"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GameProcess::Result r = GameProcess::Run(NOZZLE_BINARY, c.args, c.env);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // A refused run plays nothing, so it prints no summary.
    EXPECT_EQ(r.Summary().is_object(), c.exitCode == 0) << r.out;
  }
  EXPECT_FALSE(fs::exists(dir.path() + "/x.png"));
}

TEST(Runner, LevelsCountAsThePlayerSeesThem) {
  nztest::TempDir data;
  const GameProcess::Result r =
      GameProcess::Run(NOZZLE_BINARY, {"--headless", "--frames", "240", "--level", "2", "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.Summary()["scene"], "GameScene");
  EXPECT_EQ(r.Summary()["level"], 1);  // the summary keeps the table's index
}

TEST(Runner, ASummaryThatCannotBeWrittenFailsTheRun) {
  nztest::TempDir dir;
  const Args run{"--headless", "--frames", "2", "--data-dir", dir.path() + "/data"};
  const std::string summary = dir.path() + "/summary.json";
  const GameProcess::Result ok = GameProcess::Run(NOZZLE_BINARY, With(run, {"--summary-json", summary}));
  ASSERT_EQ(ok.exitCode, 0) << ok.err;
  std::ifstream in(summary);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(nlohmann::json::parse(line, nullptr, false), ok.Summary());
  // A summary path that is a folder cannot take the file.
  fs::create_directories(dir.path() + "/folder.json");
  const GameProcess::Result bad = GameProcess::Run(NOZZLE_BINARY, With(run, {"--summary-json", dir.path() + "/folder.json"}));
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_NE(bad.err.find("folder.json"), std::string::npos) << bad.err;
}

TEST(Runner, FindsItsContentBesideItselfOrUnderItsInstallPrefix) {
  // The game linked into a fresh folder, far from the source tree it was built from.
  nztest::TempDir dir;
  const fs::path content = fs::path(NOZZLE_SOURCE_DIR) / "content";
  struct Layout {
    const char* what;
    std::string binary;
    std::string contentAt;  // empty: no content
    int exitCode;
  };
  const Layout layouts[] = {
      {"no content anywhere", dir.path() + "/bare/nozzle", "", 1},
      {"a build folder", dir.path() + "/build/nozzle", dir.path() + "/build/content", 0},
      {"an install prefix", dir.path() + "/prefix/bin/nozzle", dir.path() + "/prefix/share/nozzle/content", 0},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.what);
    fs::create_directories(fs::path(l.binary).parent_path());
    std::error_code ec;
    fs::create_hard_link(NOZZLE_BINARY, l.binary, ec);
    if (ec) fs::copy_file(NOZZLE_BINARY, l.binary);
    if (!l.contentAt.empty()) {
      fs::create_directories(fs::path(l.contentAt).parent_path());
      fs::create_directory_symlink(content, l.contentAt);
    }
    const GameProcess::Result r =
        GameProcess::Run(l.binary, {"--headless", "--frames", "30", "--data-dir", dir.path() + "/data"});
    EXPECT_EQ(r.exitCode, l.exitCode) << r.err;
    if (l.exitCode != 0)
      EXPECT_NE(r.err.find(fs::path(l.binary).parent_path().string() + "/content"), std::string::npos) << r.err;
    else
      EXPECT_EQ(r.Summary()["errors"], 0) << r.err;
  }
}
