// Frame overhead of the engine loop: 10,000 components with an Update, and the same frame with
// none (the fixed cost). Reported per component through the items counter.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace {

class Spinner : public engine::Behaviour {
  NZ_COMPONENT(Spinner, engine::Behaviour)
 public:
  float angle = 0;
  void Update() override { angle += 1.0f; }
};
NZ_DEFINE_COMPONENT(Spinner) {}

void BM_TickWithUpdates(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine e;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine::SceneObject::Create("Spinner")->AddComponent<Spinner>();
  e.Tick();
  for (auto _ : state) e.Tick();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TickWithUpdates)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
