// Fetching ahead of use: one bundle with retries, lists that stop at the first failure, variant
// dependencies, the launch component's progress and scene load, and the deferred and trying
// loads that fetch what is missing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "BundleFixture.h"
#include "bundles/AssetBundleDownloadHelper.h"
#include "bundles/AssetBundleHelper.h"
#include "bundles/BaseDownloader.h"
#include "bundles/GameLaunch.h"
#include "bundles/Logger.h"
#include "bundles/ResourcesManager.h"
#include "bundles/WaitUntilSceneIsReady.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/net/Network.h"

using namespace AssetBundles;
using nztest::BundleFixture;
using nztest::LoopbackServer;
using nztest::BundleFile;
using nztest::BundlePath;
namespace fs = std::filesystem;

namespace {

// The lambda runs once during static initialisation, so the scene is known by name before a test
// body starts. Its builder creates LevelRoot, and the launch tests look for that object to tell
// that the scene really loaded. The value itself carries nothing; SetUp merely mentions it.
const bool kScenes = [] {
  engine::Scenes::Register("BundleLevel", [](engine::Scene&) { engine::SceneObject::Create("LevelRoot"); });
  return true;
}();

// Joins a loopback server to the bundle fixture: SetUp points the settings at the server, Start
// writes a manifest and brings a manager up on it, Served puts bundles on the server, and Await
// steps frames until the transfers show a result. A path that was not put on the server answers
// 404 and still counts as a hit, which is how the tests stage failures and count attempts.
class Preload : public BundleFixture {
 protected:
  void SetUp() override {
    (void)kScenes;
    BundleFixture::SetUp();
    server_ = std::make_unique<LoopbackServer>();
    // The server must exist by now because its base address goes into the settings, and the
    // settings must be written before Start brings a manager up.
    Settings({{"LocalBaseUrl", server_->Base()}});
  }
  void TearDown() override {
    // The base teardown runs while the server still exists; the server goes last.
    BundleFixture::TearDown();
    server_.reset();
  }
  // Brings up a manager on a manifest made of the given records. The checks here are EXPECT
  // because gtest's ASSERT returns without a value and so does not compile in a method that
  // returns one; a manager that did not start is therefore reported and returned as null.
  AssetBundleManager* Start(const std::vector<AssetBundleInfoPtr>& records,
                            std::function<void(ResourcesManifest&)> edit = {}) {
    ResourcesManifest m;
    m.assetBundleLocateBasePath = "assets/game";
    for (const auto& r : records) m.assetBundleInfos.push_back(r);
    // The edit has to come before WriteManifest, or its scenes and variant groups would be missing
    // from what the restarted manager reads.
    if (edit) edit(m);
    WriteManifest(m);
    Restart();
    auto* manager = StartManager();
    EXPECT_NE(manager, nullptr);
    if (manager) {
      EXPECT_TRUE(manager->isReady);
    }
    return manager;
  }
  // Asks the running manager's manifest, so it needs a Start first. Tests use this record instead
  // of the one they handed to Start.
  AssetBundleInfoPtr Info(const std::string& name) {
    return AssetBundleManager::Instance()->ResourcesManifest()->GetAssetBundleInfo(name);
  }
  // Steps frames until `done` holds, giving transfer threads real time (bounded).
  template <class F>
  bool Await(F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      // The condition is tested before the frame is stepped, so one that already holds costs no
      // frame.
      if (done()) return true;
      Step();
      std::this_thread::yield();
    }
    // A last look after the deadline, in case the final step was the one that fulfilled the
    // condition.
    return done();
  }
  // Puts a one-asset bundle on the server and leaves the disk alone, unlike Ship. It may be called
  // after Start, since the server is asked when the fetch happens; that lets a test begin with a
  // missing bundle and supply it later.
  std::vector<std::uint8_t> Served(const std::string& file, const std::string& asset) {
    auto bytes = Bundle({{asset, Wav()}});
    server_->Put(BundlePath(file), BundleFile(bytes));
    return bytes;
  }
  std::unique_ptr<LoopbackServer> server_;
};

