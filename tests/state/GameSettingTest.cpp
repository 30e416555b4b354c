// The game setting: a read that found no file falls back to the defaults, and a later read tries
// the file again instead of keeping those defaults for the rest of the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "state/GameSetting.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {
class GameSettingRead : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    fs::create_directories(fs::path(content_.path()) / "resources");
    fs::create_directories(fs::path(content_.path()) / "streaming");
    contentDir_ = content_.path();
    StartEngine();
  }
  void WriteSetting(const std::string& json) {
    std::ofstream(fs::path(content_.path()) / "resources" / "Game Setting.json") << json;
  }
  nztest::TempDir content_;
};
}  // namespace

TEST_F(GameSettingRead, ARetryReadsTheFileAgain) {
  GameSetting* first = GameSetting::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->loadedFromFile());
  EXPECT_FLOAT_EQ(GameSetting::JoyStickRadius(), 2.0f) << "the code default";

  WriteSetting(R"({"m_JoyStickRadius": 120.0})");
  EXPECT_FLOAT_EQ(GameSetting::JoyStickRadius(), 120.0f) << "read again once the file is there";
  GameSetting* second = GameSetting::Instance();
  EXPECT_EQ(second, first) << "the one instance callers already hold";
  EXPECT_TRUE(second->loadedFromFile());

  // Once read, the setting is kept: a later change of the file is not picked up.
  WriteSetting(R"({"m_JoyStickRadius": 5.0})");
  EXPECT_FLOAT_EQ(GameSetting::JoyStickRadius(), 120.0f);
}

TEST_F(GameSettingRead, AFileThatDoesNotParseIsRetriedToo) {
  WriteSetting("{ not json");
  EXPECT_FALSE(GameSetting::Instance()->loadedFromFile());
  WriteSetting(R"({"m_JoyStickRadius": 90.0})");
  EXPECT_FLOAT_EQ(GameSetting::JoyStickRadius(), 90.0f);
}
