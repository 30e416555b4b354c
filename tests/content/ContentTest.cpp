// The shipped design data of the item tables against the rules the code relies on: every table and
// item loads from its own file with no unknown members, names and indices fit, level tables are
// long enough with sensible values, the named items exist, and every text they show resolves in
// both languages.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/JsonRecord.h"
#include "engine/core/Resources.h"
#include "state/AwardSetting.h"
#include "state/GeneratorConfig.h"
#include "state/GeneratorSetting.h"
#include "state/LevelSetting.h"
#include "state/LocalizationSetting.h"
#include "state/PetSetting.h"
#include "state/PropsSetting.h"
#include "state/SkinSetting.h"
#include "state/VacuumConfig.h"
#include "state/VacuumSetting.h"
#include "state/VehicleSetting.h"
#include "support/EngineFixture.h"

using engine::AssetRef;
using engine::JsonRecord;
using UI::Localization::LocalizatoinConfig;

namespace {

// The upgrade test reads row 1 of several level tables, so two rows is the least it could work
// with; the shipped tables are held to one more.
constexpr std::size_t kMinRows = 3;

// The tests share one path: Asset loads a table and checks its file, Items does the same for
// everything the table refers to, and ExpectText and ExpectLevelTable then check the contents. A
// failed check inside a helper does not stop the test that called it, so one run can report
// several faults in the data.
class ShippedTables : public nztest::EngineFixture {
 protected:
  // Every member in the file is one the type reads (a misspelt member would silently keep its
  // default), checked through nested rows as well.
  static void ExpectKnownMembers(const JsonRecord::Json& file, const JsonRecord::Json& known, const std::string& where) {
    // `known` is the loaded object written back as JSON, so it holds exactly the members the type
    // has. The `where` text grows on the way down, for example to "path.BagSizeLv[1].money", and
    // names the place in the report.
    if (file.is_object()) {
      ASSERT_TRUE(known.is_object()) << where;
      for (auto it = file.begin(); it != file.end(); ++it) {
        auto k = known.find(it.key());
        if (k == known.end()) {
          ADD_FAILURE() << where << ": unknown member '" << it.key() << "'";
          // Goes on to the next member, so one run lists every unknown name at this level.
          continue;
        }
        ExpectKnownMembers(it.value(), *k, where + "." + it.key());
      }
    } else if (file.is_array() && known.is_array() && file.size() == known.size()) {
      // Rows are paired by index, which is why both arrays must have the same length. Plain values
      // match neither branch and end the recursion; their content is not compared.
      for (std::size_t i = 0; i < file.size(); ++i)
        ExpectKnownMembers(file[i], known[i], where + "[" + std::to_string(i) + "]");
    }
  }

  template <class T>
  static T* Asset(const std::string& path) {
    T* asset = engine::LoadSettings<T>(path);
    EXPECT_NE(asset, nullptr) << path;
    if (!asset) return nullptr;
    // A non-null asset is not enough: the object may exist with its defaults although no file was
    // read.
    EXPECT_TRUE(asset->loadedFromFile()) << path << " has no readable file";
    // The file is read a second time as raw JSON because the typed object no longer shows members
    // it did not recognise. Asset paths carry no extension, so it is added here.
    if (auto text = engine::Resources::ReadResourceText(path + ".json")) {
      JsonRecord::Json file;
      if (JsonRecord::Parse(*text, file)) ExpectKnownMembers(file, JsonRecord::ToJson(*asset), path);
    }
    return asset;
  }

  // Loads every item of a list from its file; names are unique within the list.
  template <class T>
  static std::vector<T*> Items(const std::vector<AssetRef<T>>& refs, const std::string& table) {
    std::vector<T*> items;
    std::set<std::string> names;
    for (const auto& ref : refs) {
      T* item = Asset<T>(ref.path);
      // Asset has already reported the missing item. Leaving it out makes the returned list
      // shorter than the references, so the tests that compare an index with a position report the
      // items after it as well.
      if (!item) continue;
      // insert reports false for a name already seen. The item is kept even so, which leaves the
      // positions of the later ones unchanged.
      EXPECT_TRUE(names.insert(item->name()).second) << table << ": two items named " << item->name();
      items.push_back(item);
    }
    return items;
  }

