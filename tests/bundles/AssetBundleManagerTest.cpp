// The bundle manager's start-up: the once-per-version wipe, the manifest, the copy of the shipped
// bundles (one wipe per folder, names that would leave the bundle folder refused), the frame
// budget, and the sticky error code that decides readiness.
#include <gtest/gtest.h>

#include <filesystem>

#include "BundleFixture.h"
#include "bundles/Logger.h"
#include "bundles/Utils.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "services/AppInfo.h"

using namespace AssetBundles;
using nztest::BundleFixture;
namespace fs = std::filesystem;

namespace {

// Runs the bundle manager's start-up against folders each test prepares: shipped bundles and a
// manifest on one side, local files on the other. A test first sets up settings, manifest and
// files, then calls Restart, and then starts the manager or steps it frame by frame. Results are
// read from the local folder, the stored preferences, the captured log lines and the ready and
// failed flags.
class Manager : public BundleFixture {
 protected:
  void ShipManifest(const std::vector<AssetBundleInfoPtr>& records) {
    ResourcesManifest m;
    for (const auto& r : records) m.assetBundleInfos.push_back(r);
    WriteManifest(m);
  }
  // Counts the lines that contain the text, so two matches in one line count once.
  int CountLogged(const std::string& part) const {
    int n = 0;
    for (const auto& line : logs_)
      if (line.find(part) != std::string::npos) ++n;
    return n;
  }
};

// Spends more than the frame budget in every frame's update pass, after the manager's.
class FrameHog : public engine::Behaviour {
  NZ_COMPONENT(FrameHog, engine::Behaviour)
 public:
  engine::FakeClock* clock = nullptr;
  void Update() override {
    // Pushes the fake clock on by 20 ms per frame, so the budget is used up without any real
    // waiting.
    if (clock) clock->AdvanceRealtime(0.02);
  }
};
NZ_DEFINE_COMPONENT(FrameHog) {}

}  // namespace

TEST_F(Manager, TheLocalFolderIsWipedOncePerApplicationVersionWhenAsked) {
  Settings({{"IsClearCache", true}});
  Restart();
  const std::string stale = dataDir() + "/AssetBundle/demo/old.bundle";
  WriteFile(stale, {1, 2, 3});
  auto* m = StartManager();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(Logged("Delete cached assetbundle: True"));
  // The key carries the game's own version.
  EXPECT_EQ(Utils::ApplicationVersion(), AppInfo::Version());
  // The stored mark is what stops a second wipe; its key ends in the version, so each version has
  // its own.
  EXPECT_EQ(engine::Prefs::GetInt("IsCleared_1.0.9"), 1);

  // The mark outlives the restart, so the file written next must survive.
  Restart();
  WriteFile(stale, {1, 2, 3});
  StartManager();
  EXPECT_TRUE(fs::exists(stale)) << "the same version wipes once";

  Restart();
  // Set after the restart and before the manager starts, since the version is read during start-up
  // to form the key.
  Utils::SetApplicationVersion("1.0.10");
  StartManager();
  EXPECT_FALSE(fs::exists(stale)) << "a new version wipes again";
  EXPECT_EQ(engine::Prefs::GetInt("IsCleared_1.0.10"), 1);
}

TEST_F(Manager, WithoutTheSwitchNothingIsWiped) {
  const std::string stale = dataDir() + "/AssetBundle/demo/old.bundle";
  WriteFile(stale, {1});
  StartManager();
  EXPECT_TRUE(fs::exists(stale));
  // No mark is left either, so turning the switch on later still gets its one wipe for this
  // version.
  EXPECT_FALSE(engine::Prefs::HasKey("IsCleared_1.0.9"));
}