// What the callbacks saw. Tests hold it in a shared_ptr that the callbacks capture by value, so a
// callback that runs on a later frame, or after the test body has returned, still has a live
// object to write to.
struct Outcome {
  int successes = 0;
  int failures = 0;
  std::string error;
  engine::Ref<AssetBundle> bundle;
  std::vector<engine::Ref<AssetBundle>> bundles;
  bool completed = false;
};

}  // namespace

// The bundle is both shipped and served, so the failure can come from nothing but the reachability
// override. There is no Await: the error has to arrive inside StartRoutine, before the routine's
// first wait.
TEST_F(Preload, OfflineFailsBeforeLookingAtTheDisk) {
  Served("a.bundle", "assets/game/a.wav");
  Ship("a.bundle", {{"assets/game/a.wav", Wav()}});
  auto* m = Start({Record("a", "a.bundle", {"assets/game/a.wav"})});
  engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
  auto out = std::make_shared<Outcome>();
  auto info = Info("a");
  engine::StartRoutine(m, AssetBundleDownloadHelper::PreloadAssetBundleRoutine(
                              info, server_->Url(BundlePath("a.bundle")), [out](AssetBundle*) { ++out->successes; }, nullptr,
                              [out](const std::string& e) { out->error = e; ++out->failures; }, 2));
  EXPECT_EQ(out->failures, 1);
  EXPECT_EQ(out->error, "NetworkReachability.NotReachable : " + info->ToString());
  EXPECT_EQ(out->successes, 0);
}

TEST_F(Preload, ABundleOnDiskIsHandedOverAndAMissingOneFetched) {
  auto* m = Start({Record("a", "a.bundle", {"assets/game/a.wav"})});
  Served("a.bundle", "assets/game/a.wav");
  auto out = std::make_shared<Outcome>();
  std::vector<float> progress;
  engine::StartRoutine(m, AssetBundleDownloadHelper::PreloadAssetBundleRoutine(
                              Info("a"), server_->Url(BundlePath("a.bundle")),
                              [out](AssetBundle* b) {
                                out->bundle = b;
                                ++out->successes;
                              },
                              [&progress](const AssetBundleInfoPtr&, float f) { progress.push_back(f); },
                              [out](const std::string& e) { out->error = e; }, 2));
  // Reads as (successes + (error is set ? 1 : 0)) > 0, since the negation binds tighter than the
  // sum and the sum tighter than the comparison. Either outcome ends the wait, so a failed fetch
  // shows its error in the next check instead of running into the deadline.
  ASSERT_TRUE(Await([out] { return out->successes + !out->error.empty() > 0; }));
  EXPECT_EQ(out->error, "");
  ASSERT_TRUE(out->bundle);
  EXPECT_EQ(out->bundle->bundleName(), "a");
  EXPECT_TRUE(fs::exists(LocalPath("a.bundle")));
  ASSERT_FALSE(progress.empty());
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);

  // Now cached: handed over at once, with full progress.
  progress.clear();
  // Nothing steps a frame between this call and the checks, so the callbacks must fire within
  // StartRoutine. The count reaches 2 (one fetch, one cached hand-over), progress holds the single
  // value 1.0, and the server still shows one hit. A null error callback is accepted.
  engine::StartRoutine(m, AssetBundleDownloadHelper::PreloadAssetBundleRoutine(
                              Info("a"), server_->Url(BundlePath("a.bundle")), [out](AssetBundle*) { ++out->successes; },
                              [&progress](const AssetBundleInfoPtr&, float f) { progress.push_back(f); }, nullptr, 2));
  EXPECT_EQ(out->successes, 2);
  EXPECT_EQ(progress, std::vector<float>{1.0f});
  EXPECT_EQ(server_->Hits(BundlePath("a.bundle")), 1);
}