  // A text the tables show: listed in the localisation table, with both languages.
  static void ExpectText(const AssetRef<LocalizatoinConfig>& ref, const std::string& where) {
    // ASSERT leaves this helper but not the test that called it, so the remaining texts are still
    // checked.
    ASSERT_FALSE(ref.path.empty()) << where << " names no text";
    LocalizatoinConfig* text = Asset<LocalizatoinConfig>(ref.path);
    ASSERT_NE(text, nullptr);
    LocalizationSetting* table = LocalizationSetting::Instance();
    ASSERT_NE(table, nullptr);
    auto listed = table->Dic_Config.find(text->name());
    EXPECT_NE(listed, table->Dic_Config.end()) << where << ": text " << ref.path << " is not in the localisation table";
    if (listed != table->Dic_Config.end()) {
      // Compares addresses, not contents: the text reached by path must be the very object that
      // the localisation table holds under that name.
      EXPECT_EQ(listed->second.get(), text) << where << ": text " << ref.path << " is not the localisation table's";
    }
    EXPECT_FALSE(text->English.empty()) << ref.path;
    EXPECT_FALSE(text->Chinese.empty()) << ref.path;
  }

  // At least kMinRows rows; prices never fall as the level rises; every value passes `ok`.
  template <class Row>
  static void ExpectLevelTable(const std::vector<Row>& rows, const std::string& where,
                               const std::function<bool(const Row&)>& ok) {
    EXPECT_GE(rows.size(), kMinRows) << where;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_TRUE(ok(rows[i])) << where << " row " << i;
      EXPECT_GE(rows[i].money, 0) << where << " row " << i;
      // Row 0 has no predecessor to compare with. Equal neighbours pass: prices 0, 100, 100 are
      // accepted, while 0, 200, 100 fail at row 2.
      if (i > 0) {
        EXPECT_GE(rows[i].money, rows[i - 1].money) << where << " row " << i;
      }
    }
  }
  // Serves the rows that have a `value` member, whole numbers and floats alike. Zero does not
  // pass.
  template <class Row>
  static bool Positive(const Row& r) {
    return r.value > 0;
  }
  static bool AnyValue(const VacuumSetting::ValueInt&) { return true; }
};

}  // namespace

TEST_F(ShippedTables, VacuumModelsAndPlayerTables) {
  VacuumSetting* table = Asset<VacuumSetting>(VacuumSetting::kResourceName);
  ASSERT_NE(table, nullptr);
  const auto models = Items(table->Configs, "vacuum models");
  EXPECT_GE(models.size(), 2u);
  for (VacuumConfig* m : models) {
    // The row type is spelled out because the compiler cannot deduce it for a std::function
    // parameter from a function or a lambda.
    ExpectLevelTable<VacuumSetting::ValueInt>(m->WindPowerLv, m->name() + ".WindPowerLv", Positive<VacuumSetting::ValueInt>);
    ExpectLevelTable<VacuumSetting::ValueInt>(m->WindRotateLv, m->name() + ".WindRotateLv", Positive<VacuumSetting::ValueInt>);
    ExpectLevelTable<VacuumSetting::ValueInt>(m->SuckPowerLv, m->name() + ".SuckPowerLv", Positive<VacuumSetting::ValueInt>);
    // These rows have two numbers instead of one value, so they bring their own check. The mass
    // must be above zero, while a part count of zero is allowed.
    ExpectLevelTable<VacuumSetting::Parts>(m->PartsLv, m->name() + ".PartsLv", [](const VacuumSetting::Parts& p) {
      return p.suckMass > 0 && p.partNum >= 0;
    });
    EXPECT_FALSE(m->BagTemplateName.empty()) << m->name();
    EXPECT_GE(m->UpgradeMoney, 0) << m->name();
  }
  // The bag has a floor of 20 on every row, not just a positive size.
  ExpectLevelTable<VacuumSetting::ValueInt>(table->BagSizeLv, "BagSizeLv",
                                            [](const VacuumSetting::ValueInt& r) { return r.value >= 20; });
  ExpectLevelTable<VacuumSetting::ValueFloat>(table->PlayerSpeedLv, "PlayerSpeedLv", Positive<VacuumSetting::ValueFloat>);
  ExpectLevelTable<VacuumSetting::ValueFloat>(table->DroneSpeedLv, "DroneSpeedLv", Positive<VacuumSetting::ValueFloat>);
  ExpectLevelTable<VacuumSetting::ValueInt>(table->DroneSizeLv, "DroneSizeLv", Positive<VacuumSetting::ValueInt>);
}

