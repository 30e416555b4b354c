// Loading assets and scenes from bundles: the entry that falls back to built-in resources, the
// kinds a bundle holds, dependencies under variants, size checks, the bundle cache, scene
// readiness, refused bundle files, and the deferred load from local bundles.
#include <gtest/gtest.h>

#include <zip.h>

#include <filesystem>

#include "BundleFixture.h"
#include "base/CryptUtils.h"
#include "bundles/AssetBundle.h"
#include "bundles/AssetBundleHelper.h"
#include "bundles/ResourcesManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "native/KTSound2D.h"

using namespace AssetBundles;
using nztest::BundleFixture;
namespace fs = std::filesystem;

namespace {

// Ships hand-made bundles and built-in resources side by side, starts a manager on a manifest
// written for the test, and then loads through the public entries to see which source answers. The
// fixture's Start does the setup in the order needed: manifest written, engine restarted, manager
// launched. Files shipped before Start are copied to the local folder during launch, while files
// added afterwards test what happens at load time. Results are checked by pointer, by telling
// values such as clip lengths, and through the bundle cache and captured log.
class CrateSetting : public engine::JsonAsset {
 public:
  int weight = 1;
  std::string label = "plain";
  // The strings are the JSON keys; a key absent from the text leaves the default in place.
  template <class V>
  void Visit(V& v) {
    v("weight", weight);
    v("label", label);
  }
};

// The initialiser is run for its side effect: it registers the crate template once, before any
// test starts. The ghost template is deliberately absent, so a reference to it has nothing to
// find.
const bool kTemplates = [] {
  engine::Resources::RegisterTemplate("Templates/Crate", [] { return engine::SceneObject::Create("Crate"); });
  return true;
}();

class Loading : public BundleFixture {
 protected:
  void SetUp() override {
    (void)kTemplates;
    BundleFixture::SetUp();
  }
  // The manifest's records, shipped as given, and a started manager.
  AssetBundleManager* Start(const std::vector<AssetBundleInfoPtr>& records, bool greedy = false,
                            std::function<void(ResourcesManifest&)> edit = {}) {
    ResourcesManifest m;
    // Backslashes and capitals are given on purpose: the base path must come out as
    // "assets/game/".
    m.assetBundleLocateBasePath = "Assets\\Game";
    m.isGreedyMode = greedy;
    for (const auto& r : records) m.assetBundleInfos.push_back(r);
    // Runs after the records are in and before the manifest is written, so an edit can add
    // variants or scenes that refer to them.
    if (edit) edit(m);
    WriteManifest(m);
    Restart();
    auto* manager = StartManager();
    // An ASSERT would not compile here, since it returns without a value; hence the expectation
    // followed by a null check.
    EXPECT_NE(manager, nullptr);
    if (manager) {
      EXPECT_TRUE(manager->isReady);
    }
    return manager;
  }
  // Gives the record held by the running manager. Tests need this one, because loading changes its
  // hash code and dependencies, not those of the record passed to Start.
  AssetBundleInfoPtr Info(const std::string& name) {
    return AssetBundleManager::Instance()->ResourcesManifest()->GetAssetBundleInfo(name);
  }
};

}  // namespace

