// Every offer that pays through a rewarded video pays into the game state: the window (or the row,
// or the cell) that asked may be closed and gone before the video ends, and the watched video
// still grants its reward. One case per reward source, each on a fresh game.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/JsonAsset.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "state/LevelDataManager.h"
#include "ui/LevelItem.h"
#include "state/PetConfig.h"
#include "state/PetManager.h"
#include "state/PlayerDataManager.h"
#include "state/PropsSetting.h"
#include "state/SkinConfig.h"
#include "state/SkinManager.h"
#include "state/TUtility.h"
#include "ui/UpgradeItem.h"
#include "state/VehicleConfig.h"
#include "state/VehicleManager.h"
#include "ui/MachineWindowFixture.h"
#include "ui/SkinItem.h"
#include "ui/UIBonusRoom.h"
#include "ui/UIDiamondDouble.h"
#include "ui/UILevel.h"
#include "ui/UIPet.h"
#include "ui/UIProps.h"
#include "ui/UIShop.h"
#include "ui/UISkin.h"
#include "ui/UIUpgrade.h"

using namespace engine;

namespace {

class VideoRewards;

// A reward source: `ask` opens what offers the video and presses its video button, and returns
// the widget that asked; `close` closes what was opened; `granted` reads the reward in the state.
struct Source {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::function<Object*(VideoRewards&)> ask;
  std::function<void(VideoRewards&)> close;
  std::function<bool(VideoRewards&)> granted;
};

// googletest finds this by argument lookup and prints the name in place of the object's raw bytes.
void PrintTo(const Source& s, std::ostream* os) { *os << s.name; }

// Its members are public so that the plain lambdas of kSources can use them. The counters and the
// starting balance live here and not in a window, because they are read after the window has gone.
class VideoRewards : public nztest::MachineWindowFixture, public testing::WithParamInterface<Source> {
 public:
  void SetUp() override {
    MachineWindowFixture::SetUp();
    nztest::AddManager<LevelDataManager>();
    nztest::AddManager<SkinManager>();
    data_ = nztest::AddManager<PlayerDataManager>();
    nztest::AddManager<PetManager>();
    nztest::AddManager<VehicleManager>();
    Step();
  }

  using MachineWindowFixture::Step;
  using MachineWindowFixture::manager;

  template <class W>
  W* OpenWindow(EUIName name) {
    W* w = manager().OpenWindow<W>(name);
    Step();
    return w;
  }
  void CloseWindow(EUIName name) {
    if (UIWindowBase* w = manager().FindOpenWindow(name)) w->Close();
  }
  // The cell of a wardrobe tab that sells `key`.
  static SkinItem* Cell(UISkin& w, int tab, const std::string& key) {
    RectTransform* content = w.TabScroll[static_cast<std::size_t>(tab)]->content();
    // A tab's cells are matched by skin key in tab 0 and by vehicle key otherwise. A cell without
    // a config counts as an empty key and so is passed over for the keys used here.
    for (SkinItem* c : content->GetComponentsInChildren<SkinItem>(true)) {
      const std::string own = tab == 0 ? (c->skinConfig ? c->skinConfig->Key() : std::string())
                                       : (c->vehicleConfig ? c->vehicleConfig->Key() : std::string());
      if (own == key) return c;
    }
    return nullptr;
  }
  UpgradeItem* Row(UIUpgrade& w, UpgradeItem::EUpgrade kind) {
    for (auto& r : w.AllUpgradeItem)
      if (r && r->ItemType == kind) return r.get();
    return nullptr;
  }

