// The saved records as JSON: the exact texts, members missing from a text, duplicate keys in the
// saved lists, and texts that do not read.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonRecord.h"
#include "engine/core/Prefs.h"
#include "state/GameData.h"
#include "state/GeneratorData.h"
#include "state/GeneratorManager.h"
#include "state/LevelDataManager.h"
#include "state/LevelPlayData.h"
#include "state/PetManager.h"
#include "state/PlayerData.h"
#include "state/PlayerDataManager.h"
#include "state/PlayerLevelData.h"
#include "state/PlayerPetData.h"
#include "state/PlayerVehicleData.h"
#include "state/SkinManager.h"
#include "state/SkinOwn.h"
#include "state/SkinSetting.h"
#include "state/VehicleManager.h"
#include "support/EngineFixture.h"
#include "tests/state/ItemFixtures.h"

using engine::JsonRecord;
using engine::Prefs;
using engine::Vector3;

namespace {

// One record and the text it must give. The record is built only when make is called, inside the
// checking loop, and the name labels a failure.
struct TextCase {
  const char* name;
  std::function<std::string()> make;
  const char* expected;
};

}  // namespace

TEST(RecordText, EachRecordWritesItsExactText) {
  // Records that hold a map fill Dic_ members and are written with Serialize, which puts the
  // entries out as a List_ array. Records without a map go straight through JsonRecord::ToText.
  // The texts are compared whole, so member order, spacing and number format are all part of the
  // saved format.
  const std::vector<TextCase> cases = {
      {"fresh player record", [] { return JsonRecord::ToText(PlayerData{}); },
       R"({"Vacuum":{"Index":0,"WindPowerLv":0,"WindRotateLv":0,"SuckPowerLv":0,"PartsLv":0},"BagLv":0,"PlayerSpeedLv":0,"DroneSpeedLv":0,"DroneSizeLv":0})"},
      {"level record entry",
       [] {
         PlayerLevelData all;
         LevelData d(0);
         d.TotalTimes = 2;
         d.Stars = 1;
         // A float with an exact binary value, written as 35.5. The untouched float
         // RefreshTimeTick is written as 0.0 while whole-number members have no point, so a change
         // of a member's type would alter the text.
         d.Duration = 35.5f;
         d.CleanTimes = 1;
         d.SellTimes = 3;
         all.Dic_Data.Set(0, d);
         return all.Serialize();
       },
       R"({"List_Data":[{"Key":0,"TotalTimes":2,"Stars":1,"IsClear":false,"RefreshTimeSecond":0,"RefreshTimeTick":0.0,"Duration":35.5,"CleanTimes":1,"SellTimes":3,"UpgradeTimes":0}]})"},
      {"snapshot",
       [] {
         LevelPlayData s;
         s.RootName = "Level03";
         s.LevelKey = 2;
         // The value -0.1f is not exact in binary but must be written as -0.1, the short form, and
         // not with the extra digits of its double value.
         s.Dic_Objects.Set("Trash_7", LevelSceneObject("Trash_7", Vector3(1.5f, 0, -0.1f), Vector3(0, 90, 0)));
         return s.Serialize();
       },
       R"({"RootName":"Level03","LevelKey":2,"List_Objects":[{"name":"Trash_7","position":{"x":1.5,"y":0.0,"z":-0.1},"eulerAngles":{"x":0.0,"y":90.0,"z":0.0}}]})"},
      {"pet record",
       [] {
         PlayerPetData p;
         PetData d("Pet2");
         d.VacuumPowerLv = 1;
         p.Dic_Data.Set("Pet2", d);
         p.UsePetKey = "Pet2";
         return p.Serialize();
       },
       R"({"List_Data":[{"Key":"Pet2","VacuumPowerLv":1,"VacuumRotateLv":0,"VacuumSuckLv":0,"PlayerSpeedLv":0,"SellPriceLv":0,"BagLv":0,"AutoSellLv":0,"AutoPropsLv":0}],"UsePetKey":"Pet2"})"},
      {"skin record",
       [] {
         SkinOwn s;
         s.Own = {"Role02"};
         s.UseSkin = "Role02";
         return JsonRecord::ToText(s);
       },
       R"({"ShowIndex":0,"ProgressValue":0,"Own":["Role02"],"UseSkin":"Role02"})"},
      {"vehicle record",
       [] {
         PlayerVehicleData v;
         v.Dic_Data.Set("Vehicle02", VehicleData("Vehicle02"));
         v.UseKey = "Vehicle02";
         return v.Serialize();
       },
       R"({"List_Data":[{"Key":"Vehicle02"}],"UseKey":"Vehicle02"})"},
      {"generator record with a 64-bit stamp",
       [] {
         GeneratorData g;
         g.PriceLv = 1;
         g.SpeedLv = 2;
         g.Count = 37;
         // Above 2147483647, the largest signed 32-bit value, so storing or writing it through an
         // int would change the number.
         g.LastTimeStamp = 4102444800LL;  // past the 32-bit range
         return JsonRecord::ToText(g);
       },
       R"({"Index":0,"PriceLv":1,"SpeedLv":2,"StorageLv":0,"Count":37,"LastTimeStamp":4102444800})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.make(), c.expected) << c.name;
}

TEST(RecordText, MembersMissingFromATextKeepTheirNewValues) {
  PlayerData p;
  // The gap is tested at two depths: Vacuum is present but holds one member of five, and the outer
  // record lacks all its speed and drone members. Reading fills in what the text names and leaves
  // the rest as constructed.
  ASSERT_TRUE(JsonRecord::FromText(R"({"Vacuum":{"SuckPowerLv":2},"BagLv":3})", p));
  EXPECT_EQ(JsonRecord::ToText(p),
            R"({"Vacuum":{"Index":0,"WindPowerLv":0,"WindRotateLv":0,"SuckPowerLv":2,"PartsLv":0},"BagLv":3,"PlayerSpeedLv":0,"DroneSpeedLv":0,"DroneSizeLv":0})");

  PlayerLevelData levels;
  ASSERT_TRUE(levels.Deserialize(R"({"List_Data":[{"Key":4,"Stars":2}]})"));
  // The entry is found by its key, 4, although it is the only one in the list, so the key and not
  // the list position decides.
  const LevelData* d = levels.Dic_Data.Find(4);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Stars, 2);
  EXPECT_EQ(d->TotalTimes, 0);
  EXPECT_FALSE(d->IsClear);
  EXPECT_EQ(d->RefreshTimeTick, 0.0f);

  PlayerPetData pets;
  ASSERT_TRUE(pets.Deserialize(R"({"List_Data":[{"Key":"Pet1","BagLv":2}]})"));
  // The member missing here stands beside the list, not in an entry, so the record itself keeps
  // its new value too.
  EXPECT_EQ(pets.UsePetKey, "");
  ASSERT_NE(pets.Dic_Data.Find("Pet1"), nullptr);
  EXPECT_EQ(pets.Dic_Data.Find("Pet1")->BagLv, 2);
  EXPECT_EQ(pets.Dic_Data.Find("Pet1")->AutoSellLv, 0);

  GeneratorData g;
  ASSERT_TRUE(JsonRecord::FromText(R"({"Count":5})", g));
  // Comparing the whole text also shows that reading Count did not disturb another member.
  EXPECT_EQ(JsonRecord::ToText(g), R"({"Index":0,"PriceLv":0,"SpeedLv":0,"StorageLv":0,"Count":5,"LastTimeStamp":0})");
}

// A list read from a save keeps one entry per key, the later one, at the place of the first.
TEST(RecordText, ADuplicateKeyInASavedListKeepsTheLaterValue) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> roundTrip;
    const char* text;
    const char* expected;
  };
  // Wraps a record of any type that has Deserialize and Serialize, so that records of different
  // types fit in one table. The lambda owns a copy of the record and is mutable because
  // Deserialize changes that copy. EXPECT_TRUE is used since ASSERT_TRUE returns without a value,
  // which a lambda returning a string does not allow.
  auto through = [](auto record) {
    return [record](const std::string& text) mutable {
      EXPECT_TRUE(record.Deserialize(text));
      return record.Serialize();
    };
  };
  // In the first case the keys arrive as 1, 0, 1 and leave as 1, 0, with Stars 3 from the last
  // entry at the place of the first. Vehicles have nothing but a key, so only the count and the
  // order can be seen. In the snapshot, A ends at x 2, whole numbers come back as 2.0, and the
  // missing eulerAngles become zeros.
  const std::vector<Case> cases = {
      {"levels", through(PlayerLevelData{}),
       R"({"List_Data":[{"Key":1,"Stars":1},{"Key":0},{"Key":1,"Stars":3}]})",
       R"({"List_Data":[{"Key":1,"TotalTimes":0,"Stars":3,"IsClear":false,"RefreshTimeSecond":0,"RefreshTimeTick":0.0,"Duration":0.0,"CleanTimes":0,"SellTimes":0,"UpgradeTimes":0},{"Key":0,"TotalTimes":0,"Stars":0,"IsClear":false,"RefreshTimeSecond":0,"RefreshTimeTick":0.0,"Duration":0.0,"CleanTimes":0,"SellTimes":0,"UpgradeTimes":0}]})"},
      {"pets", through(PlayerPetData{}),
       R"({"List_Data":[{"Key":"Pet2","BagLv":1},{"Key":"Pet1"},{"Key":"Pet2","BagLv":4}],"UsePetKey":"Pet2"})",
       R"({"List_Data":[{"Key":"Pet2","VacuumPowerLv":0,"VacuumRotateLv":0,"VacuumSuckLv":0,"PlayerSpeedLv":0,"SellPriceLv":0,"BagLv":4,"AutoSellLv":0,"AutoPropsLv":0},{"Key":"Pet1","VacuumPowerLv":0,"VacuumRotateLv":0,"VacuumSuckLv":0,"PlayerSpeedLv":0,"SellPriceLv":0,"BagLv":0,"AutoSellLv":0,"AutoPropsLv":0}],"UsePetKey":"Pet2"})"},
      {"vehicles", through(PlayerVehicleData{}),
       R"({"List_Data":[{"Key":"Vehicle02"},{"Key":"Vehicle01"},{"Key":"Vehicle02"}],"UseKey":""})",
       R"({"List_Data":[{"Key":"Vehicle02"},{"Key":"Vehicle01"}],"UseKey":""})"},
      {"snapshot", through(LevelPlayData{}),
       R"({"RootName":"R","LevelKey":1,"List_Objects":[{"name":"A","position":{"x":1,"y":0,"z":0}},{"name":"A","position":{"x":2,"y":0,"z":0}}]})",
       R"({"RootName":"R","LevelKey":1,"List_Objects":[{"name":"A","position":{"x":2.0,"y":0.0,"z":0.0},"eulerAngles":{"x":0.0,"y":0.0,"z":0.0}}]})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.roundTrip(c.text), c.expected) << c.name;
}

namespace {

// A snapshot made straight as its list (the exit save) writes the text its map would: each name
// once, in its first place, with its last pose.
TEST(RecordText, ASnapshotMadeAsItsListWritesWhatItsMapWould) {
  // The lists cover no names, one name, no repeats, and repeats both side by side and apart. The
  // last one has names whose sorted order differs from their first appearance, so a merge that
  // sorted them would fail.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"A"},
      {"A", "B", "C"},
      {"A", "B", "A"},
      {"B", "A", "B", "B", "A", "C"},
      {"Trash_2", "Trash_10", "Trash_2", "Bonus", "Trash_10", "Bonus"},
  };
  for (const auto& names : cases) {
    LevelPlayData byMap, byList;
    byMap.RootName = byList.RootName = "Trash";
    byMap.LevelKey = byList.LevelKey = 5;
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The index goes into the pose, so each pose tells which occurrence it came from. For B, A,
      // B, B, A, C the result must be B at x 3, A at x 4 and C at x 5.
      const LevelSceneObject o(names[i], Vector3(static_cast<float>(i), 0.25f, -1.5f), Vector3(0, 10.0f * i, 0));
      byMap.Dic_Objects.Set(names[i], o);
      byList.List_Objects.push_back(o);
    }
    // The merge has to come before the texts are taken, since both ListText and ToText are read
    // from the list as it then stands.
    byList.MergeListedNames();
    EXPECT_EQ(byList.ListText(), byMap.Serialize()) << names.size();
    EXPECT_EQ(byList.ListText(), JsonRecord::ToText(byList)) << names.size();
  }
}