TEST_F(Loading, LoadAsksBundlesUnderTheBasePathThenBuiltInResourcesWhateverTheCase) {
  Ship("audio.bundle", {{"assets/game/audio/click.wav", Wav(0.1f)}});
  WriteResource("Audio/Other.wav", Wav(0.2f));
  WriteResource("Config/Crate Setting.json", AssetBundleWriter::Text(R"({"weight":7})"));
  Start({Record("audio", "audio.bundle", {"assets/game/audio/click.wav"})}, true);
  EXPECT_EQ(ResourcesManager::BASE_PATH(), "assets/game/");

  // The base path is put in front and the case folded, giving "assets/game/audio/click", which
  // matches the shipped .wav although no extension was asked for.
  auto* click = ResourcesManager::Load<engine::AudioClip>("Audio/Click");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->path(), "assets/game/audio/click");
  EXPECT_NEAR(click->length(), 0.1f, 0.01f);
  // The full path leads to the very same object, so the clip is not decoded twice.
  EXPECT_EQ(ResourcesManager::Load<engine::AudioClip>("assets/game/audio/click.wav"), click);

  auto* other = ResourcesManager::Load<engine::AudioClip>("Audio/Other");
  ASSERT_NE(other, nullptr);
  // A built-in resource keeps the path as asked, with its capitals, which tells it apart from a
  // bundled one.
  EXPECT_EQ(other->path(), "Audio/Other");
  // The file is "Config/Crate Setting.json", so built-in lookup ignores case too.
  auto* setting = ResourcesManager::Load<CrateSetting>("config/crate setting");
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(setting->weight, 7);
  EXPECT_EQ(ResourcesManager::Load<CrateSetting>("config/none"), nullptr);
  // A path with ".." gives null, even though its tail names a clip that was loaded just above.
  EXPECT_EQ(ResourcesManager::Load<engine::AudioClip>("../resources/Audio/Other"), nullptr);
  EXPECT_NE(ResourcesManager::Load<engine::SceneObject>("templates/crate"), nullptr);
}

TEST_F(Loading, WithBundlesOffNoManagerIsMadeAndBuiltInResourcesServe) {
  Settings({{"isLoadFromAssetBundle", false}});
  WriteResource("Audio/Other.wav", Wav());
  Restart();
  EXPECT_NE(ResourcesManager::Load<engine::AudioClip>("Audio/Other"), nullptr);
  EXPECT_EQ(ResourcesManager::TryLoad<engine::AudioClip>("Audio/None"), nullptr);
  // Existing only reports a manager and makes none, so it can show that the loads above did not
  // create one.
  EXPECT_EQ(AssetBundleManager::Existing(), nullptr);
}

