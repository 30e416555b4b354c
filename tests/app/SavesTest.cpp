// The saves of the built game: leaving the game (the end of a run, a quit signal) keeps the level
// as it was left; a game that could not save does not start; one game per data folder; showing
// the saves changes nothing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/PrefsStore.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using nztest::GameProcess;

namespace {

std::string ReadFile(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return "(not a file)";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Re-reads the store a running game writes until `ready` holds (the game's own progress, not a
// time, decides when); false when the game ended first.
bool WaitForStore(GameProcess& game, const std::string& dataDir, const std::function<bool(engine::PrefsStore&)>& ready) {
  engine::PrefsStore store;
  while (game.Running()) {
    if (store.OpenReadOnly(dataDir + "/prefs.db")) {
      if (ready(store)) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// True while a running game holds the data folder.
bool FolderHeld(const std::string& dataDir) {
  const int fd = open((dataDir + "/nozzle.lock").c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
  close(fd);
  return held;
}

// The next launch, left alone, enters the level a run left, as it was left.
void ExpectTheNextLaunchShows(const std::string& dataDir, const nlohmann::json& left) {
  const GameProcess::Result next = GameProcess::Run(NOZZLE_BINARY, {"--headless", "--frames", "900", "--data-dir", dataDir});
  ASSERT_EQ(next.exitCode, 0) << next.err;
  const nlohmann::json back = next.Summary();
  ASSERT_TRUE(back.is_object()) << next.out;
  EXPECT_EQ(back["level"], left["level"]);
  EXPECT_FLOAT_EQ(back["collected"].get<float>(), left["collected"].get<float>());
  EXPECT_FLOAT_EQ(back["bag"].get<float>(), left["bag"].get<float>());
  EXPECT_EQ(back["coins"], left["coins"]);
}

}  // namespace

// However a run ends, the level it ended in comes back as it was: its collected share and the bag.
TEST(Saves, LeavingTheGameKeepsTheLevelAndTheBag) {
  struct Ending {
    const char* name;
    int signal;  // 0: the run ends at its time limit
    int exitCode;
  };
  const Ending endings[] = {{"the end of a headless run", 0, 0}, {"SIGTERM", SIGTERM, 128 + SIGTERM}, {"SIGINT", SIGINT, 128 + SIGINT},
                            {"SIGHUP", SIGHUP, 128 + SIGHUP}};
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    nztest::TempDir data;
    GameProcess::Result first;
    if (ending.signal == 0) {
      first = GameProcess::Run(NOZZLE_BINARY, {"--headless", "--autoplay", "--seed", "7", "--seconds", "80",
                                               "--data-dir", data.path()});
    } else {
      GameProcess game(NOZZLE_BINARY, {"--headless", "--autoplay", "--seed", "7", "--seconds", "100000",
                                       "--data-dir", data.path()});
      // After the first sale the player is back at the trash of the level.
      ASSERT_TRUE(WaitForStore(game, data.path(), [](engine::PrefsStore& s) { return s.GetInt("Coin") > 0; }))
          << game.Wait().err;
      ASSERT_TRUE(game.Signal(ending.signal));
      first = game.Wait();
    }
    ASSERT_EQ(first.exitCode, ending.exitCode) << first.err;
    const nlohmann::json left = first.Summary();
    ASSERT_TRUE(left.is_object()) << first.out;
    ASSERT_GE(left["level"].get<int>(), 0) << left;
    EXPECT_GT(left["collected"].get<float>(), 0.0f) << left;
    if (ending.signal == 0) {
      EXPECT_GT(left["bag"].get<float>(), 0.0f) << left;
    }

    ExpectTheNextLaunchShows(data.path(), left);
  }
}

// A run whose progress could not be written (here the store's file may not grow: a full disk) ends
// saying so, not as a success, and the next launch finds the store it could keep.
TEST(Saves, ARunThatCouldNotSaveItsProgressSaysSoAndFails) {
  nztest::TempDir data;
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit full = saved;
  full.rlim_cur = 64 * 1024;
  // Ignored, a write past the limit fails with EFBIG instead of ending the game; the child keeps
  // both the limit and the disposition.
  signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  GameProcess game(NOZZLE_BINARY, {"--headless", "--autoplay", "--seed", "7", "--seconds", "80", "--data-dir", data.path()});
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_DFL);
  const GameProcess::Result run = game.Wait();
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("the progress could not be saved"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(data.path() + "/prefs.db"), std::string::npos) << run.err;
  const nlohmann::json left = run.Summary();
  ASSERT_TRUE(left.is_object()) << run.out;
  engine::PrefsStore store;
  ASSERT_TRUE(store.OpenReadOnly(data.path() + "/prefs.db"));
  EXPECT_LT(store.GetInt("Coin"), left["coins"].get<int>()) << "the run showed coins it could not keep";
  store.Close();

  const GameProcess::Result next = GameProcess::Run(NOZZLE_BINARY, {"--headless", "--frames", "30", "--data-dir", data.path()});
  EXPECT_EQ(next.exitCode, 0) << next.err;
}

// The level's dust mask is saved beside the store; a mask that could not be written leaves an
// older one that no longer fits the level's snapshot, so the run says so and fails like a store that
// could not save, while the store itself is kept. (A folder in the mask's place cannot be replaced.)
TEST(Saves, ARunThatCouldNotSaveTheDustMaskSaysSoAndFails) {
  nztest::TempDir data;
  for (int level = 0; level < 6; ++level) {
    const std::string mask = data.path() + "/DustTexture_" + std::to_string(level) + ".png";
    fs::create_directories(mask);
    std::ofstream(mask + "/kept") << "in the way";
  }
  const GameProcess::Result run =
      GameProcess::Run(NOZZLE_BINARY, {"--headless", "--autoplay", "--seed", "7", "--seconds", "80", "--data-dir", data.path()});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("the progress could not be saved: " + data.path() + "/DustTexture_"), std::string::npos)
      << run.err;
  const nlohmann::json left = run.Summary();
  ASSERT_TRUE(left.is_object()) << run.out;
  engine::PrefsStore store;
  ASSERT_TRUE(store.OpenReadOnly(data.path() + "/prefs.db"));
  EXPECT_EQ(store.GetInt("Coin"), left["coins"].get<int>()) << "the store itself was saved";
}

// A launcher or logger that quits leaves the game writing into a pipe nobody reads: the game plays
// on and saves as always. (The first write there is an error at the level's load: its saved dust
// mask is damaged.)
TEST(Saves, AGameWhoseOutputIsGoneStillPlaysAndSaves) {
  nztest::TempDir data;
  const GameProcess::Result first = GameProcess::Run(
      NOZZLE_BINARY, {"--headless", "--autoplay", "--seed", "7", "--seconds", "80", "--data-dir", data.path()});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  int masks = 0;
  for (const auto& entry : fs::directory_iterator(data.path())) {
    if (entry.path().filename().string().rfind("DustTexture_", 0) != 0) continue;
    std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << "not a picture";
    ++masks;
  }
  ASSERT_GT(masks, 0);

  const std::string summaryPath = data.path() + "/summary.json";
  GameProcess game(NOZZLE_BINARY,
                   {"--headless", "--autoplay", "--seed", "8", "--seconds", "40", "--summary-json", summaryPath,
                    "--data-dir", data.path()},
                   {}, GameProcess::Output::ClosedPipe);
  const GameProcess::Result run = game.Wait();
  EXPECT_EQ(run.signal, 0);
  ASSERT_EQ(run.exitCode, 0);
  const nlohmann::json left = nlohmann::json::parse(ReadFile(summaryPath), nullptr, false);
  ASSERT_TRUE(left.is_object());
  EXPECT_GT(left["errors"].get<int>(), 0) << "the damaged mask was reported";

  ExpectTheNextLaunchShows(data.path(), left);
}

// A game that could not keep its progress says why and where, and does not play.
TEST(Saves, AGameThatCannotSaveOrShowItsSavesSaysSoAndFails) {
  struct Case {
    const char* name;
    std::function<void(const std::string& root)> make;
    std::function<std::vector<std::string>(const std::string& root)> args;
    int exitCode;
    const char* says;  // also the path named is checked
  };
  auto play = [](const std::string& dir) {
    return std::vector<std::string>{"--headless", "--frames", "30", "--data-dir", dir};
  };
  const Case cases[] = {
      {"a sound folder plays", [](const std::string&) {},
       [&](const std::string& root) { return play(root + "/data"); }, 0, ""},
      {"prefs.db is a folder", [](const std::string& root) { fs::create_directories(root + "/data/prefs.db"); },
       [&](const std::string& root) { return play(root + "/data"); }, 1, "prefs.db"},
      {"a file stands where the data folder should be",
       [](const std::string& root) { std::ofstream(root + "/data") << "x"; },
       [&](const std::string& root) { return play(root + "/data"); }, 1, "/data"},
      {"the data folder would be inside a file",
       [](const std::string& root) { std::ofstream(root + "/file") << "x"; },
       [&](const std::string& root) { return play(root + "/file/data"); }, 1, "/file/data"},
      {"another game holds the folder", [](const std::string&) {},
       [&](const std::string& root) { return play(root + "/data"); }, 1, "in use"},
      {"prefs of a damaged store",
       [](const std::string& root) {
         fs::create_directories(root + "/data");
         std::ofstream(root + "/data/prefs.db") << std::string(8192, 'x');
       },
       [](const std::string& root) { return std::vector<std::string>{"prefs", "--data-dir", root + "/data"}; }, 1,
       "damaged"},
      {"prefs of a folder that does not exist", [](const std::string&) {},
       [](const std::string& root) { return std::vector<std::string>{"prefs", "--data-dir", root + "/none"}; }, 1,
       "/none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nztest::TempDir root;
    c.make(root.path());
    int held = -1;
    if (std::string(c.says) == "in use") {
      fs::create_directories(root.path() + "/data");
      held = open((root.path() + "/data/nozzle.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
      ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    }
    const std::string before = ReadFile(root.path() + "/data/prefs.db");
    const GameProcess::Result run = GameProcess::Run(NOZZLE_BINARY, c.args(root.path()));
    if (held >= 0) close(held);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    if (c.exitCode == 0) {
      EXPECT_TRUE(run.Summary().is_object()) << run.out;
      continue;
    }
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(root.path()), std::string::npos) << "names the folder: " << run.err;
    EXPECT_FALSE(run.Summary().is_object()) << "nothing played: " << run.out;
    // Nothing was changed or moved aside.
    EXPECT_EQ(ReadFile(root.path() + "/data/prefs.db"), before);
    EXPECT_FALSE(fs::exists(root.path() + "/data/prefs.db.corrupt-1"));
  }
}

// Two games on one folder would overwrite each other's progress: the second one refuses.
TEST(Saves, OneGamePerDataFolder) {
  nztest::TempDir data;
  const std::vector<std::string> run = {"--headless", "--seconds", "100000", "--data-dir", data.path()};
  {
    GameProcess first(NOZZLE_BINARY, run);
    ASSERT_TRUE(WaitForStore(first, data.path(), [&](engine::PrefsStore& s) {
      return s.GetInt("LaunchTimes") == 1 && FolderHeld(data.path());
    })) << first.Wait().err;
    const GameProcess::Result second = GameProcess::Run(NOZZLE_BINARY, {"--headless", "--frames", "30", "--data-dir", data.path()});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find(data.path() + " is in use"), std::string::npos) << second.err;
    ASSERT_TRUE(first.Signal(SIGTERM));
    EXPECT_EQ(first.Wait().exitCode, 128 + SIGTERM);
  }
  const GameProcess::Result third = GameProcess::Run(NOZZLE_BINARY, {"--headless", "--frames", "30", "--data-dir", data.path()});
  ASSERT_EQ(third.exitCode, 0) << third.err;
  EXPECT_EQ(third.Summary()["launch_times"], 2);
}
