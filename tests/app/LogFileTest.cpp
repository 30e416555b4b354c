// The log file the runner keeps in the data folder: warnings and errors reach it while the game
// has the log's own output off, plain messages do not, it stays within its size by moving the old
// part aside, and a headless run that meets a bad file leaves the warning there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/LogFile.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The log's output switch for one test, put back after.
class LogOutputOff {
 public:
  LogOutputOff() : was_(engine::Log::Enabled()) { engine::Log::SetEnabled(false); }
  ~LogOutputOff() { engine::Log::SetEnabled(was_); }

 private:
  bool was_;
};

}  // namespace

TEST(LogFile, KeepsWarningsAndErrorsWhileTheLogIsOff) {
  nztest::TempDir dir;
  const std::string path = dir.path() + "/nozzle.log";
  LogOutputOff off;
  {
    nozzle::LogFile log(path);
    engine::Log::Info("a plain message");
    engine::Log::Warning("the bundle list is late");
    testing::internal::CaptureStderr();
    engine::Log::Error("cannot save the level record");
    engine::Log::Exception("a bad record");
    const std::string err = testing::internal::GetCapturedStderr();
    // Errors also reach the player's terminal; warnings stay in the file.
    EXPECT_NE(err.find("cannot save the level record"), std::string::npos) << err;
    EXPECT_NE(err.find("a bad record"), std::string::npos) << err;
    EXPECT_EQ(err.find("the bundle list"), std::string::npos) << err;
  }
  engine::Log::Error("after the file closed");
  const std::string text = Read(path);
  EXPECT_EQ(text.find("a plain message"), std::string::npos) << text;
  EXPECT_NE(text.find("[Warning] the bundle list is late"), std::string::npos) << text;
  EXPECT_NE(text.find("[Error] cannot save the level record"), std::string::npos) << text;
  EXPECT_NE(text.find("[Exception] a bad record"), std::string::npos) << text;
  EXPECT_EQ(text.find("after the file closed"), std::string::npos) << text;
}

TEST(LogFile, StaysWithinItsSizeByMovingTheOldPartAside) {
  nztest::TempDir dir;
  const std::string path = dir.path() + "/nozzle.log";
  LogOutputOff off;
  nozzle::LogFile log(path, 2000);
  for (int i = 0; i < 200; ++i) engine::Log::Warning("warning number " + std::to_string(i));
  EXPECT_LE(fs::file_size(path), 2000u);
  ASSERT_TRUE(fs::exists(path + ".1"));
  EXPECT_LE(fs::file_size(path + ".1"), 2000u);
  // The newest entry is in the file, the oldest are gone.
  EXPECT_NE(Read(path).find("warning number 199\n"), std::string::npos);
  EXPECT_EQ(Read(path).find("warning number 0\n"), std::string::npos);
  EXPECT_EQ(Read(path + ".1").find("warning number 0\n"), std::string::npos);
}

TEST(LogFile, AHeadlessRunLeavesItsErrorsInTheDataFolder) {
  nztest::TempDir data;
  // A desktop plugin file that is not JSON: the game warns and plays on with the defaults.
  std::ofstream(data.path() + "/desktop-plugin.json") << "{not json";
  const nztest::GameProcess::Result r =
      nztest::GameProcess::Run(NOZZLE_BINARY, {"--headless", "--frames", "30", "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string text = Read(data.path() + "/nozzle.log");
  EXPECT_NE(text.find("desktop-plugin.json"), std::string::npos) << text << "\n" << r.err;
}
