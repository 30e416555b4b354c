// The bundle manifest: the build spread over frames, lookups by bundle and scene, the greedy
// asset lookup and its memo, variant remaps and validity, the stored form and the text forms.
#include <gtest/gtest.h>

#include "BundleFixture.h"
#include "bundles/ResourcesManifest.h"
#include "engine/core/Routine.h"

using namespace AssetBundles;
using nztest::BundleFixture;

namespace {

// Drives the manifest's build routine by hand and supplies the variant group that the remap tests
// share. The routine works on the caller's manifest by reference, so that manifest must outlive
// the build.
class Manifest : public BundleFixture {
 protected:
  // Starts the build and steps until it ends; the frames it waited.
  int BuildFrames(ResourcesManifest& m) {
    // StartRoutine already runs the routine up to its first wait, so a build without waits is
    // finished before the loop and yields 0. The limit of 100 turns a build that does not end into
    // a failed check in Build instead of a hang.
    engine::StartRoutine(nullptr, m.Build());
    int frames = 0;
    while (!m.IsBuilt() && frames < 100) {
      Step();
      ++frames;
    }
    return frames;
  }
  void Build(ResourcesManifest& m) { EXPECT_LT(BuildFrames(m), 100); }

  // Two variants with the bundles ui.hd and ui.sd, of which the one named by `enabled` is on; a
  // name that matches neither leaves both off. The default asset ui/bg.png deliberately has no
  // counterpart in either variant.
  static std::shared_ptr<VariantGroup> QualityGroup(const std::string& enabled) {
    auto g = std::make_shared<VariantGroup>();
    g->groupName = "quality";
    for (const char* name : {"hd", "sd"}) {
      VariantInfo v;
      v.variantName = name;
      v.isEnable = enabled == name;
      v.assets = {std::string("ui/") + name + "/logo.png"};
      v.assetBundleNames = {std::string("ui.") + name};
      g->variants.push_back(v);
    }
    g->defaultAssets = {"ui/logo.png", "ui/bg.png"};
    return g;
  }
};

}  // namespace

TEST_F(Manifest, BuildWaitsAFrameEveryStepRecordsOverAtMostThirtyFrames) {
  struct Case {
    int records, waits;
  };
  // The expected waits follow from a step of records / 30, rounded up, and one wait per step
  // begun. 31 records give a step of 2 and 16 waits; 60 also give 2 and 30 waits; 61 give a step
  // of 3 and 21 waits. Up to 30 records the step is 1, so waits equal records.
  for (Case c : {Case{1, 1}, Case{30, 30}, Case{31, 16}, Case{60, 30}, Case{61, 21}}) {
    ResourcesManifest m;
    for (int i = 0; i < c.records; ++i)
      m.assetBundleInfos.push_back(Record("b" + std::to_string(i), "b.bundle", {"a" + std::to_string(i)}));
    EXPECT_EQ(BuildFrames(m), c.waits) << c.records << " records";
    // The last record's asset is found, so the index is complete by the time IsBuilt turns true,
    // even when the last step is a partial one.
    EXPECT_EQ(m.GetAllAssetBundleInfo("a" + std::to_string(c.records - 1)).first.size(), 1u);
  }
  ResourcesManifest empty;
  EXPECT_EQ(BuildFrames(empty), 0);
}

TEST_F(Manifest, BundlesAreFoundByNameOrFileAndTheFirstRecordWins) {
  ResourcesManifest m;
  m.assetBundleInfos.push_back(Record("ui", "common", {}, {"base", "missing", "font"}));
  m.assetBundleInfos.push_back(Record("common", "common.bundle"));
  m.assetBundleInfos.push_back(Record("base", "base.bundle"));
  m.assetBundleInfos.push_back(Record("font", "font.bundle"));
  m.assetBundleInfos[2]->isPreload = true;
  m.assetBundleInfos[3]->isPreload = true;
  Build(m);
  // "common" is the first record's file name, so it shadows the record named "common".
  EXPECT_EQ(m.GetAssetBundleInfo("common")->assetBundleName, "ui");
  EXPECT_EQ(m.GetAssetBundleInfo("font.bundle")->assetBundleName, "font");
  // Lookups are case-sensitive.
  EXPECT_EQ(m.GetAssetBundleInfo("UI"), nullptr);
  // The dependency "missing" has no record and is dropped here, leaving two of three.
  // GetAllDependencies below returns the names as recorded, so it still counts three. For an
  // unknown bundle the first gives an empty list and the second a null pointer.
  auto deps = m.GetAllDependencyInfos("ui");
  ASSERT_EQ(deps.size(), 2u);
  EXPECT_EQ(deps[0]->assetBundleName, "base");
  EXPECT_EQ(deps[1]->assetBundleName, "font");
  EXPECT_TRUE(m.GetAllDependencyInfos("nobody").empty());
  ASSERT_NE(m.GetAllDependencies("ui"), nullptr);
  EXPECT_EQ(m.GetAllDependencies("ui")->size(), 3u);
  EXPECT_EQ(m.GetAllDependencies("nobody"), nullptr);
  auto preload = m.GetAllPreloadAssetBundleInfos();
  ASSERT_EQ(preload.size(), 2u);
  EXPECT_EQ(preload[0]->assetBundleName, "base");
  // Set after the build and still seen by the lookup, so the index refers to the records
  // themselves and holds no copies.
  m.assetBundleInfos[1]->crc = 0xABCDu;
  EXPECT_EQ(m.GetAssetBundleCRC("common.bundle"), 0xABCDu);
  // The callback is the fallback for a name the manifest does not know. Without one, an unknown
  // bundle yields 0, which a caller cannot tell from a stored checksum of 0.
  EXPECT_EQ(m.GetAssetBundleCRC("elsewhere", [&](const std::string&) { return m.assetBundleInfos[1]; }), 0xABCDu);
  EXPECT_EQ(m.GetAssetBundleCRC("elsewhere"), 0u);
}

