// Settings assets by path, raw packaged files, logging listeners.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/JsonAsset.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Refers to its own type through next, so one settings file can name another: Fast.json gives
// "Tuning/Broken" and the test follows it with next.get().
struct TestTuning : JsonAsset {
  float speed = 2.5f;
  int lives = 3;
  std::string title = "default";
  AssetRef<TestTuning> next;
  // Counts runs of the load hook; it stays at 1 after two loads of the same path, which shows that
  // the second load reuses the finished object.
  int loadedCalls = 0;
  void OnLoaded() override { ++loadedCalls; }
  // Pairs JSON keys with fields. A key absent from the file leaves the initializer in place, so
  // lives stays 3, and a key with no entry here, such as "extra", does not stop the load.
  template <class V>
  void Visit(V& v) {
    v("speed", speed);
    v("lives", lives);
    v("title", title);
    v("next", next);
  }
};

class ResourcesTest : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    content_ = std::make_unique<nztest::TempDir>();
    std::filesystem::create_directories(content_->path() + "/resources/Tuning");
    std::filesystem::create_directories(content_->path() + "/streaming/store");
    // Each temporary stream closes at the end of its statement, so the content is on disk before
    // the Engine is built.
    std::ofstream(content_->path() + "/resources/Tuning/Fast.json") << R"({"speed":9.5,"next":"Tuning/Broken","extra":1})";
    std::ofstream(content_->path() + "/resources/Tuning/Broken.json") << "{not json";
    std::ofstream(content_->path() + "/streaming/store/data.txt") << "packaged";
    EngineConfig cfg;
    cfg.contentDir = content_->path();
    cfg.clock = std::make_shared<FakeClock>();
    engine_ = std::make_unique<Engine>(cfg);
    Log::SetEnabled(false);
  }
  std::unique_ptr<nztest::TempDir> content_;
};

}  // namespace

TEST_F(ResourcesTest, SettingsAssetsAreSharedCachedAndFallBackToDefaults) {
  int errors = 0, warnings = 0;
  auto token = Log::OnMessage().Add([&](const std::string&, const std::string&, LogType t) {
    if (t == LogType::Error) ++errors;
    if (t == LogType::Warning) ++warnings;
  });
  TestTuning* fast = LoadSettings<TestTuning>("Tuning/Fast");
  ASSERT_NE(fast, nullptr);
  EXPECT_EQ(LoadSettings<TestTuning>("Tuning/Fast"), fast);
  EXPECT_TRUE(fast->loadedFromFile());
  EXPECT_EQ(fast->name(), "Fast");
  EXPECT_FLOAT_EQ(fast->speed, 9.5f);
  EXPECT_EQ(fast->lives, 3);  // absent in the file: code default
  EXPECT_EQ(fast->loadedCalls, 1);

  // Broken.json is not valid JSON, yet the reference still yields an object: it carries the name
  // and code defaults, and an error is logged.
  TestTuning* broken = fast->next.get();
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->name(), "Broken");
  EXPECT_FALSE(broken->loadedFromFile());
  EXPECT_EQ(broken->title, "default");
  EXPECT_GE(errors, 1);

  // A missing file also gives a default object, but with a warning, so callers tell defaults from
  // loaded data by loadedFromFile().
  TestTuning* missing = LoadSettings<TestTuning>("Tuning/Missing");
  ASSERT_NE(missing, nullptr);
  EXPECT_FALSE(missing->loadedFromFile());
  EXPECT_GE(warnings, 1);
  Log::OnMessage().Remove(token);
}

TEST_F(ResourcesTest, PackagedFilesAndLogListenersWithOutputOff) {
  EXPECT_EQ(Resources::ReadStreamingText("store/data.txt").value_or(""), "packaged");
  // Unlike settings, a missing raw file has no fallback and comes back as an empty optional.
  EXPECT_FALSE(Resources::ReadStreamingText("store/none.txt").has_value());
  std::vector<std::string> seen;
  auto token = Log::OnMessage().Add([&](const std::string& m, const std::string&, LogType t) {
    seen.push_back(std::string(LogTypeName(t)) + ":" + m);
  });
  Log::SetEnabled(false);
  // Compared as a difference, so errors counted earlier do not affect the result.
  int before = Log::ErrorCount();
  Log::Info("a");
  Log::Warning("b");
  Log::Error("c");
  Log::Exception("d");
  Log::Assert("e");
  EXPECT_EQ(seen, (std::vector<std::string>{"Log:a", "Warning:b", "Error:c", "Exception:d", "Assert:e"}));
  // The listener sees five messages while the count rises by 2, so ErrorCount() is not a tally of
  // delivered messages.
  EXPECT_EQ(Log::ErrorCount() - before, 2);
  // The listener holds seen by reference and must be removed before that vector goes out of scope.
  Log::OnMessage().Remove(token);
}

NZ_SETTINGS_TEXT(TestTuning);
