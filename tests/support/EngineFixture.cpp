/*
 * Builds a fresh engine on a fake clock for a test and drops it afterwards. SetUp and TearDown go
 * through StartEngine and StopEngine, which a test may also call itself to restart with another
 * step or with a data folder.
 */
#include "support/EngineFixture.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

#include "content/GameHooks.h"
#include "engine/core/Log.h"

namespace nztest {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path() /
              ("nozzle-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // The process id and counter keep live names apart; a leftover folder from an earlier process
  // with the same id is cleared here.
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  path_ = base.string();
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(path_, ec);
}

void EngineFixture::SetUp() { StartEngine(); }

void EngineFixture::TearDown() { StopEngine(); }

void EngineFixture::StartEngine(double dt, bool withData) {
  // The old engine goes before the new one is built, so the two never overlap.
  StopEngine();
  engine::EngineConfig cfg;
  cfg.fixedDt = dt;
  clock_ = std::make_shared<engine::FakeClock>();
  cfg.clock = clock_;
  cfg.contentDir = contentDir_.empty() ? std::string(NOZZLE_SOURCE_DIR) + "/content" : contentDir_;
  if (withData) {
    // The folder outlives a restart, so a second start finds what the first one saved.
    if (!data_) data_ = std::make_unique<TempDir>();
    cfg.dataDir = data_->path();
  }
  engine_ = std::make_unique<engine::Engine>(cfg);
  // The game's layers are joined as the runner joins them at start-up.
  InstallGameHooks();
  engine::Log::SetEnabled(std::getenv("NOZZLE_TEST_LOG") != nullptr);
}

void EngineFixture::StopEngine() { engine_.reset(); }

}  // namespace nztest
