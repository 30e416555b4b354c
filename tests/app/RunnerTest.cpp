// The desktop runner end to end: a headless run reaches the managers, reports the test group and
// counters, a second run sees them advanced, and the prefs command prints the store.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

namespace {

std::string RunNozzle(const std::string& args) {
  const std::string cmd = std::string(NOZZLE_BINARY) + " " + args + " 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
  }
  return out;
}

nlohmann::json LastLine(const std::string& out) {
  auto end = out.find_last_not_of('\n');
  if (end == std::string::npos) return nlohmann::json();
  auto start = out.rfind('\n', end);
  return nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1, end + 1), nullptr, false);
}

}  // namespace

TEST(Runner, HeadlessRunsCountLaunchesAndReportTheTestGroup) {
  nztest::TempDir data;
  // The plugin's stand-in for the remote fetch puts this launch in group B.
  std::ofstream(data.path() + "/desktop-plugin.json") << R"({"remoteConfig":{"confversion":"1091"}})";
  const std::string args = "--headless --frames 600 --data-dir " + data.path();
  nlohmann::json first = LastLine(RunNozzle(args));
  ASSERT_TRUE(first.is_object()) << first;
  EXPECT_EQ(first["frames"], 600);
  EXPECT_EQ(first["test_group"], 1);
  EXPECT_EQ(first["launch_times"], 1);
  EXPECT_EQ(first["login_days"], 1);
  EXPECT_EQ(first["errors"], 0);
  nlohmann::json second = LastLine(RunNozzle(args));
  ASSERT_TRUE(second.is_object()) << second;
  EXPECT_EQ(second["launch_times"], 2);
  EXPECT_EQ(second["login_days"], 1);  // the same day
  EXPECT_EQ(second["test_group"], 1);
  nlohmann::json prefs = LastLine(RunNozzle("prefs --data-dir " + data.path()));
  ASSERT_TRUE(prefs.is_object()) << prefs;
  EXPECT_EQ(prefs["LaunchTimes"], 2);
  EXPECT_EQ(prefs["rmtcfg_inited"], 1);
  EXPECT_EQ(prefs["rmtcfg_confversion"], "1091");
  EXPECT_EQ(prefs["ABTest"], 1);
}