TEST_F(ShippedTables, LevelsInOrderWithBoostersOfTheBoosterTable) {
  LevelSetting* table = Asset<LevelSetting>(LevelSetting::kResourceName);
  ASSERT_NE(table, nullptr);
  const auto levels = Items(table->Levels, "levels");
  // ASSERT, because checking a list that is too short would say little about the order of the
  // levels.
  ASSERT_GE(levels.size(), 6u);
  PropsSetting* boosters = PropsSetting::Instance();
  std::set<std::string> scenes;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelConfig& l = *levels[i];
    // A level's Index must equal its place in the list, starting at 0, so inserting or swapping a
    // level means renumbering those after it.
    EXPECT_EQ(l.Index, static_cast<int>(i)) << l.name();
    EXPECT_TRUE(scenes.insert(l.SceneName()).second) << "two levels load the scene " << l.SceneName();
    EXPECT_GT(l.TrashSellPrice, 0) << l.name();
    EXPECT_GT(l.Money, 0) << l.name();
    EXPECT_GT(l.Diamond, 0) << l.name();
    EXPECT_GT(l.PropsDiamond, 0) << l.name();
    // Starting from 0 and comparing strictly puts each offer above the one before it and the first
    // above 0. Ratios 0.3, 0.6 pass; 0.3, 0.3 fail, and so does 1.0.
    float ratio = 0;
    for (const auto& p : l.Props) {
      EXPECT_GT(p.ratio, ratio) << l.name() << ": offers out of order";
      EXPECT_LT(p.ratio, 1.0f) << l.name();
      ratio = p.ratio;
      PropsConfig* booster = Asset<PropsConfig>(p.props.path);
      ASSERT_NE(booster, nullptr);
      // The booster loaded by path must be the same object the booster table finds by name, so an
      // offer cannot point to a booster outside that table.
      EXPECT_EQ(boosters->GetPropsData(booster->name()), booster) << l.name() << " offers " << p.props.path;
    }
  }
}

// The first upgrades are within reach of the first level: its second-star coins alone pay each.
TEST_F(ShippedTables, FirstUpgradesAreWithinReachOfTheFirstLevel) {
  VacuumSetting* vacuum = VacuumSetting::Instance();
  LevelConfig* first = LevelSetting::GetLevelByIndex(0);
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(vacuum->Configs.empty());
  VacuumConfig* model = vacuum->Configs.front().get();
  ASSERT_NE(model, nullptr);
  // Row 1 holds the price of the first step up from row 0. at() throws on a table with fewer than
  // two rows, which gtest reports as a failure, where plain indexing would read past the end.
  const std::vector<std::pair<const char*, int>> prices = {
      {"bag", vacuum->BagSizeLv.at(1).money},          {"speed", vacuum->PlayerSpeedLv.at(1).money},
      {"wind power", model->WindPowerLv.at(1).money},   {"wind rotation", model->WindRotateLv.at(1).money},
      {"suction", model->SuckPowerLv.at(1).money},      {"parts", model->PartsLv.at(1).money},
  };
  for (const auto& [name, price] : prices) {
    // Zero is refused too: a free first upgrade would meet the upper limit without saying anything
    // about the price.
    EXPECT_GT(price, 0) << name;
    EXPECT_LE(price, first->Money) << name;
  }
}