TEST_F(Loading, WithBundlesOnButNoneShippedBuiltInResourcesServeWithoutComplaint) {
  WriteResource("Audio/Other.wav", Wav());
  auto* manager = StartManager();
  ASSERT_TRUE(manager);
  ASSERT_TRUE(manager->isReady);
  // Zeroed after start-up so that only errors from the loads below are counted.
  engine::Log::ResetCounters();
  EXPECT_NE(ResourcesManager::Load<engine::AudioClip>("Audio/Other"), nullptr);
  EXPECT_EQ(ResourcesManager::Load<engine::AudioClip>("Audio/None"), nullptr);
  EXPECT_EQ(ResourcesManager::TryLoad<engine::AudioClip>("Audio/None"), nullptr);
  // Even the two loads that find nothing stay silent, as nothing is wrong when no bundles were
  // shipped.
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(Loading, SoundClipsComeThroughTheBundlesUnlessSwitchedToBuiltInResources) {
  // The two clips share a name but differ in length, 0.1 s bundled and 0.2 s built in, so the
  // length tells which source answered.
  Ship("audio.bundle", {{"assets/game/audio/click.wav", Wav(0.1f)}});
  WriteResource("Audio/click.wav", Wav(0.2f));
  Start({Record("audio", "audio.bundle", {"assets/game/audio/click"})});
  ASSERT_FALSE(KTSound2D::isLoadFromResources());
  engine::AudioClip* fromBundle = KTSound2D::LoadAudioClip("click");
  ASSERT_NE(fromBundle, nullptr);
  EXPECT_NEAR(fromBundle->length(), 0.1f, 0.01f);
  EXPECT_EQ(KTSound2D::TryLoadAudioClip("click")->path(), "Audio/click") << "built-in resources first";
  // The switch is handed out by reference, so this assignment changes it for the calls that
  // follow.
  KTSound2D::isLoadFromResources() = true;
  engine::AudioClip* builtIn = KTSound2D::LoadAudioClip("click");
  ASSERT_NE(builtIn, nullptr);
  EXPECT_NEAR(builtIn->length(), 0.2f, 0.01f);
}

TEST_F(Loading, ABundleHoldsSettingsImagesSoundsAndTemplateReferences) {
  Ship("mix.bundle", {{"assets/game/crate setting.json", AssetBundleWriter::Text(R"({"weight":3,"label":"heavy"})")},
                      {"assets/game/ui/logo.png", Png(4, 2)},
                      {"assets/game/crate.prefab", AssetBundleWriter::Text("Templates/Crate\n")},
                      {"assets/game/ghost.prefab", AssetBundleWriter::Text("Templates/Ghost")},
                      {"assets/game/click.wav", Wav()}});
  auto* m = Start({Record("mix", "mix.bundle",
                          {"assets/game/crate setting.json", "assets/game/ui/logo.png", "assets/game/crate.prefab",
                           "assets/game/ghost.prefab", "assets/game/click.wav"})});
  auto* setting = m->LoadAsset<CrateSetting>("assets/game/crate setting.json");
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(setting->weight, 3);
  EXPECT_EQ(setting->label, "heavy");
  auto* texture = m->LoadAsset<engine::Texture2D>("assets/game/ui/logo.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 4);
  auto* sprite = m->LoadAsset<engine::Sprite>("assets/game/ui/logo.png");
  ASSERT_NE(sprite, nullptr);
  // The sprite is built around the texture loaded before, not around a second decoding of the same
  // image.
  EXPECT_EQ(sprite->texture(), texture);
  EXPECT_EQ(sprite->rect().width, 4.0f);
  // The bundle hands out the registered template itself, not a copy of it.
  EXPECT_EQ(m->LoadAsset<engine::SceneObject>("assets/game/crate.prefab"), engine::Resources::LoadTemplate("Templates/Crate"));
  // The entry exists, but the template it names was not registered, so the result is null.
  EXPECT_EQ(m->LoadAsset<engine::SceneObject>("assets/game/ghost.prefab"), nullptr);
  // A kind the entry is not stays none.
  EXPECT_EQ(m->LoadAsset<engine::AudioClip>("assets/game/ui/logo.png"), nullptr);
  auto* bundle = AssetBundleHelper::GetCachedAssetBundle(*Info("mix"), "");
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->bundleName(), "mix");
  // An entry is also found by its bare file name, or by its path without the extension.
  EXPECT_TRUE(bundle->Contains("logo"));
  EXPECT_TRUE(bundle->Contains("assets/game/click"));
  // The ghost entry is counted too: the list shows what the bundle holds, not what can be loaded.
  EXPECT_EQ(bundle->GetAllAssetNames().size(), 5u);
}

TEST_F(Loading, DependenciesLoadFirstAndOnlyEnabledVariantsAreRequired) {
  struct Case {
    const char* name;
    bool shipDependency;
    bool dependencyIsDisabledVariant;
    bool loads;
  };
  for (const Case& c : {Case{"present", true, false, true}, Case{"missing", false, false, false},
                        Case{"missing disabled variant", false, true, true}}) {
    SCOPED_TRACE(c.name);
    // Both folders are emptied for every case; otherwise dep.sd from the first case would still be
    // there when it should be missing.
    fs::remove_all(ShippedPath(""));
    fs::remove_all(LocalPath(""));
    Ship("main.bundle", {{"assets/game/a.wav", Wav()}});
    if (c.shipDependency) Ship("dep.sd", {{"assets/game/d.wav", Wav()}});
    // The name "unknown" has no record at all. The first case loads regardless, so only
    // dependencies the manifest knows can block a bundle.
    auto main = Record("main", "main.bundle", {"assets/game/a.wav"}, {"dep.sd", "unknown"});
    auto dep = Record("dep.sd", "dep.sd");
    // For the last case, dep.sd is declared part of a variant group whose variant is not enabled,
    // which lifts the requirement.
    auto* m = Start({main, dep}, false, [&](ResourcesManifest& manifest) {
      if (!c.dependencyIsDisabledVariant) return;
      auto group = std::make_shared<VariantGroup>();
      VariantInfo sd;
      sd.variantName = "sd";
      sd.assetBundleNames = {"dep.sd"};
      group->variants.push_back(sd);
      manifest.variantGroups.data.push_back(group);
      manifest.assetBundlesWithVariant = {"dep.sd"};
    });
    // The copy at start-up brought what was shipped; the dependency is absent otherwise.
    EXPECT_EQ(m->LoadAsset<engine::AudioClip>("assets/game/a.wav") != nullptr, c.loads);
    if (!c.loads) {
      EXPECT_TRUE(Logged("main's Dependency AssetBundle can't find. Name is \ndep.sd"));
    }
  }
}

TEST_F(Loading, AFileShorterThanItsSizeIsNeverLoadedALongerOneIsWithAMessage) {
  const auto bytes = Bundle({{"assets/game/a.wav", Wav()}});
  struct Case {
    std::int64_t sizeDelta;
    bool loads;
    bool message;
  };
  // The delta is added to the recorded size, not to the file. With +1 the file is one byte too
  // short and is refused; with -1 it is one byte longer than recorded and loads with a message.
  for (Case c : {Case{1, false, false}, Case{0, true, false}, Case{-1, true, true}}) {
    auto info = Record("a", "a.bundle", {"assets/game/a.wav"});
    info->size = static_cast<std::int64_t>(bytes.size()) + c.sizeDelta;
    Start({info});
    // Placed after start-up, so that the launch has no chance to replace or wipe it.
    PutLocal("a.bundle", bytes);
    // Lines from start-up or the previous case would otherwise satisfy the message check.
    logs_.clear();
    EXPECT_EQ(AssetBundleManager::Instance()->LoadAsset<engine::AudioClip>("assets/game/a.wav") != nullptr, c.loads)
        << c.sizeDelta;
    EXPECT_EQ(Logged("Download size larger than should be! : a"), c.message) << c.sizeDelta;
  }
}

TEST_F(Loading, AMissingLocalFileIsCopiedFromTheShippedBundlesOnLoad) {
  auto* m = Start({Record("late", "late.bundle", {"assets/game/a.wav"})});
  // Shipped only after launch, so the start-up copy missed it and the load has to fetch it.
  Ship("late.bundle", {{"assets/game/a.wav", Wav()}});
  EXPECT_FALSE(fs::exists(LocalPath("late.bundle")));
  EXPECT_NE(m->LoadAsset<engine::AudioClip>("assets/game/a.wav"), nullptr);
  EXPECT_TRUE(fs::exists(LocalPath("late.bundle")));
}

TEST_F(Loading, TheFirstBundleThatLoadsDecidesEvenWithoutTheAsset) {
  Ship("first.bundle", {{"assets/game/other.wav", Wav()}});
  Ship("second.bundle", {{"assets/game/a.wav", Wav()}});
  // The first record claims a.wav, but its bundle holds only other.wav.
  auto* m = Start({Record("first", "first.bundle", {"assets/game/a.wav"}),
                   Record("second", "second.bundle", {"assets/game/a.wav"})});
  EXPECT_EQ(m->LoadAsset<engine::AudioClip>("assets/game/a.wav"), nullptr);
  // The second bundle was not even opened, though it does hold the asset: the search stops at the
  // first bundle that loads.
  EXPECT_EQ(AssetBundleHelper::CachedNames(), std::vector<std::string>{"first"});
  EXPECT_EQ(m->LoadAsset<engine::AudioClip>("assets/game/unknown.wav"), nullptr);
}

TEST_F(Loading, TheCacheFindsBundlesByIdentityNameOrAssetAndForgetsDisposedOnes) {
  Ship("a.bundle", {{"assets/game/a.wav", Wav()}});
  auto* m = Start({Record("a", "a.bundle", {"assets/game/a.wav"})});
  auto info = Info("a");
  auto* clip = m->LoadAsset<engine::AudioClip>("assets/game/a.wav");
  ASSERT_NE(clip, nullptr);
  auto* bundle = AssetBundleHelper::GetCachedAssetBundle(*info, "");
  ASSERT_NE(bundle, nullptr);
  // Loading stores the bundle's hash code in the record, and this is the identity used to find it
  // again.
  EXPECT_EQ(info->hashCode, bundle->GetHashCode());
  AssetBundleInfo stranger;
  stranger.assetBundleName = "stranger";
  // The stranger record has loaded nothing, so only the second argument can lead to the bundle:
  // "a" does, "b" does not.
  EXPECT_EQ(AssetBundleHelper::GetCachedAssetBundle(stranger, "a"), bundle);
  EXPECT_EQ(AssetBundleHelper::GetCachedAssetBundle(stranger, "b"), nullptr);

  // A Ref turns false once its object is destroyed, so it can be tested after the bundle is gone.
  engine::Ref<engine::AudioClip> kept(clip);
  AssetBundleHelper::DisposeAssetBundle(bundle, false);
  // Reset to 0 so that the record no longer points at the disposed bundle.
  EXPECT_EQ(info->hashCode, 0);
  EXPECT_TRUE(AssetBundleHelper::CachedNames().empty());
  EXPECT_TRUE(kept) << "assets stay unless asked";

  auto* again = AssetBundleHelper::LoadAssetBundle(*info, "");
  ASSERT_NE(again, nullptr);
  engine::Ref<engine::AudioClip> fresh(again->LoadAsset<engine::AudioClip>("a"));
  ASSERT_TRUE(fresh);
  // The new bundle decodes its own clip and does not pick up the one left over from the first.
  EXPECT_NE(fresh.get(), kept.get());
  AssetBundleHelper::DisposeAssetBundle(again, true);
  EXPECT_FALSE(fresh);
  // Disposing with assets destroys those loaded by this bundle only; the earlier clip belonged to
  // the first one and stays.
  EXPECT_TRUE(kept);
}

TEST_F(Loading, SceneReadinessLoadsTheSceneBundlesAndMergesExtraNames) {
  Ship("level.bundle", {{"assets/game/level1.scene", AssetBundleWriter::Text("Level1")}});
  Ship("fx.bundle", {{"assets/game/fx.wav", Wav()}});
  Ship("ui.bundle", {{"assets/game/ui.wav", Wav()}});
  auto level = Record("level", "level.bundle");
  // The record names the scene by path, while callers use the level name; the scene info added
  // below links the two.
  level->scenes = {"assets/game/level1.scene"};
  auto* m = Start({level, Record("fx", "fx.bundle"), Record("ui", "ui.bundle")}, false, [](ResourcesManifest& mf) {
    auto scene = std::make_shared<SceneInfo>();
    scene->sceneLevelName = "Level1";
    scene->scenePath = "assets/game/level1.scene";
    mf.sceneInfos.push_back(scene);
  });
  EXPECT_FALSE(m->CheckIsSceneReady("Nowhere"));
  EXPECT_TRUE(m->CheckIsSceneReady("Level1", {"fx"}));
  // The level bundle is already cached by now, yet the newly named extra bundle must still be
  // loaded.
  EXPECT_TRUE(m->CheckIsSceneReady("Level1", {"ui"}));
  // The extra names are added to the record and stay there: the second call joins "ui" to "fx"
  // instead of replacing it.
  EXPECT_EQ(Info("level")->dependencies, (std::vector<std::string>{"fx", "ui"}));
  EXPECT_EQ(AssetBundleHelper::CachedNames(), (std::vector<std::string>{"fx", "level", "ui"}));
  auto* bundle = AssetBundleHelper::GetCachedAssetBundle(*Info("level"), "");
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"assets/game/level1.scene"});
}