TEST_F(Preload, ADownloadThatFailsThreeTimesFailsTheBundle) {
  auto* m = Start({Record("a", "a.bundle")});
  auto failing = BundleFile(Wav());
  failing.status = 500;
  server_->Put(BundlePath("a.bundle"), BundleFile(failing));
  auto out = std::make_shared<Outcome>();
  engine::StartRoutine(m, AssetBundleDownloadHelper::PreloadAssetBundleRoutine(
                              Info("a"), server_->Url(BundlePath("a.bundle")), [out](AssetBundle*) { ++out->successes; }, nullptr,
                              [out](const std::string& e) {
                                out->error = e;
                                ++out->failures;
                              },
                              2));
  ASSERT_TRUE(Await([out] { return out->failures > 0; }));
  // Extra frames after the first failure give a repeated callback or a fourth request the chance
  // to show up before the counts are checked.
  Step(5);
  EXPECT_EQ(out->failures, 1);
  EXPECT_EQ(out->successes, 0);
  // Three requests but one failure callback: the attempts in between are not reported to the
  // caller.
  EXPECT_EQ(server_->Hits(BundlePath("a.bundle")), 3);
  EXPECT_NE(out->error.find("500"), std::string::npos) << out->error;
}

TEST_F(Preload, AListStopsAtItsFirstFailure) {
  auto* m = Start({Record("a", "a.bundle"), Record("b", "b.bundle"), Record("c", "c.bundle"), Record("d", "d.bundle")});
  // b is left out on purpose and answers 404. c and d are served, so their zero hits mean the list
  // did not ask for them.
  for (const char* f : {"a.bundle", "c.bundle", "d.bundle"}) Served(f, "x.wav");
  auto out = std::make_shared<Outcome>();
  std::vector<AssetBundleInfoPtr> list{Info("a"), Info("b"), Info("c"), Info("d")};
  engine::StartRoutine(m, AssetBundleDownloadHelper::PreloadGivenAssetBundlesRoutine(
                              list, nullptr, [out](const std::vector<engine::Ref<AssetBundle>>&) { out->completed = true; },
                              [out](const std::string& e) {
                                out->error = e;
                                ++out->failures;
                              },
                              false));
  ASSERT_TRUE(Await([out] { return out->failures > 0; }));
  // A list that carried on after the failure would request c during these frames.
  Step(3);
  EXPECT_FALSE(out->completed);
  EXPECT_EQ(server_->Hits(BundlePath("a.bundle")), 1);
  EXPECT_EQ(server_->Hits(BundlePath("b.bundle")), 3);
  EXPECT_EQ(server_->Hits(BundlePath("c.bundle")), 0);
  EXPECT_EQ(server_->Hits(BundlePath("d.bundle")), 0);
}

TEST_F(Preload, AnInvalidVariantDependencyIsAnEmptyEntryThatStillCounts) {
  auto main = Record("main", "main.bundle", {}, {"dep", "dep.sd"});
  // The sd variant is added without being enabled, and dep.sd is listed as a bundle with a
  // variant, so dep.sd counts as invalid although its record exists.
  auto* m = Start({main, Record("dep", "dep.bundle"), Record("dep.sd", "dep.sd")}, [](ResourcesManifest& mf) {
    auto group = std::make_shared<VariantGroup>();
    VariantInfo sd;
    sd.variantName = "sd";
    sd.assetBundleNames = {"dep.sd"};
    group->variants.push_back(sd);
    mf.variantGroups.data.push_back(group);
    mf.assetBundlesWithVariant = {"dep.sd"};
  });
  Served("main.bundle", "m.wav");
  Served("dep.bundle", "d.wav");
  auto out = std::make_shared<Outcome>();
  // The list is main's dependencies, dep and dep.sd, without main itself. No error callback is
  // given, so a failure here would show as the wait below running out.
  engine::StartRoutine(m, AssetBundleDownloadHelper::PreloadGivenAssetBundlesRoutine(
                              m->ResourcesManifest()->GetAllDependencyInfos("main"), nullptr,
                              [out](const std::vector<engine::Ref<AssetBundle>>& b) {
                                out->bundles = b;
                                out->completed = true;
                              },
                              nullptr, false));
  ASSERT_TRUE(Await([out] { return out->completed; }));
  // The result keeps one entry per requested bundle in request order: index 0 holds dep and index
  // 1 is null. Code that walks such a list must check entries before using them.
  ASSERT_EQ(out->bundles.size(), 2u);
  EXPECT_TRUE(out->bundles[0]);
  EXPECT_FALSE(out->bundles[1]);

  // The empty entry must not stop main from loading. At the end dep.sd has no hits, so it was
  // skipped before a request went out and not after a failed one.
  engine::StartRoutine(m, AssetBundleDownloadHelper::PreloadAssetBundleWithDependenciesRoutine(
                              Info("main"), [out](AssetBundle* b) { out->bundle = b; },
                              [out](const std::string& e) { out->error = e; }, nullptr));
  ASSERT_TRUE(Await([out] { return out->bundle || !out->error.empty(); }));
  EXPECT_EQ(out->error, "");
  EXPECT_EQ(out->bundle->bundleName(), "main");
  EXPECT_EQ(server_->Hits(BundlePath("dep.sd")), 0);
}