TEST_F(Manifest, ScenesMapToTheFirstBundleAndKeepTheirExtraDependencies) {
  ResourcesManifest m;
  auto first = Record("level1", "level1.bundle");
  first->scenes = {"scenes/level1.scene"};
  auto second = Record("level1b", "level1b.bundle");
  second->scenes = {"scenes/level1.scene"};
  m.assetBundleInfos.push_back(first);
  m.assetBundleInfos.push_back(second);
  auto scene = std::make_shared<SceneInfo>();
  scene->sceneLevelName = "Level1";
  scene->scenePath = "scenes/level1.scene";
  m.sceneInfos.push_back(scene);
  auto orphan = std::make_shared<SceneInfo>();
  orphan->sceneLevelName = "Orphan";
  orphan->scenePath = "scenes/orphan.scene";
  m.sceneInfos.push_back(orphan);
  Build(m);
  EXPECT_EQ(m.FindAssetBundleByScene("Level1"), first);
  EXPECT_EQ(m.FindAssetBundleByScene("Orphan"), nullptr);
  EXPECT_EQ(m.FindAssetBundleByScene("Nowhere"), nullptr);
  scene->SetExtraDependencies({"fx", "audio"});
  // The second call adds to the first instead of replacing it. "audio" is already present and is
  // not repeated, so the order stays fx, audio, ui.
  scene->SetExtraDependencies({"audio", "ui"});
  EXPECT_EQ(scene->extraDependencies, (std::vector<std::string>{"fx", "audio", "ui"}));
  // Called for its side effect: finding the bundle through the scene object copies the scene's
  // extra dependencies into the bundle's own record.
  m.FindAssetBundleByScene(scene);
  EXPECT_EQ(first->dependencies, (std::vector<std::string>{"fx", "audio", "ui"}));
}

TEST_F(Manifest, GreedyLookupsMatchByContainmentAndRememberMisses) {
  ResourcesManifest m;
  m.isGreedyMode = true;
  m.assetBundleInfos.push_back(Record("ui", "ui.bundle", {"assets/g/ui/icon.png", "assets/g/ui/bar.png"}));
  m.assetBundleInfos.push_back(Record("ui2", "ui2.bundle", {"assets/g/ui/icon.png"}));
  Build(m);
  auto exact = m.GetAllAssetBundleInfo("assets/g/ui/icon.png");
  EXPECT_EQ(exact.first.size(), 2u);
  EXPECT_EQ(exact.second, "assets/g/ui/icon.png");
  // The asked text is contained in the indexed path, so the full path comes back as the second
  // value, together with both bundles that hold it, in record order.
  auto partial = m.GetAllAssetBundleInfo("assets/g/ui/icon");
  EXPECT_EQ(partial.second, "assets/g/ui/icon.png");
  ASSERT_EQ(partial.first.size(), 2u);
  EXPECT_EQ(partial.first[0]->assetBundleName, "ui");

  EXPECT_TRUE(m.GetAllAssetBundleInfo("assets/g/audio/click").first.empty());
  // A bundle indexed later does not undo the remembered miss.
  m.ExecuteBuild(Record("audio", "audio.bundle", {"assets/g/audio/click.wav"}));
  EXPECT_TRUE(m.GetAllAssetBundleInfo("assets/g/audio/click").first.empty());
  // The full path is a key of the index itself, so the miss remembered for the shorter text does
  // not affect it.
  EXPECT_EQ(m.GetAllAssetBundleInfo("assets/g/audio/click.wav").first.size(), 1u);

  // "assets/g/ui/bar" was not asked before, so the result comes from the mode and not from the
  // memo: without greedy mode, containment in bar.png no longer counts.
  m.isGreedyMode = false;
  EXPECT_TRUE(m.GetAllAssetBundleInfo("assets/g/ui/bar").first.empty());
  EXPECT_EQ(m.GetAllAssetBundleInfo("assets/g/ui/bar").second, "");
}

