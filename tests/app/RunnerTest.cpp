// The desktop runner end to end: a headless run reaches the managers, reports the test group and
// counters, a second run sees them advanced, and the prefs command prints the store; wrong
// arguments and missing folders end the run with a message and a non-zero status before any
// play; the content is found beside the executable or under its install prefix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameRun.h"

namespace fs = std::filesystem;
using nztest::GameRun;

TEST(Runner, HeadlessRunsCountLaunchesAndReportTheTestGroup) {
  nztest::TempDir data;
  // The plugin's stand-in for the remote fetch puts this launch in group B.
  std::ofstream(data.path() + "/desktop-plugin.json") << R"({"remoteConfig":{"confversion":"1091"}})";
  const std::string args = "--headless --frames 600 --data-dir " + data.path();
  GameRun first = GameRun::Run(args);
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_TRUE(first.summary.is_object()) << first.out;
  EXPECT_EQ(first.summary["frames"], 600);
  EXPECT_EQ(first.summary["test_group"], 1);
  EXPECT_EQ(first.summary["launch_times"], 1);
  EXPECT_EQ(first.summary["login_days"], 1);
  EXPECT_EQ(first.summary["errors"], 0);
  // The clock is pinned, so the second run is on the same day whenever the suite runs.
  GameRun second = GameRun::Run(args);
  ASSERT_EQ(second.status, 0) << second.err;
  ASSERT_TRUE(second.summary.is_object()) << second.out;
  EXPECT_EQ(second.summary["launch_times"], 2);
  EXPECT_EQ(second.summary["login_days"], 1);
  EXPECT_EQ(second.summary["test_group"], 1);
  // A run a day later counts a second login day.
  GameRun nextDay = GameRun::Run(args, "NOZZLE_CLOCK_START=1772539200");
  ASSERT_EQ(nextDay.status, 0) << nextDay.err;
  EXPECT_EQ(nextDay.summary["login_days"], 2);
  GameRun prefs = GameRun::Run("prefs --data-dir " + data.path());
  ASSERT_EQ(prefs.status, 0) << prefs.err;
  ASSERT_TRUE(prefs.summary.is_object()) << prefs.out;
  EXPECT_EQ(prefs.summary["LaunchTimes"], 3);
  EXPECT_EQ(prefs.summary["rmtcfg_inited"], 1);
  EXPECT_EQ(prefs.summary["rmtcfg_confversion"], "1091");
  EXPECT_EQ(prefs.summary["ABTest"], 1);
}

TEST(Runner, WrongArgumentsAndMissingFoldersEndTheRunWithAStatus) {
  nztest::TempDir dir;
  const std::string data = " --data-dir " + dir.path() + "/data";
  struct Case {
    const char* what;
    std::string args;
    std::string env;
    int status;
    const char* says;  // in stderr
  };
  const Case cases[] = {
      {"a short run", "--headless --frames 2" + data, "", 0, ""},
      {"the last level", "--headless --frames 2 --level 6" + data, "", 0, ""},
      {"level 0: levels count from 1", "--headless --frames 2 --level 0" + data, "", 2, "--level 0"},
      {"a level past the table", "--headless --frames 2 --level 999" + data, "", 2, "levels are 1 to 6"},
      {"a negative level", "--headless --frames 2 --level -1" + data, "", 2, "--level -1"},
      {"a level that is no number", "--headless --frames 2 --level two" + data, "", 2, "--level"},
      {"a window size with junk", "--headless --frames 2 --window 720x1280junk" + data, "", 2, "720x1280junk"},
      {"a window size without height", "--headless --frames 2 --window 720x" + data, "", 2, "--window"},
      {"a tiny window", "--headless --frames 2 --window 10x10" + data, "", 2, "--window"},
      {"an unknown option", "--headless --frames 2 --speed 3" + data, "", 2, "--speed"},
      {"frames and seconds", "--headless --frames 2 --seconds 2" + data, "", 2, "excludes"},
      {"a summary in a missing folder", "--headless --frames 2 --summary-json " + dir.path() + "/none/s.json" + data, "",
       2, "/none/s.json"},
      {"a headless screenshot", "--headless --frames 2 --screenshot " + dir.path() + "/x.png" + data, "", 2,
       "--screenshot"},
      {"a screenshot without a display", "--frames 2 --screenshot " + dir.path() + "/x.png" + data,
       "DISPLAY= WAYLAND_DISPLAY=", 1, "no display"},
      {"a missing content folder", "--headless --frames 2" + data, "NOZZLE_CONTENT_DIR=" + dir.path() + "/nothing", 1,
       "/nothing"},
      {"a clock start that is no date", "--headless --frames 2" + data, "NOZZLE_CLOCK_START=noon", 2,
       "NOZZLE_CLOCK_START"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun r = GameRun::Run(c.args, c.env);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // A refused run plays nothing, so it prints no summary.
    EXPECT_EQ(r.summary.is_object(), c.status == 0) << r.out;
  }
  EXPECT_FALSE(fs::exists(dir.path() + "/x.png"));
}

TEST(Runner, LevelsCountAsThePlayerSeesThem) {
  nztest::TempDir data;
  GameRun r = GameRun::Run("--headless --frames 240 --level 2 --data-dir " + data.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.summary["scene"], "GameScene");
  EXPECT_EQ(r.summary["level"], 1);  // the summary keeps the table's index
}

TEST(Runner, ASummaryThatCannotBeWrittenFailsTheRun) {
  nztest::TempDir dir;
  const std::string summary = dir.path() + "/summary.json";
  GameRun ok = GameRun::Run("--headless --frames 2 --summary-json " + summary + " --data-dir " + dir.path() + "/data");
  ASSERT_EQ(ok.status, 0) << ok.err;
  std::ifstream in(summary);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(nlohmann::json::parse(line, nullptr, false), ok.summary);
  // A summary path that is a folder cannot take the file.
  fs::create_directories(dir.path() + "/folder.json");
  GameRun bad = GameRun::Run("--headless --frames 2 --summary-json " + dir.path() + "/folder.json --data-dir " +
                             dir.path() + "/data");
  EXPECT_NE(bad.status, 0);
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
    int status;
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
    GameRun r = GameRun::RunBinary(l.binary, "--headless --frames 30 --data-dir " + dir.path() + "/data");
    EXPECT_EQ(r.status, l.status) << r.err;
    if (l.status != 0) EXPECT_NE(r.err.find(fs::path(l.binary).parent_path().string() + "/content"), std::string::npos) << r.err;
    else EXPECT_EQ(r.summary["errors"], 0) << r.err;
  }
}