TEST_F(Preload, AFailedDependencyFailsTheBundleWithItsError) {
  auto* m = Start({Record("main", "main.bundle", {}, {"dep"}), Record("dep", "dep.bundle")});
  Served("main.bundle", "m.wav");
  auto out = std::make_shared<Outcome>();
  engine::StartRoutine(m, AssetBundleDownloadHelper::PreloadAssetBundleWithDependenciesRoutine(
                              Info("main"), [out](AssetBundle*) { ++out->successes; },
                              [out](const std::string& e) { out->error = e; }, nullptr));
  ASSERT_TRUE(Await([out] { return !out->error.empty(); }));
  EXPECT_NE(out->error.find("404"), std::string::npos) << out->error;
  EXPECT_EQ(out->successes, 0);
  // main is served and could have been fetched; no request for it shows that dependencies come
  // first and that their failure ends the load.
  EXPECT_EQ(server_->Hits(BundlePath("main.bundle")), 0);
}

TEST_F(Preload, TheLaunchReportsPreloadsThenTheSceneAndLoadsIt) {
  auto level = Record("level", "level.bundle");
  // This path must equal the SceneInfo's scenePath below. It is the link by which the level name
  // leads to the bundle that has to be fetched before the scene can load.
  level->scenes = {"assets/game/bundlelevel.scene"};
  std::vector<AssetBundleInfoPtr> records{level};
  for (const char* name : {"p1", "p2", "p3"}) {
    auto r = Record(name, std::string(name) + ".bundle");
    r->isPreload = true;
    records.push_back(r);
    auto held = BundleFile(Bundle({{std::string("assets/game/") + name + ".wav", Wav()}}));
    // The server holds this reply until the gate of the same name is opened, so the test decides
    // when each preload finishes and can see the progress steps one at a time.
    held.gate = std::string(name) + ".bundle";
    server_->Put(BundlePath(std::string(name) + ".bundle"), BundleFile(held));
  }
  server_->Put(BundlePath("level.bundle"), BundleFile(Bundle({{"assets/game/bundlelevel.scene", AssetBundleWriter::Text("BundleLevel")}})));
  Start(records, [](ResourcesManifest& mf) {
    auto scene = std::make_shared<SceneInfo>();
    scene->sceneLevelName = "BundleLevel";
    scene->scenePath = "assets/game/bundlelevel.scene";
    mf.sceneInfos.push_back(scene);
  });
  std::vector<float> reports;
  auto* launch = engine::SceneObject::Create("Launch")->AddComponent<GameLaunch>();
  // Both fields are set after AddComponent has returned, so the component must not need them until
  // a later frame.
  launch->firstSceneName = "BundleLevel";
  launch->OnUpdateProgress = [&reports](float p) { reports.push_back(p); };
  auto last = [&reports] { return reports.empty() ? -1.0f : reports.back(); };
  float expected = 0.0f;
  for (const char* name : {"p1", "p2", "p3"}) {
    Step(3);
    server_->Open(std::string(name) + ".bundle");
    // Preloading takes up the first 0.6 of the progress, shared evenly: with three bundles each
    // adds 0.2. The wait allows 0.01 for float rounding, so the first round ends once a report
    // exceeds 0.19.
    expected += 0.2f;
    ASSERT_TRUE(Await([&] { return last() > expected - 0.01f; })) << name;
  }
  EXPECT_TRUE(Await([] { return engine::SceneObject::Find("LevelRoot") != nullptr; }));
  EXPECT_EQ(engine::Scenes::GetActiveScene()->name(), "BundleLevel");
  // The same value may be reported on several frames, so runs of equal values are folded into one.
  // What remains must start 0, 0.2, 0.4, 0.6, and the scene's part may not drop below 0.6 again.
  std::vector<float> distinct;
  for (float p : reports)
    if (distinct.empty() || p != distinct.back()) distinct.push_back(p);
  ASSERT_GE(distinct.size(), 4u);
  EXPECT_FLOAT_EQ(distinct[0], 0.0f);
  EXPECT_FLOAT_EQ(distinct[1], 0.2f);
  EXPECT_FLOAT_EQ(distinct[2], 0.4f);
  EXPECT_FLOAT_EQ(distinct[3], 0.6f);
  for (std::size_t i = 4; i < distinct.size(); ++i) EXPECT_GE(distinct[i], 0.6f);
  EXPECT_TRUE(fs::exists(LocalPath("level.bundle")));
}

