// The test group from the remote configuration, through the real start-up: remote values, packaged
// defaults, missing and malformed values for both keys, and defaults files that are missing,
// malformed or repeat a key. Whatever the values, the managers are set up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scenes.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/LevelDataManager.h"
#include "state/RemoteConfig.h"
#include "support/EngineFixture.h"
#include "support/FakeNativePlugin.h"
#include "ui/GuideManager.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Builds one default as a dictionary with the key under ConfigId and the value under DefaultValue.
// Both go in unescaped, so they must not contain characters special to XML, such as an ampersand.
std::string Entry(const std::string& key, const std::string& value) {
  return "<dict><key>ConfigId</key><string>" + key + "</string><key>DefaultValue</key><string>" + value +
         "</string></dict>";
}
// With no entries this is still a well-formed list, which keeps a key without a default apart from
// a file that cannot be read.
std::string Plist(const std::string& entries) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><array>" + entries + "</array></plist>";
}

// One start-up with its stored values and the group expected from it. No value means the
// preference is never written, which differs from writing an empty text.
struct Row {
  const char* name;
  std::optional<std::string> remoteConf, remoteLast;  // "rmtcfg_" preferences
  std::optional<std::string> defaults;                // the packaged file; none: no file
  GameData::GameModeType group;
  const char* version;
};

class RemoteConfigGroups : public nztest::EngineFixture {
 protected:
  // Left empty because each test starts the engine itself. The first test must choose its content
  // folder before StartEngine, and does so once per row.
  void SetUp() override {}
};

}  // namespace

TEST_F(RemoteConfigGroups, GroupAndVersionFromRemoteAndPackagedValues) {
  const std::string both1090 = Plist(Entry("confversion", "1090") + Entry("lastconfversion", "1090"));
  // The rows fix the order of choice. For each key a readable remote value wins, otherwise the
  // packaged default counts. If confversion is 1090, 1091 or 1092 it decides alone; otherwise
  // lastconfversion does, and with neither the result is Mode_OldUser and 1093. With remote 1093,
  // last "x" and defaults of 1090, the last value is unreadable, its default 1090 applies and the
  // group is Mode_Default. The file cut at 90 characters ends inside its first closing key tag.
  const std::vector<Row> rows = {
      {"remote wins over the default", "1091", std::nullopt, both1090, GameData::Mode_B, "1091"},
      {"empty remote text takes the default", "", std::nullopt, Plist(Entry("confversion", "1092")), GameData::Mode_C,
       "1092"},
      {"defaults only", std::nullopt, std::nullopt, both1090, GameData::Mode_Default, "1090"},
      {"other version falls back to the last one", "1093", "1090", both1090, GameData::Mode_Default, "1090"},
      {"other version, last missing", "1093", std::nullopt, Plist(""), GameData::Mode_OldUser, "1093"},
      {"both missing", std::nullopt, std::nullopt, Plist(""), GameData::Mode_OldUser, "1093"},
      {"last read but not used", "1092", "1091", both1090, GameData::Mode_C, "1092"},
      {"small number, last decides", "5", "1091", both1090, GameData::Mode_B, "1091"},
      {"malformed remote counts as absent", "10x9", std::nullopt, both1090, GameData::Mode_Default, "1090"},
      {"fraction is not a whole number", "1091.0", "1092", Plist(""), GameData::Mode_C, "1092"},
      {"malformed remote, no default, last decides", "abc", "1091", Plist(""), GameData::Mode_B, "1091"},
      {"malformed remote last", "1093", "x", both1090, GameData::Mode_Default, "1090"},
      {"repeated key: the last entry wins", std::nullopt, std::nullopt,
       Plist(Entry("confversion", "1090") + Entry("confversion", "1092")), GameData::Mode_C, "1092"},
      {"defaults file missing", "1091", std::nullopt, std::nullopt, GameData::Mode_B, "1091"},
      {"defaults file not a property list", std::nullopt, std::nullopt, std::string("confversion=1091"),
       GameData::Mode_OldUser, "1093"},
      {"defaults root not an array", std::nullopt, std::nullopt,
       std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>confversion</key><string>1091</string>"
                   "</dict></plist>"),
       GameData::Mode_OldUser, "1093"},
      {"truncated defaults file", std::nullopt, std::nullopt, Plist(Entry("confversion", "1091")).substr(0, 90),
       GameData::Mode_OldUser, "1093"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row gets its own content folder. The real resources are linked into it, so the remote
    // defaults file is the part under the row's control.
    nztest::TempDir content;
    fs::create_directory_symlink(fs::path(NOZZLE_SOURCE_DIR) / "content" / "resources",
                                 fs::path(content.path()) / "resources");
    // The folder must exist even for rows without a file: opening an output file does not create
    // folders, and a failed write here would go unnoticed.
    fs::create_directories(fs::path(content.path()) / "streaming" / "store");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the engine starts.
    if (r.defaults) std::ofstream(fs::path(content.path()) / "streaming" / "store" / "remoteconfig.plist") << *r.defaults;
    contentDir_ = content.path();
    StartEngine(1.0 / 60.0, true);
    RegisterContent();
    auto fake = nztest::FakeNativePlugin::Install();
    if (r.remoteConf) Prefs::SetString("rmtcfg_confversion", *r.remoteConf);
    if (r.remoteLast) Prefs::SetString("rmtcfg_lastconfversion", *r.remoteLast);
    // The flag goes in after the values, because start-up waits for it and then reads them.
    Prefs::SetInt("rmtcfg_inited", 1);
    Scenes::LoadScene("ApplicationScene");
    Step(1);
    EXPECT_EQ(GameData::ABGameType(), r.group);
    EXPECT_EQ(GameData::Version_ABTest(), r.version);
    // The set-up after the group always runs.
    EXPECT_NE(LevelDataManager::Instance(), nullptr);
    EXPECT_NE(GuideManager::Instance(), nullptr);
    EXPECT_TRUE(QuillfenHelper::IsInited());
    // Rows do not delete preferences they leave out, so nothing of one row may reach the next. The
    // engine is stopped while the content folder still exists, since that folder goes at the end
    // of this pass.
    StopEngine();
    data_.reset();
    contentDir_.clear();
  }
}

