// The first scene and the content bundles: a build with bundle loading off never makes the bundle
// manager; one with it on readies the manager behind the launch window, and with no bundles
// shipped every load falls back to the built-in resources without an error.
#include <gtest/gtest.h>

#include "base/SettingReader.h"
#include "bundles/AssetBundleManager.h"
#include "bundles/GameLaunch.h"
#include "bundles/ResourcesManager.h"
#include "content/Content.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "support/EngineFixture.h"
#include "support/FakeNativePlugin.h"
#include "ui/ApplicationScene.h"

using AssetBundles::AssetBundleManager;

namespace {

class StartupBundles : public nztest::EngineFixture {
 protected:
  void SetUp() override {}
  void Boot(bool bundles) {
    StartEngine(1.0 / 60.0, /*withData=*/true);
    RegisterContent();
    fake_ = nztest::FakeNativePlugin::Install();
    fake_->Script(138, {"11"});
    BRISEL::SettingReader::Asset()->isLoadFromAssetBundle = bundles;
    engine::Log::ResetCounters();
    engine::Scenes::LoadScene("ApplicationScene");
    Step(30);
  }
  std::shared_ptr<nztest::FakeNativePlugin> fake_;
};

}  // namespace

TEST_F(StartupBundles, OnlyABuildThatLoadsFromBundlesReadiesThemAndFallsBackQuietly) {
  for (bool bundles : {false, true}) {
    SCOPED_TRACE(bundles ? "bundles on" : "bundles off");
    Boot(bundles);
    auto* app = engine::FindObjectOfType<ApplicationScene>();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->gameObject().GetComponent<AssetBundles::GameLaunch>() != nullptr, bundles);
    AssetBundleManager* manager = AssetBundleManager::Existing();
    EXPECT_EQ(manager != nullptr, bundles);
    if (manager) {
      EXPECT_TRUE(manager->isReady);
      EXPECT_TRUE(manager->ResourcesManifest()->assetBundleInfos.empty());
    }
    // A synthesised clip, known by its exact path only, is found through the lower-cased path.
    EXPECT_NE(AssetBundles::ResourcesManager::Load<engine::AudioClip>("Audio/Star"), nullptr);
    EXPECT_EQ(AssetBundles::ResourcesManager::Load<engine::AudioClip>("Audio/NoSuchClip"), nullptr);
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
    StopEngine();
  }
}