TEST_F(Manifest, AnEmptyIndexLogsAndMatchesNothing) {
  ResourcesManifest m;
  Build(m);
  EXPECT_TRUE(m.GetAllAssetBundleInfo("x").first.empty());
  EXPECT_TRUE(Logged("ResourceManifest AssetTable is null, can not load:x"));
}

TEST_F(Manifest, VariantAssetPathsFollowTheEnabledVariant) {
  struct Case {
    std::string enabled, asked, expected;
  };
  // The sd case gets its variant path although the only indexed asset is the hd one, so a default
  // path is remapped by the group alone. ui/bg.png stays as it is because the enabled variant has
  // no such asset.
  for (const Case& c : {Case{"hd", "ui/logo.png", "ui/hd/logo.png"}, Case{"sd", "ui/logo.png", "ui/sd/logo.png"},
                        Case{"hd", "ui/sd/logo.png", "ui/sd/logo.png"} /* ui/sd/hd/logo.png is not indexed */,
                        Case{"hd", "ui/bg.png", "ui/bg.png"}, Case{"", "ui/logo.png", "ui/logo.png"},
                        Case{"hd", "ui/hd/logo.png", "ui/hd/logo.png"}, Case{"hd", "other.png", "other.png"}}) {
    ResourcesManifest m;
    m.variantGroups.data.push_back(QualityGroup(c.enabled));
    m.assetBundleInfos.push_back(Record("ui.hd", "ui.hd", {"ui/hd/logo.png"}));
    Build(m);
    EXPECT_EQ(m.RemapEnableVariantAssetPath(c.asked), c.expected) << c.enabled << " " << c.asked;
  }
  ResourcesManifest m;
  m.variantGroups.data.push_back(QualityGroup("hd"));
  m.assetBundleInfos.push_back(Record("ui.hd", "ui.hd", {"ui/hd/logo.png"}));
  Build(m);
  // The asset lookup applies the remap itself: asked for the default path, it returns the hd path
  // and the bundle that holds it.
  auto match = m.GetAllAssetBundleInfo("ui/logo.png");
  EXPECT_EQ(match.second, "ui/hd/logo.png");
  ASSERT_EQ(match.first.size(), 1u);
  EXPECT_EQ(match.first[0]->assetBundleName, "ui.hd");
}

TEST_F(Manifest, GreedyVariantLookupsShareTheMemoWithAssetLookups) {
  ResourcesManifest m;
  m.isGreedyMode = true;
  m.variantGroups.data.push_back(QualityGroup("hd"));
  m.assetBundleInfos.push_back(Record("ui.hd", "ui.hd", {"ui/hd/logo.png"}));
  Build(m);
  // "ui/logo" is contained in the variant key "ui/logo.png", which then maps to the hd path.
  EXPECT_EQ(m.RemapEnableVariantAssetPath("ui/logo"), "ui/hd/logo.png");
  // The same short text asked of the other lookup gives the same full path.
  EXPECT_EQ(m.GetAllAssetBundleInfo("ui/logo").second, "ui/hd/logo.png");
  // A miss remembered by the asset lookup leaves the variant lookup alone too.
  EXPECT_TRUE(m.GetAllAssetBundleInfo("zzz").first.empty());
  EXPECT_EQ(m.RemapEnableVariantAssetPath("zzz"), "zzz");
}