TEST_F(ShippedTables, SkinsVehiclesAndAwards) {
  SkinSetting* skins = Asset<SkinSetting>(SkinSetting::kResourceName);
  ASSERT_NE(skins, nullptr);
  const auto wardrobe = Items(skins->Skins, "skins");
  SkinConfig* def = Asset<SkinConfig>(skins->DefaultSkin.path);
  ASSERT_NE(def, nullptr);
  // The default skin is referred to by its own path, so it could load well and still be absent
  // from the list. Looking it up by name and comparing addresses rules that out.
  EXPECT_EQ(skins->GetSkinData(def->name()), def) << "the default skin is in the wardrobe";
  ASSERT_NE(skins->GetSkinData("Role02"), nullptr);
  for (SkinConfig* s : wardrobe) {
    EXPECT_NE(s->skinType, EUnlockType::None) << s->name();
    // The price matters just for skins that are bought; other unlock types may leave it at zero.
    if (s->skinType == EUnlockType::Money) {
      EXPECT_GT(s->Price, 0) << s->name();
    }
    // A skin may go without a lock text, so an empty path is skipped here. Vehicles have no such
    // exception further down: ExpectText fails on an empty path.
    if (!s->LockInfo.path.empty()) ExpectText(s->LockInfo, s->name() + ".LockInfo");
  }

  VehicleSetting* vehicles = Asset<VehicleSetting>(VehicleSetting::kResourceName);
  ASSERT_NE(vehicles, nullptr);
  EXPECT_FALSE(vehicles->DefaultRoleAnimator.empty());
  EXPECT_FALSE(vehicles->DefaultVacuumAnimator.empty());
  for (VehicleConfig* v : Items(vehicles->Vehicles, "vehicles")) {
    EXPECT_NE(v->skinType, EUnlockType::None) << v->name();
    if (v->skinType == EUnlockType::Money) {
      EXPECT_GT(v->Price, 0) << v->name();
    }
    EXPECT_GT(v->PlayerMinSpeed, 0.0f) << v->name();
    EXPECT_FALSE(v->TemplateName.empty()) << v->name();
    ExpectText(v->LockInfo, v->name() + ".LockInfo");
  }
  ASSERT_NE(vehicles->GetVehicleData("Vehicle02"), nullptr);

  AwardSetting* awards = Asset<AwardSetting>(AwardSetting::kResourceName);
  ASSERT_NE(awards, nullptr);
  // Names must be unique within one list, but the same award may appear in more than one, since
  // Items starts afresh for each.
  for (const auto* list : {&awards->Turntable_Coin, &awards->Turntable_Skin, &awards->LoginAward})
    for (AwardConfig* a : Items(*list, "awards")) {
      EXPECT_GT(a->Weight, 0) << a->name();
      if (a->AwardType == EAwarType::Skin) {
        // Stops the test before the null pointer would be used on the next line. The comparison
        // there makes sure the prize is a skin the wardrobe knows under that name.
        ASSERT_NE(a->Skin.get(), nullptr) << a->name();
        EXPECT_EQ(skins->GetSkinData(a->Skin->name()), a->Skin.get()) << a->name();
      }
    }
}