TEST_F(Loading, BundleFilesThatEscapeFailTheirCheckOrAreNoArchivesAreRefused) {
  // An entry that climbs out of the bundle, written without the packer's checks.
  zip_error_t error;
  zip_error_init(&error);
  // A growable in-memory target, so the finished archive can be read back as bytes without
  // touching the disk.
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  // Closing the archive gives up its hold on the source; this extra one keeps the bytes readable
  // until zip_source_free below.
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  // libzip reads the body only when the archive is closed, so it must still exist then; static
  // storage sees to that.
  static const char kBody[] = "{}";
  zip_file_add(archive, "../evil.json", zip_source_buffer(archive, kBody, 2, 0), ZIP_FL_ENC_UTF_8);
  ASSERT_EQ(zip_close(archive), 0);
  zip_stat_t st;
  // The size is known only after the close, and the buffer is made to fit it.
  zip_source_stat(target, &st);
  std::vector<std::uint8_t> evil(st.size);
  zip_source_open(target);
  zip_source_read(target, evil.data(), evil.size());
  zip_source_close(target);
  zip_source_free(target);
  zip_error_fini(&error);
  // No checksum is passed, so the refusal comes from the entry's name alone.
  EXPECT_EQ(AssetBundle::LoadFromMemory(evil, 0), nullptr);
  EXPECT_TRUE(Logged("holds an entry outside its folder: ../evil.json"));

  // The packer turns the same name down, which is why the archive above was put together by hand.
  EXPECT_FALSE(AssetBundleWriter::Pack({{"../evil.json", {}}}).has_value());
  EXPECT_EQ(AssetBundle::LoadFromMemory({}, 0), nullptr) << "an empty file is no empty archive";
  EXPECT_EQ(AssetBundle::LoadFromMemory({1, 2, 3, 4}, 0), nullptr);
  const auto good = Bundle({{"a.json", AssetBundleWriter::Text("{}")}});
  const auto crc = static_cast<std::uint32_t>(CryptUtils::CRC32(good));
  // Flipping the lowest bit gives a checksum certain to differ from the real one.
  EXPECT_EQ(AssetBundle::LoadFromMemory(good, crc ^ 1u), nullptr);
  EXPECT_NE(AssetBundle::LoadFromMemory(good, crc), nullptr);
  // A checksum of 0 means that none is checked, so the same bytes load.
  EXPECT_NE(AssetBundle::LoadFromMemory(good, 0), nullptr);
}

