// Costs of the CPU media paths the game leans on every frame: stamping eraser quads into a dust
// mask (one per wipe target) and mixing a second of sound with many voices.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace {

// One frame of a 512 x 512 mask with `range(0)` stamps of a 64 x 64 brush, alpha-blended.
void BM_DustMaskStamps(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine e;
  engine::RenderTexture mask(512, 512);
  engine::Texture2D brush(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) brush.SetPixel(x, y, engine::Color(1, 1, 1, (x + y) % 2 ? 1.0f : 0.5f));
  engine::Material* eraser = engine::Material::Create("Eraser");
  eraser->SetMainTexture(&brush);
  const int stamps = static_cast<int>(state.range(0));
  engine::RenderTexture::SetActive(&mask);
  for (auto _ : state) {
    engine::GL::PushMatrix();
    engine::GL::LoadOrtho();
    eraser->SetPass(0);
    for (int i = 0; i < stamps; ++i) {
      float l = 0.1f + 0.05f * static_cast<float>(i % 10), b = 0.1f + 0.07f * static_cast<float>(i / 10 % 10);
      float r = l + 0.125f, t = b + 0.125f;
      engine::GL::Begin(engine::GL::QUADS);
      engine::GL::TexCoord2(0, 1);
      engine::GL::Vertex3(l, t, 0);
      engine::GL::TexCoord2(1, 1);
      engine::GL::Vertex3(r, t, 0);
      engine::GL::TexCoord2(1, 0);
      engine::GL::Vertex3(r, b, 0);
      engine::GL::TexCoord2(0, 0);
      engine::GL::Vertex3(l, b, 0);
      engine::GL::End();
    }
    engine::GL::PopMatrix();
    benchmark::DoNotOptimize(mask.pixels().data());
  }
  engine::RenderTexture::SetActive(nullptr);
  state.SetItemsProcessed(state.iterations() * stamps);
}
BENCHMARK(BM_DustMaskStamps)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// One second of 48 kHz stereo output with `range(0)` looping voices, in 1024-frame blocks.
void BM_MixSecond(benchmark::State& state) {
  auto tone = std::make_shared<const engine::AudioSamples>(engine::AudioSynth::Tone(440, 0.5f));
  engine::AudioMixer mixer;
  const int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) mixer.Play({tone, "tone", 0.1f, 1.0f + 0.01f * i, true, 0.0, i % 2 ? 800.0f : 0.0f});
  std::vector<float> block(1024 * 2);
  for (auto _ : state) {
    for (int n = 0; n < 48000 / 1024; ++n) mixer.Mix(block.data(), 1024, 2, 48000);
    benchmark::DoNotOptimize(block.data());
  }
}
BENCHMARK(BM_MixSecond)->Arg(2)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