TEST_F(Preload, ALaunchWithoutBundlesOrWithABrokenManagerStillLoadsItsScene) {
  struct Case {
    const char* name;
    bool breakManager;
  };
  for (Case c : {Case{"no bundles", false}, Case{"broken manager", true}}) {
    SCOPED_TRACE(c.name);
    Restart();
    if (c.breakManager) {
      // Asking for the instance first makes sure a manager exists when the error is logged; the
      // logged manifest error is what breaks it.
      AssetBundleManager::Instance();
      Logger::LogError(ErrorCode::ManifestNull, "broken");
    }
    auto* launch = engine::SceneObject::Create("Launch")->AddComponent<GameLaunch>();
    launch->firstSceneName = "BundleLevel";
    EXPECT_TRUE(Await([] { return engine::SceneObject::Find("LevelRoot") != nullptr; }));
  }
  // With no scene name there is nothing to wait for: the wait counts as jumped from construction
  // and ends at its first question.
  WaitUntilSceneIsReady none("", nullptr);
  EXPECT_TRUE(none.isJumpped);
  EXPECT_FALSE(none.keepWaiting());
}

TEST_F(Preload, ALaunchWithoutAFirstSceneOnlyReadiesTheBundles) {
  auto preload = Record("p1", "p1.bundle");
  preload->isPreload = true;
  Served("p1.bundle", "assets/game/p1.wav");
  Start({preload});
  const std::string before = engine::Scenes::GetActiveScene()->name();
  std::vector<float> reports;
  auto* launch = engine::SceneObject::Create("Launch")->AddComponent<GameLaunch>();
  launch->OnUpdateProgress = [&reports](float p) { reports.push_back(p); };
  // A single preload takes the whole 0.6 by itself. Without a scene the remaining 0.4 is not
  // reported, so the final value stays at 0.6 even after ten more frames.
  ASSERT_TRUE(Await([&reports] { return !reports.empty() && reports.back() > 0.59f; }));
  Step(10);
  EXPECT_TRUE(fs::exists(LocalPath("p1.bundle")));
  EXPECT_EQ(server_->Hits(BundlePath("p1.bundle")), 1);
  EXPECT_EQ(AssetBundleHelper::CachedNames(), std::vector<std::string>{"p1"});
  EXPECT_EQ(engine::Scenes::GetActiveScene()->name(), before);
  EXPECT_FLOAT_EQ(reports.back(), 0.6f);
  EXPECT_FALSE(Logged("first scene")) << "nothing to load is no complaint";
}