TEST_F(RemoteConfigGroups, WaitsWithoutLimitForTheFlag) {
  StartEngine(1.0 / 60.0, true);
  RegisterContent();
  auto fake = nztest::FakeNativePlugin::Install();
  Scenes::LoadScene("ApplicationScene");
  // 600 steps of 1/60 second are ten seconds of engine time, and still nothing has been set up.
  Step(600);
  EXPECT_EQ(LevelDataManager::Instance(), nullptr);
  EXPECT_FALSE(QuillfenHelper::IsInited());
  Prefs::SetString("rmtcfg_confversion", "1091");
  Prefs::SetInt("rmtcfg_inited", 1);
  // One step after the flag is enough, and the group comes from the value stored during the wait.
  Step(1);
  EXPECT_NE(LevelDataManager::Instance(), nullptr);
  EXPECT_EQ(GameData::ABGameType(), GameData::Mode_B);
}

TEST_F(RemoteConfigGroups, ReadersOfMissingKeysAndFloats) {
  StartEngine(1.0 / 60.0, true);
  // The flag is not set in this test, yet the readers below answer, so only start-up waits for it.
  EXPECT_FALSE(RemoteConfig::IsInited());
  EXPECT_EQ(RemoteConfig::GetRemoteConfigValue("nothing"), std::nullopt);
  // The whole-number reader gives 0 for a missing key, so a caller who must tell missing from zero
  // needs GetRemoteConfigValue.
  EXPECT_EQ(RemoteConfig::GetRemoteConfigIntValue("nothing"), 0);
  EXPECT_EQ(RemoteConfig::GetRemoteConfigValue("confversion"), "1090");  // the packaged file
  Prefs::SetString("rmtcfg_ratio", " 2.5 ");
  // The spaces around the number are accepted.
  EXPECT_FLOAT_EQ(RemoteConfig::GetRemoteConfigFloatValue("ratio"), 2.5f);
  Prefs::SetString("rmtcfg_ratio", "nan");
  // Common number parsers accept "nan" as a float. Here it must count as unreadable and give 0, so
  // that it cannot spread through later arithmetic.
  EXPECT_FLOAT_EQ(RemoteConfig::GetRemoteConfigFloatValue("ratio"), 0.0f);
}
