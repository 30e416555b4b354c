#pragma once
// One headless engine for a fuzz target's whole run, with the log's output off (its listeners
// still see every entry), so that parsers that log or look up resources find what they expect.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace nzfuzz {

inline void StartEngine() {
  static std::unique_ptr<engine::Engine> engine = [] {
    engine::EngineConfig cfg;
    cfg.fixedDt = 1.0 / 60.0;
    cfg.clock = std::make_shared<engine::FakeClock>();
    return std::make_unique<engine::Engine>(cfg);
  }();
  engine::Log::SetEnabled(false);
}

}  // namespace nzfuzz
