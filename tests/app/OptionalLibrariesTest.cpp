// The libraries only some runs open (window and sound, icons, web requests, archives, digests):
// a headless run does without all of them and plays as it does with them, and a window run
// whose window library is unusable says why and goes on headless.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using nztest::GameProcess;

namespace {

// A folder of libraries under the names the game opens, each holding none of the functions it
// looks for (they are copies of zlib).
std::string UnusableLibraries(const nztest::TempDir& dir) {
  Dl_info info{};
  EXPECT_NE(dladdr(reinterpret_cast<void*>(&zlibVersion), &info), 0);
  const std::string folder = dir.path() + "/lib";
  fs::create_directories(folder);
  for (const char* name : {"libSDL2-2.0.so.0", "librsvg-2.so.2", "libcurl.so.4", "libzip.so.4", "libcrypto.so.3"})
    fs::copy_file(info.dli_fname, folder + "/" + name);
  return folder;
}

}  // namespace

TEST(OptionalLibraries, HeadlessRunsNeedNoneOfThemAndAWindowRunWithoutOneGoesOnHeadless) {
  nztest::TempDir dir;
  const std::string libs = "LD_LIBRARY_PATH=" + UnusableLibraries(dir);
  auto run = [&](const std::string& data, std::vector<std::string> env) {
    return GameProcess::Run(NOZZLE_BINARY, {"--headless", "--autoplay", "--seed", "1", "--frames", "300", "--data-dir",
                                            dir.path() + "/" + data},
                            env);
  };
  const GameProcess::Result with = run("with", {});
  const GameProcess::Result without = run("without", {libs});
  ASSERT_EQ(with.exitCode, 0) << with.err;
  ASSERT_EQ(without.exitCode, 0) << without.err;
  nlohmann::json a = with.Summary(), b = without.Summary();
  ASSERT_TRUE(a.is_object());
  ASSERT_TRUE(b.is_object());
  a.erase("wall_seconds");
  b.erase("wall_seconds");
  EXPECT_EQ(a, b);
  EXPECT_EQ(without.err.find("cannot"), std::string::npos) << without.err;

  const GameProcess::Result window = GameProcess::Run(
      NOZZLE_BINARY, {"--frames", "5", "--data-dir", dir.path() + "/window"}, {libs, "DISPLAY=:97", "WAYLAND_DISPLAY="});
  EXPECT_EQ(window.exitCode, 0) << window.err;
  EXPECT_NE(window.err.find("libSDL2-2.0.so.0 has no SDL_"), std::string::npos) << window.err;
  EXPECT_NE(window.err.find("running headless"), std::string::npos) << window.err;
}