// The text of a level's snapshot is made at its length at once, not grown by doubling, and the
// pieces it is saved from are the same text an object at a time.
TEST(RecordText, ALargeSnapshotTextIsMadeAtItsLength) {
  LevelPlayData s;
  s.RootName = "Trash";
  // The numbered names are all different, so this list needs no merge before its text is made.
  for (int i = 0; i < 1500; ++i)
    s.List_Objects.emplace_back("Trash_" + std::to_string(i), Vector3(0.1f * i, 0.15f, -0.3f * i), Vector3(0, 1.5f * i, 0));
  const std::string text = s.ListText();
  EXPECT_EQ(text, JsonRecord::ToText(s));
  // 150000 characters for 1500 objects is 100 each. The size also keeps the text far beyond a
  // string's built-in small buffer, whose fixed capacity would upset the next check.
  EXPECT_GT(text.size(), 150000u);
  // Equal capacity and size show that the space was reserved for exactly this text. A string that
  // grew while being appended to would normally have room left over.
  EXPECT_EQ(text.capacity(), text.size());
  std::string joined;
  std::size_t pieces = 0, longest = 0;
  s.WriteListText([&](std::string_view piece) {
    // Each piece is copied during the call, so nothing here depends on the view staying valid
    // afterwards.
    joined.append(piece);
    ++pieces;
    longest = std::max(longest, piece.size());
  });
  EXPECT_EQ(joined, text);
  // 1500 objects give 1502 pieces: one for each object and two for the text around the list.
  EXPECT_EQ(pieces, s.List_Objects.size() + 2);
  // Objects average over 100 characters, so a limit of 200 keeps several of them from being
  // gathered into one piece.
  EXPECT_LT(longest, 200u);
}