TEST_F(Manager, ShippedBundlesReplaceTheLocalOnesFolderByFolder) {
  // The record without a file name sits between real ones to show that it does not stop the copies
  // after it.
  ShipManifest({Record("a", "pack/a.bundle"), Record("nofile", ""), Record("b", "pack/b.bundle"),
                Record("c", "pack/c.bundle")});
  for (const char* f : {"pack/a.bundle", "pack/b.bundle", "pack/c.bundle"}) Ship(f, {{"x.json", {'{', '}'}}});
  // This bundle is in no record; it disappears because its whole folder is wiped, not because
  // something replaces it.
  PutLocal("pack/old.bundle", {9});
  PutLocal("pack/a.bundle", {9, 9});
  Restart();
  auto* m = StartManager();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->isReady);
  EXPECT_FALSE(fs::exists(LocalPath("pack/old.bundle")));
  for (const char* f : {"pack/a.bundle", "pack/b.bundle", "pack/c.bundle"})
    EXPECT_EQ(ReadFile(LocalPath(f)), ReadFile(ShippedPath(f))) << f;
  // Three bundles share the folder. A second wipe would delete the copies already made, so only
  // the first bundle may trigger one.
  EXPECT_EQ(CountLogged("   Delete directory:"), 1);
  EXPECT_TRUE(Logged("    => CopyAllInitialFiles : nofile"));
  EXPECT_TRUE(Logged(" => CopyAllInitialFiles End"));
}

TEST_F(Manager, AnOuterFolderWipedLaterKeepsTheFreshCopiesInside) {
  // The order matters: the inner folder is filled first, and only then does ui/a.bundle cause the
  // wipe of ui around it.
  ShipManifest({Record("icons", "ui/icons/b.bundle"), Record("ui", "ui/a.bundle")});
  Ship("ui/icons/b.bundle", {{"b.json", {'{', '}'}}});
  Ship("ui/a.bundle", {{"a.json", {'{', '}'}}});
  PutLocal("ui/icons/b.bundle", {1});
  PutLocal("ui/stale.bundle", {1});
  PutLocal("ui/old/stale.bundle", {1});
  Restart();
  StartManager();
  EXPECT_EQ(ReadFile(LocalPath("ui/icons/b.bundle")), ReadFile(ShippedPath("ui/icons/b.bundle")));
  EXPECT_EQ(ReadFile(LocalPath("ui/a.bundle")), ReadFile(ShippedPath("ui/a.bundle")));
  EXPECT_FALSE(fs::exists(LocalPath("ui/stale.bundle")));
  // The wipe still goes down into subfolders; ui/icons is spared only because it was freshly
  // filled.
  EXPECT_FALSE(fs::exists(LocalPath("ui/old")));
}

TEST_F(Manager, FileNamesThatLeaveTheBundleFolderAreRefused) {
  // From AssetBundle/demo, "../../evil.bundle" resolves into the data folder, so wiping that
  // bundle's folder would take this file with it.
  const std::string keep = dataDir() + "/keep.txt";
  WriteFile(keep, {1});
  ShipManifest({Record("evil", "../../evil.bundle"), Record("abs", "/tmp/evil.bundle"), Record("ok", "ok.bundle")});
  Ship("ok.bundle", {{"ok.json", {'{', '}'}}});
  Restart();
  auto* m = StartManager();
  ASSERT_NE(m, nullptr);
  // Bad names cost only their own bundles; start-up goes on and the good one is copied.
  EXPECT_TRUE(m->isReady);
  EXPECT_TRUE(fs::exists(keep)) << "the data folder itself was not wiped";
  EXPECT_TRUE(fs::exists(LocalPath("ok.bundle")));
  EXPECT_TRUE(Logged("has a file name outside the bundle folder: '../../evil.bundle'"));
  // The refused forms are empty names, "." and ".." segments, empty segments, backslashes, drive
  // letters and rooted paths. "a..b/c" passes because dots count only as a whole segment.
  for (const char* bad : {"", "a/../b", "./a", "a//b", "a\\b", "c:/x", "/abs"}) EXPECT_FALSE(Utils::IsSafeFileName(bad)) << bad;
  for (const char* good : {"a", "ui/a.bundle", "a..b/c"}) EXPECT_TRUE(Utils::IsSafeFileName(good)) << good;
}