TEST_F(Manifest, BundleVariantsRemapAndDecideValidity) {
  ResourcesManifest m;
  m.variantGroups.data.push_back(QualityGroup("hd"));
  auto empty = std::make_shared<VariantGroup>();
  empty->groupName = "lang";
  VariantInfo off;
  off.variantName = "zh";
  empty->variants.push_back(off);
  m.variantGroups.data.push_back(empty);
  // "plain" has no variant suffix and "font.zh" belongs to a group with nothing enabled. Both sit
  // in the list to show that such names do not upset the remaps.
  m.assetBundlesWithVariant = {"ui.sd", "ui.hd", "plain", "font.zh"};
  auto hd = Record("ui.hd", "ui.hd");
  auto sd = Record("ui.sd", "ui.sd");
  auto common = Record("common", "common.bundle");
  m.assetBundleInfos.push_back(hd);
  m.assetBundleInfos.push_back(sd);
  m.assetBundleInfos.push_back(common);
  Build(m);
  // The part before the suffix is kept and the suffix is swapped for the variant that is on: ui.sd
  // becomes ui.hd. Names outside the variant list come back unchanged.
  EXPECT_EQ(m.RemapVariantName("ui.sd"), "ui.hd");
  EXPECT_EQ(m.RemapVariantName("ui.hd"), "ui.hd");
  EXPECT_EQ(m.RemapVariantName("common"), "common");
  EXPECT_EQ(m.RemapVariantName("font.zh"), "font.zh");
  EXPECT_EQ(m.RemapAssetBundleInfo(sd), hd);
  EXPECT_EQ(m.RemapAssetBundleInfo(common), common);
  EXPECT_TRUE(m.IsActiveVariant("hd"));
  EXPECT_FALSE(m.IsActiveVariant("sd"));
  EXPECT_FALSE(m.IsActiveVariant("zh"));  // its group has none switched on
  EXPECT_FALSE(m.IsActiveVariant("xx"));
  EXPECT_TRUE(m.CheckValid(*hd));
  // A variant bundle is valid while its variant is the active one; a bundle without a variant,
  // such as common, is valid regardless.
  EXPECT_FALSE(m.CheckValid(*sd));
  EXPECT_TRUE(m.CheckValid(*common));
  // Groups are found by the name of a variant in them, not by their own name: "zh" leads to the
  // group called lang.
  EXPECT_EQ(m.variantGroups.GetGroup("zh"), empty);
  EXPECT_EQ(m.variantGroups.GetGroup("hd")->GetEnabledVariant()->variantName, "hd");
  EXPECT_EQ(empty->GetEnabledVariant(), nullptr);
}

TEST_F(Manifest, StoredFormRoundTripsAndTextFormsRead) {
  ResourcesManifest m;
  m.version = ResourcesManifest::GetResVersion();
  m.assetBundleLocateBasePath = "Assets/Game";
  m.isGreedyMode = true;
  m.variantGroups.data.push_back(QualityGroup("hd"));
  m.assetBundlesWithVariant = {"ui.hd"};
  auto info = Record("ui", "ui.bundle", {"a.png"}, {"base"});
  info->crc = 0x1AF;
  info->size = 10;
  info->isPreload = true;
  info->hashCode = 77;  // not stored
  m.assetBundleInfos.push_back(info);
  auto scene = std::make_shared<SceneInfo>();
  scene->sceneLevelName = "Level1";
  scene->scenePath = "s.scene";
  m.sceneInfos.push_back(scene);
  EXPECT_EQ(m.version, "20260101000000");

  const std::string path = dataDir() + "/manifest.json";
  ASSERT_TRUE(m.SaveJson(path));
  auto loaded = ResourcesManifest::Load(path);
  // Load also makes the manifest it read the shared instance.
  EXPECT_EQ(loaded, ResourcesManifest::Instance());
  // The two are compared as text, which leaves hashCode out: it is 77 in the original and back at
  // 0 after loading.
  EXPECT_EQ(engine::JsonRecord::ToText(*loaded), engine::JsonRecord::ToText(m));
  ASSERT_EQ(loaded->assetBundleInfos.size(), 1u);
  EXPECT_EQ(loaded->assetBundleInfos[0]->hashCode, 0);
  EXPECT_EQ(loaded->assetBundleInfos[0]->size, 10);
  // A file that is not there leaves the current instance in place and returns it, so a caller
  // cannot detect the failure by a null check.
  EXPECT_EQ(ResourcesManifest::Load(dataDir() + "/none.json"), loaded);
  EXPECT_FALSE(m.SaveJson(dataDir() + "/no/such/folder/manifest.json")) << "a failed write is no success";
  auto copy = loaded->Clone();
  EXPECT_NE(copy, loaded);
  EXPECT_EQ(engine::JsonRecord::ToText(*copy), engine::JsonRecord::ToText(m));

  // The checksum prints as upper-case hexadecimal without a prefix, so 0x1AF reads 1AF, while the
  // size is decimal.
  EXPECT_EQ(info->ToString(), "\nui\nsize: 10\ncrc : 1AF\nPreload: True");
  EXPECT_EQ(m.variantGroups.data[0]->ToString(), "VariantGroup : quality");
  EXPECT_EQ(m.variantGroups.data[0]->variants[1].ToString(), "Variant : sd    isEnable : False");
}