// Unlike the plain text tests above, these need a running engine, because the damaged texts are
// read by real managers from the preferences.
class UnreadableSave : public nztest::EngineFixture {
 protected:
  void SetUp() override { StartEngine(1.0 / 60.0, /*withData=*/true); }
};

}  // namespace

// A damaged save is kept aside under key + ".corrupt" and the manager starts from a new record.
TEST_F(UnreadableSave, IsKeptAsideAndEveryManagerStartsFresh) {
  // Calling addAndDescribe adds the manager, and that is the moment the saved text is read. The
  // damaged text must therefore be stored first. The expected text is a std::string because some
  // of the cases work it out at run time.
  struct Case {
    const char* key;
    std::function<std::string()> addAndDescribe;  // the manager's record afterwards
    std::string fresh;
  };
  // The fresh skin record is not blank: it wears the default skin. That key is asked from
  // SkinSetting, so the case holds whatever the settings name.
  const std::vector<Case> cases = {
      {"PlayerData", [] { return JsonRecord::ToText(nztest::AddManager<PlayerDataManager>()->m_Data); },
       JsonRecord::ToText(PlayerData{})},
      {"LevelData", [] { return nztest::AddManager<LevelDataManager>()->m_Data.Serialize(); }, R"({"List_Data":[]})"},
      {"VehicleData", [] { return nztest::AddManager<VehicleManager>()->m_Data.Serialize(); },
       R"({"List_Data":[],"UseKey":""})"},
      {"GeneratorData", [] { return JsonRecord::ToText(nztest::AddManager<GeneratorManager>()->m_Data); },
       JsonRecord::ToText(GeneratorData{})},
      {"PlayerSkinData", [] { return JsonRecord::ToText(nztest::AddManager<SkinManager>()->m_SkinOwn); },
       R"({"ShowIndex":0,"ProgressValue":0,"Own":[],"UseSkin":")" + SkinSetting::Instance()->DefaultSkinKey() + "\"}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Cut off after a key's colon, so it cannot be read as JSON by any record. That is why one
    // text serves all the cases, including records that have no List_Data.
    const std::string damaged = R"({"List_Data":[{"Key":)";
    Prefs::SetString(c.key, damaged);
    // Created before the manager is added, since the error to be caught is reported while the
    // manager loads.
    nztest::ErrorLog errors;
    EXPECT_EQ(c.addAndDescribe(), c.fresh);
    EXPECT_EQ(Prefs::GetString(std::string(c.key) + ".corrupt"), damaged);
    EXPECT_TRUE(errors.Mentions(c.key));
  }
  // The pet manager owns the free pets at once, so its fresh record is saved over the damaged text.
  Prefs::SetString("PetData", "[1,2]");
  // The text [1,2] is valid JSON, but an array where the record needs an object. The wrong shape
  // must be treated like broken text.
  PetManager* pets = nztest::AddManager<PetManager>();
  EXPECT_EQ(Prefs::GetString("PetData.corrupt"), "[1,2]");
  EXPECT_EQ(pets->m_Data.UsePetKey, "");
  // Compared with the manager's own record and not with a fixed text, because the free pets in it
  // depend on the game's data.
  EXPECT_EQ(Prefs::GetString("PetData"), pets->m_Data.Serialize());
}