TEST_F(ShippedTables, PetsWithTheFirstFree) {
  PetSetting* table = Asset<PetSetting>(PetSetting::kResourceName);
  ASSERT_NE(table, nullptr);
  const auto pets = Items(table->Pets, "pets");
  // Also protects the front() call below, which must not be used on an empty list.
  ASSERT_GE(pets.size(), 3u);
  EXPECT_EQ(pets.front()->Unlock, EUnlockType::Free) << "the first pet is free";
  ASSERT_NE(table->GetPetData("Pet2"), nullptr);
  for (std::size_t i = 0; i < pets.size(); ++i) {
    const PetConfig& p = *pets[i];
    EXPECT_EQ(p.Index, static_cast<int>(i)) << p.name();
    if (p.Unlock == EUnlockType::Money) {
      EXPECT_GT(p.Diamond, 0) << p.name();
    }
    // Required for every pet, the free first one included.
    ExpectText(p.UnLockInfo, p.name() + ".UnLockInfo");
    // An empty table is an ability the pet lacks; a pet has at least one.
    int abilities = 0;
    // Empty tables return before they are counted or checked, so they are not measured against the
    // minimum number of rows. A pet with nothing but PlayerSpeedLv passes seven empty tables and
    // ends with a count of 1.
    auto ints = [&](const std::vector<VacuumSetting::ValueInt>& t, const char* n) {
      if (t.empty()) return;
      ++abilities;
      ExpectLevelTable<VacuumSetting::ValueInt>(t, p.name() + "." + n, Positive<VacuumSetting::ValueInt>);
    };
    auto floats = [&](const std::vector<VacuumSetting::ValueFloat>& t, const char* n) {
      if (t.empty()) return;
      ++abilities;
      ExpectLevelTable<VacuumSetting::ValueFloat>(t, p.name() + "." + n, Positive<VacuumSetting::ValueFloat>);
    };
    ints(p.VacuumPowerLv, "VacuumPowerLv");
    ints(p.VacuumRotateLv, "VacuumRotateLv");
    ints(p.VacuumSuckLv, "VacuumSuckLv");
    floats(p.PlayerSpeedLv, "PlayerSpeedLv");
    floats(p.SellPriceLv, "SellPriceLv");
    ints(p.BagLv, "BagLv");
    ints(p.AutoSellLv, "AutoSellLv");
    ints(p.AutoPropsLv, "AutoPropsLv");
    EXPECT_GT(abilities, 0) << p.name();
  }
}

TEST_F(ShippedTables, TheSixBoostersWithTheirTexts) {
  PropsSetting* table = Asset<PropsSetting>(PropsSetting::kResourceName);
  ASSERT_NE(table, nullptr);
  // The result is dropped; the call is made for the checks on each file and on the names. Boosters
  // beyond the six named below are allowed.
  Items(table->Boosters, "boosters");
  for (const char* key : {"Props_Power", "Props_Bag", "Props_Drone", "Props_BlackHole", "Props_Safe", "Props_Sale"}) {
    SCOPED_TRACE(key);
    PropsConfig* booster = table->GetPropsData(key);
    ASSERT_NE(booster, nullptr);
    ExpectText(booster->Title, std::string(key) + ".Title");
    ExpectText(booster->Info, std::string(key) + ".Info");
  }
}

TEST_F(ShippedTables, GeneratorTiersAndLevels) {
  GeneratorSetting* table = Asset<GeneratorSetting>(GeneratorSetting::kResourceName);
  ASSERT_NE(table, nullptr);
  const auto tiers = Items(table->Configs, "generator tiers");
  ASSERT_GE(tiers.size(), 3u);
  for (std::size_t i = 0; i < tiers.size(); ++i) {
    EXPECT_EQ(tiers[i]->Index, static_cast<int>(i)) << tiers[i]->name();
    EXPECT_GT(tiers[i]->Price, 0) << tiers[i]->name();
    // The first tier's cost is left unchecked; from the second tier on it must be above zero.
    if (i > 0) {
      EXPECT_GT(tiers[i]->Cost, 0) << tiers[i]->name();
    }
    ExpectText(tiers[i]->Name, tiers[i]->name() + ".Name");
  }
  ExpectLevelTable<VacuumSetting::ValueFloat>(table->PriceLv, "PriceLv", Positive<VacuumSetting::ValueFloat>);
  ExpectLevelTable<VacuumSetting::ValueInt>(table->SpeedLv, "SpeedLv", Positive<VacuumSetting::ValueInt>);
  ExpectLevelTable<VacuumSetting::ValueInt>(table->StorageLv, "StorageLv", Positive<VacuumSetting::ValueInt>);
}

// Every text asset of the localisation table loads from its file with both languages, once.
TEST_F(ShippedTables, EveryListedTextHasBothLanguages) {
  LocalizationSetting* table = Asset<LocalizationSetting>("Localization Setting");
  ASSERT_NE(table, nullptr);
  // Items also insists on unique names here, which ExpectText relies on: it finds texts by name,
  // and two of the same name could not both be found.
  for (LocalizatoinConfig* text : Items(table->m_Configs, "texts")) {
    EXPECT_FALSE(text->English.empty()) << text->name();
    EXPECT_FALSE(text->Chinese.empty()) << text->name();
  }
}