TEST_F(Manager, TheCopyWaitsWhileTheFrameBudgetIsSpent) {
  ShipManifest({Record("a", "a.bundle")});
  Ship("a.bundle", {{"a.json", {'{', '}'}}});
  Restart();
  // The manager is only created here, not run to the end, so the hog is in place before the first
  // frame.
  auto* m = AssetBundleManager::Instance();
  auto* hog = engine::SceneObject::Create("Hog")->AddComponent<FrameHog>();
  hog->clock = &clock();
  // Twenty frames of overspending must leave the copy waiting, neither done nor given up.
  Step(20);
  EXPECT_TRUE(m->isLaunching);
  EXPECT_FALSE(fs::exists(LocalPath("a.bundle")));
  // Once the hog stops, the same launch carries on and finishes without a restart.
  hog->SetEnabled(false);
  EXPECT_TRUE(StepUntil([m] { return !m->isLaunching; }, 20));
  EXPECT_TRUE(fs::exists(LocalPath("a.bundle")));
}

TEST_F(Manager, WithoutAManifestTheManagerIsReadyWithNoBundles) {
  auto* m = StartManager();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->isReady);
  EXPECT_TRUE(m->WaitForLaunch());
  // An empty manifest stands in for the absent one, so callers need no null check in this case.
  ASSERT_NE(m->ResourcesManifest(), nullptr);
  EXPECT_TRUE(m->ResourcesManifest()->assetBundleInfos.empty());
  EXPECT_EQ(AssetBundleManager::ResRoot(), dataDir() + "/AssetBundle/demo/");
  EXPECT_EQ(AssetBundleManager::Existing(), m);
}

TEST_F(Manager, ACodedErrorBeforeTheEndOfStartUpKeepsTheManagerFromBeingReady) {
  struct Case {
    ErrorCode code;
    bool ready;
  };
  // The two real codes block readiness, while NotDefined and None do not count as coded errors.
  for (Case c : {Case{ErrorCode::HttpOrNetworkError, false}, Case{ErrorCode::NotInitialized, false},
                 Case{ErrorCode::NotDefined, true}, Case{ErrorCode::None, true}}) {
    Restart();
    auto* m = AssetBundleManager::Instance();
    // Logged before any frame has run, so the error is already there when start-up decides.
    Logger::LogError(c.code, "trouble");
    // An error without a code comes second and must neither replace the first code nor block
    // readiness by itself.
    Logger::LogError("formatted {}", 1);
    engine::Ref<AssetBundleManager> ref(m);
    ASSERT_TRUE(StepUntil([ref] { return !ref->isLaunching; }, 50));
    EXPECT_EQ(m->isReady, c.ready) << static_cast<int>(c.code);
    EXPECT_EQ(m->isFailed, !c.ready);
    // True means that launching is over, not that it succeeded: it holds in the failed cases too.
    EXPECT_EQ(m->WaitForLaunch(), true);
    // NotDefined is not kept, so the code reads None afterwards.
    EXPECT_EQ(Logger::GetErrorCode(), c.ready ? ErrorCode::None : c.code);
  }
}

TEST_F(Manager, ErrorsAreKeptOnlyWhileTheEngineLogIsOn) {
  engine::Log::SetEnabled(false);
  Logger::LogError(ErrorCode::NotFound, "quiet");
  EXPECT_TRUE(Logger::ErrorInfos().empty());
  engine::Log::SetEnabled(true);
  Logger::LogError(ErrorCode::ManifestNull, "loud");
  // Switching the log off again must not drop what was already stored.
  engine::Log::SetEnabled(false);
  // One entry only, since the quiet error was discarded and not held back for later.
  ASSERT_EQ(Logger::ErrorInfos().size(), 1u);
  EXPECT_EQ(Logger::ErrorInfos()[0].code, ErrorCode::ManifestNull);
  EXPECT_EQ(Logger::ErrorInfos()[0].msg, "loud");
  EXPECT_EQ(Logger::GetErrorCode(), ErrorCode::ManifestNull);
}