TEST_F(Preload, WaitingForASceneWhoseBundleCannotBeFetchedEnds) {
  auto level = Record("level", "level.bundle");
  level->scenes = {"assets/game/bundlelevel.scene"};
  Start({level}, [](ResourcesManifest& mf) {
    auto scene = std::make_shared<SceneInfo>();
    scene->sceneLevelName = "BundleLevel";
    scene->scenePath = "assets/game/bundlelevel.scene";
    mf.sceneInfos.push_back(scene);
  });
  auto wait = std::make_shared<WaitUntilSceneIsReady>("BundleLevel", nullptr);
  EXPECT_FALSE(wait->isJumpped);
  // The wait ends although the scene is not there, so keepWaiting returning false does not mean
  // success. A caller has to ask IsReady as well.
  EXPECT_TRUE(Await([wait] { return !wait->keepWaiting(); }));
  EXPECT_FALSE(wait->IsReady());
  EXPECT_EQ(server_->Hits(BundlePath("level.bundle")), 3);
}

TEST_F(Preload, TheDeferredLoadFetchesAndRetriesThroughTheHook) {
  auto* m = Start({Record("a", "a.bundle", {"assets/game/a.wav"})});
  std::function<void(bool)> retry;
  // The hook only stores the callback it is handed. The load then stays pending until the test
  // calls it: true tries again, false gives up.
  auto hook = [&retry](std::function<void(bool)> again) { retry = std::move(again); };
  auto result = m->LoadAssetPromise<engine::AudioClip>("assets/game/a.wav", hook);
  ASSERT_TRUE(Await([&] { return bool(retry); }));
  EXPECT_TRUE(result->IsPending());
  Served("a.bundle", "assets/game/a.wav");
  retry(true);
  ASSERT_TRUE(Await([&] { return !result->IsPending(); }));
  EXPECT_EQ(result->state(), Promise<engine::Ref<engine::AudioClip>>::State::Resolved) << result->error();

  Step(2);  // the idle queue forgets the finished address
  // The file, the cached bundle and the server's good reply all have to go. If one were left, the
  // second load could succeed and the hook would not be called.
  fs::remove(LocalPath("a.bundle"));
  AssetBundleHelper::DisposeAssetBundle(AssetBundleHelper::GetCachedAssetBundle(*Info("a"), ""), true);
  server_->Put(BundlePath("a.bundle"), BundleFile(LoopbackServer::Reply::Of("failed", 404)));
  // Emptied so that the next wait reacts to a new hook call and not to the callback left from the
  // first load.
  retry = nullptr;
  // No hook is passed this time, yet retry gets filled again: the manager keeps using the hook
  // from the earlier call.
  auto refused = m->LoadAssetPromise<engine::AudioClip>("assets/game/a.wav");
  ASSERT_TRUE(Await([&] { return bool(retry); }));
  // The rejection is checked without stepping a frame, so refusing settles the promise inside this
  // call.
  retry(false);
  EXPECT_EQ(refused->state(), Promise<engine::Ref<engine::AudioClip>>::State::Rejected);
}

TEST_F(Preload, TryLoadStartsAFetchThatALaterCallFinds) {
  Start({Record("a", "a.bundle", {"assets/game/a.wav"})});
  Served("a.bundle", "assets/game/a.wav");
  // The short name resolves because Start sets the base path to assets/game. The call does not
  // block: it returns null now and leaves a fetch running.
  EXPECT_EQ(ResourcesManager::TryLoad<engine::AudioClip>("a.wav"), nullptr);
  // Waits for the file and for the downloader to be idle, since the file's presence alone does not
  // say that the transfer has been wound up.
  ASSERT_TRUE(Await([] { return fs::exists(AssetBundleManager::ResRoot() + "a.bundle") &&
                                 BaseDownloader::ProgressingCount() == 0; }));
  Step(3);
  EXPECT_NE(ResourcesManager::TryLoad<engine::AudioClip>("a.wav"), nullptr);
  EXPECT_EQ(server_->Hits(BundlePath("a.bundle")), 1);
}
