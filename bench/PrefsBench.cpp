// Preference store costs: a durable set (one committed WAL transaction) and a cached get.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// A store in its own temporary folder, removed afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "nozzle-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    ok_ = !dir_.empty() && store_.Open(dir_ + "/prefs.db");
  }
  ~TempStore() {
    store_.Close();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  bool ok() const { return ok_; }
  engine::PrefsStore& store() { return store_; }

 private:
  std::string dir_;
  engine::PrefsStore store_;
  bool ok_ = false;
};

void BM_SetIntDurable(benchmark::State& state) {
  TempStore temp;
  if (!temp.ok()) {
    state.SkipWithError("cannot open a store");
    return;
  }
  std::int32_t value = 0;
  for (auto _ : state) {
    // A new value each time, so every set commits.
    benchmark::DoNotOptimize(temp.store().SetInt("通关次数", ++value));
  }
}
BENCHMARK(BM_SetIntDurable);

void BM_GetIntCached(benchmark::State& state) {
  TempStore temp;
  if (!temp.ok()) {
    state.SkipWithError("cannot open a store");
    return;
  }
  for (int i = 0; i < 200; ++i) temp.store().SetInt("Key" + std::to_string(i), i);
  temp.store().SetInt("通关次数", 12);
  for (auto _ : state) {
    benchmark::DoNotOptimize(temp.store().GetInt("通关次数"));
  }
}
BENCHMARK(BM_GetIntCached);

}  // namespace