TEST_F(Loading, TheDeferredLoadSettlesFromLocalBundles) {
  Ship("a.bundle", {{"assets/game/a.wav", Wav()}});
  auto* m = Start({Record("a", "a.bundle", {"assets/game/a.wav"})});
  auto found = m->LoadAssetPromise<engine::AudioClip>("Assets/Game/A.wav");
  // Resolved at once: no frame has been stepped between the call and this check.
  EXPECT_EQ(found->state(), Promise<engine::Ref<engine::AudioClip>>::State::Resolved);
  EXPECT_TRUE(found->value());
  if (found->value()) {
    // Two layers are tested: the promise holds a value, and the Ref inside it points to a living
    // clip.
    EXPECT_TRUE(*found->value());
  }
  auto unknown = m->LoadAssetPromise<engine::AudioClip>("assets/game/b.wav");
  EXPECT_EQ(unknown->error(), "can NOT find asset's assetbundles:assets/game/b.wav");
  // The asset is found but is a sound, so the error speaks of a failed load and not of a missing
  // bundle.
  auto wrongKind = m->LoadAssetPromise<engine::Texture2D>("assets/game/a.wav");
  EXPECT_EQ(wrongKind->error(), "Failed load asset from assetbundle:assets/game/a.wav");
  // Cleared by hand on a manager that did start well, to reach the branch that rejects before any
  // lookup.
  m->isReady = false;
  // The message starts with the requested type's name, not with the asset path.
  EXPECT_EQ(m->LoadAssetPromise<engine::AudioClip>("assets/game/a.wav")->error(), "AudioClip is NOT ready");
}

NZ_SETTINGS_TEXT(CrateSetting);
