// The build's layer check on small trees: an include that points up a layer or an engine module
// fails it, one that points down passes, and tests may include anything.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int exitCode = -1;
  std::string output;
};

// Runs a copy of tools/check-layers at the root of a tree made of `files` (path, one include).
Outcome CheckTree(const std::vector<std::pair<std::string, std::string>>& files) {
  nztest::TempDir root;
  fs::create_directories(root.path() + "/tools");
  fs::copy_file(std::string(NOZZLE_SOURCE_DIR) + "/tools/check-layers", root.path() + "/tools/check-layers");
  for (const auto& [path, include] : files) {
    const fs::path file = fs::path(root.path()) / path;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "#include \"" << include << "\"\n";
  }
  Outcome outcome;
  const std::string cmd = "bash " + root.path() + "/tools/check-layers 2>&1";
  if (FILE* p = popen(cmd.c_str(), "r")) {
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) outcome.output.append(buf.data(), n);
    const int status = pclose(p);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return outcome;
}

TEST(LayerCheck, FailsOnIncludesPointingUpAndPassesOnThosePointingDown) {
  const struct {
    const char* file;
    const char* include;
    bool passes;
  } cases[] = {
      {"ui/UIShop.cpp", "field/PlayerController.h", true},
      {"field/PlayerController.cpp", "ui/UIManager.h", false},
      {"services/AdsManager.cpp", "state/GameData.h", false},
      {"base/FileHelper.cpp", "bundles/AssetBundle.h", false},
      {"app/main.cpp", "content/Content.h", true},
      {"engine/core/Engine.cpp", "base/PerRun.h", false},
      {"engine/ui/Image.cpp", "engine/render/Sprite.h", true},
      {"engine/render/gl/GlUiRenderer.cpp", "engine/ui/Image.h", false},
      {"engine/render/Renderer.cpp", "engine/anim/MeshBender.h", false},
      {"tests/field/SafeTest.cpp", "ui/UISafe.h", true},
      {"field/SafeUnit.cpp", "field/FieldWindows.h", true},
  };
  for (const auto& c : cases) {
    const Outcome outcome = CheckTree({{c.file, c.include}});
    EXPECT_EQ(outcome.exitCode, c.passes ? 0 : 1) << c.file << " -> " << c.include << "\n" << outcome.output;
    if (!c.passes) {
      EXPECT_NE(outcome.output.find(c.file), std::string::npos) << outcome.output;
    }
  }
}

}  // namespace