  PlayerDataManager* data_ = nullptr;
  // Offers paid through a callback add to a counter, so a check for exactly 1 also catches a
  // reward granted twice.
  int doorOpened_ = 0;
  int diamondsBefore_ = 0;
  int propsGranted_ = 0;
};

const Source kSources[] = {
    {"NextVacuumModel",
     [](VideoRewards& t) -> Object* {
       // 99 is meant to reach past the top of the four tables, since the next-model panel needs
       // all of them maxed. If the panel still does not show, null is returned and the test fails
       // with "nothing offered a video".
       t.data_->SetWindPowerLv(99);
       t.data_->SetWindRotateLv(99);
       t.data_->SetSuckPowerLv(99);
       t.data_->SetPartsLv(99);
       UIUpgrade* w = t.OpenWindow<UIUpgrade>(EUIName::Upgrade);
       if (!w || !w->RootVacuumMax || !w->RootVacuumMax->activeSelf()) return nullptr;
       w->ButtonEvent_VacuumUpgradeVideo();
       return w;
     },
     [](VideoRewards& t) { t.CloseWindow(EUIName::Upgrade); },
     [](VideoRewards& t) { return t.data_->VacuumIndex() == 1; }},
    {"UpgradeRow",
     [](VideoRewards& t) -> Object* {
       UIUpgrade* w = t.OpenWindow<UIUpgrade>(EUIName::Upgrade);
       UpgradeItem* row = w ? t.Row(*w, UpgradeItem::EUpgrade::Bag) : nullptr;
       // The row is returned, not the window: it started the video, and it goes when the window is
       // destroyed.
       if (row) row->ButtonEvent_Video();
       return row;
     },
     [](VideoRewards& t) { t.CloseWindow(EUIName::Upgrade); },
     [](VideoRewards& t) { return t.data_->BagLv() == 1; }},
    {"PetUnlock",
     [](VideoRewards& t) -> Object* {
       // The config is switched to a video unlock before the window opens, so the window meets
       // Pet2 as a video offer.
       LoadSettings<PetConfig>("Configs/Pet/Pet2")->Unlock = EUnlockType::Video;
       UIPet* w = t.OpenWindow<UIPet>(EUIName::Pet);
       if (!w) return nullptr;
       // One press of the arrow is expected to land on Pet2; the key is checked before the video
       // press, so the case cannot go on with another pet.
       w->ButtonEvent_Arrow(false);
       if (!w->currentConfig || w->currentConfig->Key() != "Pet2") return nullptr;
       w->ButtonEvent_Video();
       return w;
     },
     [](VideoRewards& t) { t.CloseWindow(EUIName::Pet); },
     [](VideoRewards&) { return PetManager::Instance()->CheckOwn("Pet2"); }},
    {"SkinUnlock",
     [](VideoRewards& t) -> Object* {
       UISkin* w = t.OpenWindow<UISkin>(EUIName::Skin);
       SkinItem* cell = w ? t.Cell(*w, 0, "Role03") : nullptr;
       if (cell) cell->ButtonEvent_Buy();
       return cell;
     },
     [](VideoRewards& t) { t.CloseWindow(EUIName::Skin); },
     [](VideoRewards&) {
       // A watched video both unlocks the skin and puts it on, so ownership alone would not be
       // enough.
       return SkinManager::Instance()->CheckSkinOwn("Role03") && SkinManager::Instance()->UseSkin() == "Role03";
     }},
    {"VehicleUnlock",
     [](VideoRewards& t) -> Object* {
       UISkin* w = t.OpenWindow<UISkin>(EUIName::Skin);
       SkinItem* cell = w ? t.Cell(*w, 1, "Vehicle01") : nullptr;
       if (cell) cell->ButtonEvent_Buy();
       return cell;
     },
     [](VideoRewards& t) { t.CloseWindow(EUIName::Skin); },
     [](VideoRewards&) { return VehicleManager::Instance()->CheckOwn("Vehicle01"); }},
    {"BonusRoom",
     [](VideoRewards& t) -> Object* {
       UIBonusRoom* w = t.OpenWindow<UIBonusRoom>(EUIName::BonusRoom);
       if (!w) return nullptr;
       // The callback holds the fixture and not the window, so it can still be called once the
       // window is destroyed.
       w->Open([&t] { ++t.doorOpened_; });
       w->ButtonEvent_Open();
       return w;
     },
     [](VideoRewards& t) { t.CloseWindow(EUIName::BonusRoom); },
     [](VideoRewards& t) { return t.doorOpened_ == 1; }},
    {"LevelRefresh",
     [](VideoRewards& t) -> Object* {
       LevelDataManager* levels = LevelDataManager::Instance();
       levels->AddLevePlayTimes(0);
       // The house must be waiting when the window builds its items: 1800 is set first, and an
       // item with no time left makes the case return null. The reward shows as the remaining time
       // falling to 0 or below.
       levels->SetLevelRefreshTime(0, 1800);
       UILevel* w = t.OpenWindow<UILevel>(EUIName::Level);
       LevelItem* house = w && !w->levelItems.empty() ? w->levelItems[0].get() : nullptr;
       if (!house || house->refreshTime <= 0) return nullptr;
       house->ButtonEvent_VideoFresh();
       return house;
     },
     [](VideoRewards& t) { t.CloseWindow(EUIName::Level); },
     [](VideoRewards&) { return LevelDataManager::Instance()->GetLevelRefreshTime(0) <= 0; }},
    {"ShopFreeDiamond",
     [](VideoRewards& t) -> Object* {
       // The stored time is set to the present before the shop opens; the reward is recognised by
       // it returning to "0".
       GameData::SetFreeDiamondTime(std::to_string(TUtility::TimeStampNow()));
       UIShop* w = t.OpenWindow<UIShop>(EUIName::Shop);
       if (w) w->ButtonEvent_FreeDiamond();
       return w;
     },
     [](VideoRewards& t) { t.CloseWindow(EUIName::Shop); },
     [](VideoRewards&) { return GameData::GetFreeDiamondTime() == "0"; }},
    {"BoosterOffer",
     [](VideoRewards& t) -> Object* {
       UIProps::OpenWin(PropsSetting::Instance()->GetPropsData("Props_Power"), [&t] { ++t.propsGranted_; });
       t.Step();
       UIProps* w = t.manager().GetOpenWindow<UIProps>(EUIName::Props);
       if (w) w->ButtonEvent_Video();
       return w;
     },
     [](VideoRewards& t) {
       // Destroys the window's object directly without calling Close, so the reward cannot lean on
       // the closing steps.
       if (UIProps* w = t.manager().GetOpenWindow<UIProps>(EUIName::Props)) Destroy(&w->gameObject());
     },
     [](VideoRewards& t) { return t.propsGranted_ == 1; }},
    {"DiamondReel",
     [](VideoRewards& t) -> Object* {
       // The balance is noted first because the check asks only for a gain, not for a set multiple
       // of the 10 put on the reel.
       t.diamondsBefore_ = GameData::GetDiamond();
       UIDiamondDouble* w = t.manager().OpenWindow<UIDiamondDouble>(
           EUIName::DiamondDouble, [](UIDiamondDouble* reel) { reel->Open(10, UIDiamondDouble::ESource::Safe); });
       t.Step();
       if (w) w->ButtonEvent_Video();
       return w;
     },
     [](VideoRewards& t) { t.manager().CloseAllWindow(); },
     [](VideoRewards& t) { return GameData::GetDiamond() > t.diamondsBefore_; }},
};

}  // namespace

TEST_P(VideoRewards, AWatchedVideoPaysAfterTheAskerIsGone) {
  VideoReady();
  Object* asker = GetParam().ask(*this);
  ASSERT_NE(asker, nullptr) << "nothing offered a video";
  ASSERT_EQ(fake_->CountOf(51), 1) << "no video was requested";
  // Ref turns false when its object is destroyed, so the raw pointer need not be touched after
  // `close`.
  Ref<Object> ref(asker);
  GetParam().close(*this);
  // Sixty frames leave the closing window time to be destroyed.
  Step(60);
  ASSERT_FALSE(ref) << "the asker is still there";
  // Checked before the video ends, so that a reward paid on the press or on closing fails the
  // test.
  EXPECT_FALSE(GetParam().granted(*this));
  EndVideo(true);
  EXPECT_TRUE(GetParam().granted(*this));
}

// Each entry of kSources becomes its own test, with a fixture set up and torn down around it.
INSTANTIATE_TEST_SUITE_P(EverySource, VideoRewards, testing::ValuesIn(kSources),
                         [](const testing::TestParamInfo<Source>& info) { return std::string(info.param.name); });
