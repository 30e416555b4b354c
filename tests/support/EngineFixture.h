#pragma once
// A headless engine for tests: fixed dt, fake clock, optional temporary data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace nztest {

// A fresh temporary folder, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts (or restarts) the engine; `withData` opens preferences in a temporary folder.
  void StartEngine(double dt = 1.0 / 60.0, bool withData = false);
  void StopEngine();
  void Step(int frames = 1) { engine_->RunFrames(frames); }
  engine::Engine& engine() { return *engine_; }
  engine::FakeClock& clock() { return *clock_; }
  const std::string& dataDir() { return data_->path(); }

  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<engine::FakeClock> clock_;
  std::unique_ptr<TempDir> data_;
  // When set before StartEngine: the folder holding resources/ and streaming/ (else the source
  // tree's content/).
  std::string contentDir_;
};

}  // namespace nztest
