// The reward windows: the diamond-multiplier reel's draw, countdown, video and payout; the daily
// reward's opening rule, day table and video claim; and the shop's four-hour free diamonds with
// the in-play red dot, on the fake clock.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "native/KTApplication.h"
#include "services/AdsManager.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/PetManager.h"
#include "state/SkinManager.h"
#include "state/TUtility.h"
#include "state/VehicleManager.h"
#include "engine/core/PrefsStore.h"
#include "support/FakeNativePlugin.h"
#include "support/InFrame.h"
#include "support/TrackedRecords.h"
#include "support/WriteCuts.h"
#include "ui/DailyRewardItem.h"
#include "ui/GamePlayRedPoint.h"
#include "ui/UIDailyReward.h"
#include "ui/UIDiamondDouble.h"
#include "ui/UIShop.h"
#include "ui/UiFixture.h"

using namespace engine;
using nztest::FakeNativePlugin;
using nztest::UiFixture;

namespace {

// Drives three reward windows frame by frame, with Step advancing the clock 1/16 s a frame, and
// checks what is paid, saved and recorded. A test sets the starting state, opens a window through
// the manager, then clicks a button or calls its handler, and the plugin's replies come back
// through the application object and the ads manager. Payments are observed twice: as a changed
// balance in GameData and as entries that the listeners gather, which also expose a double
// payment. Tests that loop over independent saved states call Fresh first and then subscribe
// again.
struct Flight {
  int total;
  std::optional<Vector3> from;
};

class Rewards : public UiFixture {
 protected:
  // Boot comes after the base set-up because it adds an object to the scene that the base
  // prepares. Tests that skip this pair would have nothing to carry the plugin's replies to the
  // ads manager.
  void SetUp() override {
    UiFixture::SetUp();
    Boot();
  }
  // Tests call this between rows to begin again from a new state. Boot has to be repeated here,
  // since a video answer in the next row needs its own application object.
  void Fresh() {
    UiFixture::Fresh();
    Boot();
  }
  // The application object takes the plugin's replies; the ads manager hears the video's.
  void Boot() {
    SceneObject::Create("App")->AddComponent<KTApplication>();
    AdsManager::Init();
  }
  // The plugin has a video to show.
  void VideoReady() { fake_->Answer(52, "1"); }
  // The plugin's answers when the video ends, watched to the end or not.
  void EndVideo(bool rewarded) {
    // The reward reply goes out before the ending reply, and an unrewarded video sends the ending
    // alone. The step afterwards gives the replies a frame in which to be handled, so callers can
    // check the result straight after this call.
    if (rewarded) FakeNativePlugin::Reply(0, "NetA", 53);
    FakeNativePlugin::Reply(0, "NetA", 55);
    Step(1);
  }
  // Gives -1 for a key with no entry yet. Tests read the id before and after a click: any change
  // proves that a sound was started, including the first one, where -1 turns into a real id.
  static int SoundId(const std::string& key) {
    auto it = Common::SoundIds().find(key);
    return it == Common::SoundIds().end() ? -1 : it->second;
  }
  // The handler writes into this fixture's vector, so one payment should add one entry. Rows that
  // call Fresh clear the vector and subscribe again afterwards; the entry counts they check rely
  // on that order.
  void ListenDiamonds() {
    GameData::OnDiamondUpdate().Add([this](int total, std::optional<Vector3> from) { diamonds_.push_back({total, from}); });
  }
  void ListenTickets() {
    GameData::OnVideoTicketUpdate().Add([this](int total, std::optional<Vector3> from) { tickets_.push_back({total, from}); });
  }
  std::vector<Flight> diamonds_;
  std::vector<Flight> tickets_;
};

// --- the reel ---

class Reel : public Rewards {
 protected:
  // Opens the reel in a state the test fully controls. With the default speed of 0 the cells hold
  // still, so the draw depends on the given positions alone; startIndex matters when two cells are
  // equally near the centre.
  UIDiamondDouble* Open(int diamond, UIDiamondDouble::ESource source = UIDiamondDouble::ESource::LevelStar,
                        std::array<float, 3> ys = {0, 130, 260}, std::array<const char*, 3> texts = {"2", "3", "5"},
                        float speed = 0.0f, int startIndex = 0) {
    return manager().OpenWindow<UIDiamondDouble>(EUIName::DiamondDouble, [&](UIDiamondDouble* w) {
      w->Open(diamond, source);
      for (int i = 0; i < 3; ++i) {
        // Positions, texts, speed and index are set after the window's own Open, so the test's
        // values are the ones in force at the first frame.
        w->BonusNum[i]->SetAnchoredPosition(Vector2(0, ys[i]));
        w->BonusNum[i]->GetComponentInChildren<Text>()->SetText(texts[i]);
      }
      w->TurnSpeed = speed;
      w->numIndex = startIndex;
    });
  }
  static float Y(UIDiamondDouble* w, int i) { return w->BonusNum[i]->anchoredPosition().y; }
};

}  // namespace

TEST_F(Reel, SourceCodesAndTheOpeningEvent) {
  using S = UIDiamondDouble::ESource;
  using V = AdsManager::ERewardVideoType;
  struct Row {
    S source;
    int itemPop, diamond;
    V video;
  };
  const Row rows[] = {
      {S::LevelStar, 5, 3, V::DiamondDouble_LevelStar},
      {S::Safe, 6, 4, V::DiamondDouble_Safe},
      {S::TrashStack, 11, 9, V::DiamondDouble_TrashStack},
      {static_cast<S>(5), 0, 0, V::None},  // outside the table: the codes stay as they were
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.source));
    UIDiamondDouble* w = Open(12, r.source);
    EXPECT_EQ(w->startDiamond, 12);
    EXPECT_EQ(w->LabelNowNum->text(), "12");
    EXPECT_EQ(w->QFItemPopTye, r.itemPop);
    EXPECT_EQ(w->QFDiamondType, r.diamond);
    EXPECT_EQ(w->QFVideoType, r.video);
    // The first number of an itemPopup record tells the step: 0 for opening, and in the later
    // tests 1 for the video button, 2 for the payout and 3 for declining. The second is the code
    // of the source.
    EXPECT_EQ(nztest::TrackedRecords::Ints("itemPopup", -999).back(), (std::vector<int>{0, r.itemPop}));
    w->Close();
  }
}

TEST_F(Reel, DrawPicksTheCellNearestTheCentreLine) {
  struct Row {
    const char* name;
    std::array<float, 3> ys;
    std::array<const char*, 3> texts;
    float speed;
    int startIndex;
    int index, multiple;
    std::array<float, 3> after;
  };
  // The nearest cell is found by distance from 0, and another cell must be strictly closer to
  // replace the current one, so -20 against 20 keeps whichever index was set. Speed 50 moves a
  // cell 50/16 = 3.125 units in one frame. In the wrapping row 80/16 = 5 takes -128 to -133, and
  // adding 390, three spacings of 130, gives 257.
  const Row rows[] = {
      {"scrolls down, the centre cell stays", {0, 130, 260}, {"2", "3", "5"}, 50, 0, 0, 2, {-3.125f, 126.875f, 256.875f}},
      {"a closer cell takes over", {70, -60, 200}, {"2", "3", "5"}, 0, 0, 1, 3, {70, -60, 200}},
      {"as close as the current: no take-over", {-20, 20, 150}, {"2", "3", "5"}, 0, 1, 1, 3, {-20, 20, 150}},
      {"as close, the other way round", {-20, 20, 150}, {"2", "3", "5"}, 0, 0, 0, 2, {-20, 20, 150}},
      // 5 units a frame: the bottom cell wraps by the reel's 390 units and keeps its spacing.
      {"a cell leaving the bottom comes back on top", {-128, 2, 132}, {"2", "3", "5"}, 80, 0, 1, 3, {257, -3, 127}},
      {"a cell that is not a number draws 0", {0, 130, 260}, {"x2", "3", "5"}, 0, 0, 0, 0, {0, 130, 260}},
      {"a negative cell draws 0", {0, 130, 260}, {"-4", "3", "5"}, 0, 0, 0, 0, {0, 130, 260}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    UIDiamondDouble* w = Open(7, UIDiamondDouble::ESource::Safe, r.ys, r.texts, r.speed, r.startIndex);
    Step(1);
    EXPECT_EQ(w->numIndex, r.index);
    EXPECT_EQ(w->multiple, r.multiple);
    // The label shows the multiple times the starting 7, so a drawn 2 reads 14. A cell without a
    // usable number still wins the draw by its position and makes the label 0.
    EXPECT_EQ(w->Label_DoubelNum->text(), std::to_string(r.multiple * 7));
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Y(w, i), r.after[i]) << i;
    w->Close();
  }
}

TEST_F(Reel, RunningOutOrDecliningPaysNothingMore) {
  const int diamonds = GameData::GetDiamond();
  UIDiamondDouble* w = Open(10, UIDiamondDouble::ESource::LevelStar, {0, 130, 260}, {"2", "3", "5"}, 50);
  Step(40);
  // Forty frames are 2.5 s, half of the five-second countdown. After 39 more the time is 4.9375 s
  // and the window must still be listed; the 80th frame closes it.
  EXPECT_FLOAT_EQ(w->TimeSlider->value(), 0.5f);
  Step(39);
  EXPECT_EQ(Listed(), "DiamondDouble");
  Step(1);  // five seconds
  EXPECT_EQ(Listed(), "");
  Step(10);
  EXPECT_EQ(GameData::GetDiamond(), diamonds);
  EXPECT_EQ(nztest::TrackedRecords::Ints("itemPopup", -999).size(), 1u);  // the opening only

  Open(10);
  Step(1);
  // The id is read before the click, because the close button must be heard as well as obeyed.
  // Declining also adds a record of its own, which the time-out above does not.
  const int sound = SoundId("Common:button");
  ASSERT_TRUE(Click(EUIName::DiamondDouble, "Panel/Btn_Close"));
  EXPECT_EQ(Listed(), "");
  EXPECT_NE(SoundId("Common:button"), sound);
  EXPECT_EQ(nztest::TrackedRecords::Ints("itemPopup", -999).back(), (std::vector<int>{3, 5}));
  Step(10);
  EXPECT_EQ(GameData::GetDiamond(), diamonds);
}

TEST_F(Reel, VideoStopsTheReelAFailureResumesItWhereItStopped) {
  VideoReady();
  UIDiamondDouble* w = Open(10, UIDiamondDouble::ESource::TrashStack, {0, 130, 260}, {"2", "3", "5"}, 50);
  Step(3);
  ASSERT_TRUE(Click(EUIName::DiamondDouble, "Panel/Btn_Video"));
  EXPECT_EQ(nztest::TrackedRecords::Ints("itemPopup", -999).back(), (std::vector<int>{1, 11}));
  ASSERT_EQ(fake_->CountOf(51), 1);
  EXPECT_EQ(fake_->CallsOf(51)[0].param, "DiamondDouble_TrashStack");
  const float y = Y(w, 0);
  const float left = w->nowTime;
  Step(20);
  // Exact equality is meant here: during the video neither the cell nor the countdown may be
  // touched, however many frames pass. Twenty frames would otherwise take 1.25 s off the time and
  // move the cell 62.5 units.
  EXPECT_EQ(Y(w, 0), y);
  EXPECT_EQ(w->nowTime, left);
  EndVideo(false);  // the answer comes at the start of the frame, whose update runs the reel on
  EXPECT_TRUE(w->b_IsTurn);
  // One frame has run since the answer, so exactly 1/16 s is gone from the frozen time and the
  // cell has moved down a little. A countdown that restarted from five seconds would fail here.
  EXPECT_FLOAT_EQ(w->nowTime, left - 1.0f / 16);
  EXPECT_LT(Y(w, 0), y);
  EXPECT_TRUE(w->Btn_Video->gameObject().activeSelf());
  EXPECT_EQ(Listed(), "DiamondDouble");
}

TEST_F(Reel, SuccessSettlesThenPaysOnceEvenWhenTheSettleOutlastsTwoSeconds) {
  // A settle from 200 units takes longer than the 2 s the window stays after the video.
  for (float d : {40.0f, 65.0f, 200.0f}) {
    SCOPED_TRACE(d);
    Fresh();
    diamonds_.clear();
    ListenDiamonds();
    const int before = GameData::GetDiamond();
    UIDiamondDouble* w = Open(10, UIDiamondDouble::ESource::LevelStar, {d, d + 130, d + 260});
    // The handle becomes empty when the window is destroyed, which lets the loop notice the end
    // whether it first sees the window closing or already gone.
    Ref<UIDiamondDouble> ref(w);
    Step(1);
    GameData::SetVideoTicket(1);
    w->ButtonEvent_Video();  // the ticket pays at once
    // Buttons and countdown are hidden in the same call that wins the award, before any frame
    // runs. That keeps the player from declining or asking for another video while the reel
    // settles.
    EXPECT_FALSE(w->Btn_Close->gameObject().activeSelf());
    EXPECT_FALSE(w->Btn_Video->gameObject().activeSelf());
    EXPECT_FALSE(w->TimeSlider->gameObject().activeSelf());
    int paidAt = -1, closedAt = -1;
    // The limit of 80 frames is five seconds. If the window never closes, closedAt stays -1 and
    // the checks after the loop fail instead of the test hanging.
    for (int frame = 1; frame <= 80 && closedAt < 0; ++frame) {
      Step(1);
      if (paidAt < 0 && !diamonds_.empty()) {
        paidAt = frame;
        // At the moment of payment the chosen cell must already rest on the centre line, within
        // 0.1 units. The payment also carries the label's position.
        EXPECT_LE(std::fabs(Y(w, 0)), 0.1f);
        EXPECT_NEAR(Y(w, 1) - Y(w, 0), 130.0f, 1e-3f);  // the spacing held
        EXPECT_EQ(diamonds_[0].from, w->Label_DoubelNum->transform().position());
      }
      if (!ref || ref->IsClosing()) closedAt = frame;
    }
    ASSERT_GT(paidAt, 0);
    // Closing waits for the later of two events, the payment and the end of the 2 s. Paid at frame
    // 10, the window goes at 32 or 33; paid at frame 40, it goes at 40 or 41.
    EXPECT_GE(closedAt, std::max(paidAt, 32));  // 2 s at 1/16 s
    EXPECT_LE(closedAt, std::max(paidAt, 32) + 1);
    ASSERT_EQ(diamonds_.size(), 1u);
    EXPECT_EQ(GameData::GetDiamond(), before + 20);
    EXPECT_EQ(nztest::TrackedRecords::Ints("itemPopup", -999).back(), (std::vector<int>{2, 5, 4, 2}));
    // A getDiamond record holds the amount, the diamond code of the source (3 for LevelStar) and
    // the balance after the payment.
    EXPECT_EQ(nztest::TrackedRecords::Ints("getDiamond", -999).back(), (std::vector<int>{20, 3, before + 20}));
  }
}

TEST_F(Reel, AWonAwardIsPaidWhenTheWindowGoesEarly) {
  // A level load closes every window in the middle of the settle.
  ListenDiamonds();
  int before = GameData::GetDiamond();
  UIDiamondDouble* w = Open(10, UIDiamondDouble::ESource::Safe, {200, 330, 460}, {"3", "2", "5"});
  Step(1);
  GameData::SetVideoTicket(1);
  w->ButtonEvent_Video();
  Step(10);
  EXPECT_TRUE(diamonds_.empty());
  // Ten frames are too few to settle from 200 units, so nothing is paid yet. Closing must credit
  // 10 * 3 = 30 within the call itself, and the 60 frames that follow show that the interrupted
  // settle does not pay a second time.
  manager().CloseAllWindow();
  EXPECT_EQ(GameData::GetDiamond(), before + 30);
  Step(60);
  EXPECT_EQ(diamonds_.size(), 1u);

  // The window went while the video played: the video still pays what the reel stopped on.
  VideoReady();
  before = GameData::GetDiamond();
  Open(10, UIDiamondDouble::ESource::Safe, {0, 130, 260}, {"5", "2", "3"});
  Step(1);
  ASSERT_TRUE(Click(EUIName::DiamondDouble, "Panel/Btn_Video"));
  // Here the award is not yet won when the window goes. The multiple of 5 drawn before the click
  // has to outlive the window, so that the later success pays 10 * 5 = 50 under the Safe code 4.
  manager().CloseAllWindow();
  EndVideo(true);
  EXPECT_EQ(GameData::GetDiamond(), before + 50);
  EXPECT_EQ(nztest::TrackedRecords::Ints("getDiamond", -999).back(), (std::vector<int>{50, 4, before + 50}));
}

TEST_F(Reel, TemplateCellsHoldWholeNumbersOnTheReel) {
  UIDiamondDouble* w = Open(1);
  EXPECT_TRUE(w->TimeSlider);
  EXPECT_TRUE(w->Label_DoubelNum);
  EXPECT_TRUE(w->LabelNowNum);
  EXPECT_TRUE(w->Btn_Video);
  EXPECT_TRUE(w->Btn_Close);
  w->Close();
  // The second opening passes no set-up function, so the cells keep the template's own positions
  // and texts rather than those Open writes. Every multiple must exceed 1, or a draw would add
  // nothing to the starting amount.
  w = manager().OpenWindow<UIDiamondDouble>(EUIName::DiamondDouble);
  ASSERT_EQ(w->BonusNum.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(Y(w, i), UIDiamondDouble::kReelBottom);
    EXPECT_LE(Y(w, i), UIDiamondDouble::kReelTop);
    EXPECT_GT(w->CellMultiple(i), 1) << i;
  }
}

TEST_F(Reel, AwardStaysInsideTheIntRange) {
  EXPECT_EQ(UIDiamondDouble::AwardOf(3, 7), 21);
  EXPECT_EQ(UIDiamondDouble::AwardOf(-2, 7), 0);
  // INT_MAX / 10 is 214748364, and a thousand times that is far beyond an int. The award stops at
  // INT_MAX rather than wrapping to a negative number, and a negative multiple gives 0.
  EXPECT_EQ(UIDiamondDouble::AwardOf(1000, INT_MAX / 10), INT_MAX);
}

// --- the daily reward ---

namespace {
// Adds the vehicle, skin and pet managers that some days' rewards go to. The pointers belong to
// the scene object, so a test that calls Fresh must call Managers again before using them or
// opening the calendar.
class Daily : public Rewards {
 protected:
  void Managers() {
    SceneObject* keep = SceneObject::Create("Managers");
    vehicles_ = keep->AddComponent<VehicleManager>();
    skins_ = keep->AddComponent<SkinManager>();
    pets_ = keep->AddComponent<PetManager>();
  }
  // Opens the calendar and waits until every cell has appeared.
  UIDailyReward* OpenAll() {
    auto* w = manager().OpenWindow<UIDailyReward>(EUIName::DailyReward);
    Step(14);
    return w;
  }
  // Steps count from 0 and the scene's names from 1: step 0 is clicked at Panel/Items/Day1.
  static std::string DayPath(int index) { return "Panel/Items/Day" + std::to_string(index + 1); }
  VehicleManager* vehicles_ = nullptr;
  SkinManager* skins_ = nullptr;
  PetManager* pets_ = nullptr;
};
using State = DailyRewardItem::EState;
}  // namespace

TEST_F(Daily, OpensForReturningPlayersOncePerDayUntilTheSeventhStep) {
  struct Row {
    const char* name;
    int levelIndex, loginDays;
    bool claimed;
    int step;
    bool open;
  };
  // Opening needs three things together: today's claim not taken, a step below 7, and a player who
  // is past level index 2 or on at least the second login day. The two rows at step 6 and step 7
  // mark the end of the schedule.
  const Row rows[] = {
      {"a new player's first day", 0, 1, false, 0, false},
      {"still new at level index 2", 2, 1, false, 0, false},
      {"past level index 2", 3, 1, false, 0, true},
      {"the second login day", 0, 2, false, 0, true},
      {"today's claim taken", 3, 2, true, 1, false},
      {"the last step to come", 3, 5, false, 6, true},
      {"the schedule done", 3, 9, false, 7, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Fresh();
    GameData::SetLevelIndex(r.levelIndex);
    Prefs::SetInt("LoginDays", r.loginDays);
    GameData::SetLoginAwardGet(r.claimed);
    Prefs::SetInt("LoginAwardIndex", r.step);
    EXPECT_EQ(UIDailyReward::CheckOpen(), r.open);
  }
}

TEST_F(Daily, EachStepPaysItsRewardAndOffersTheNextByVideo) {
  struct Row {
    int step;
    int tickets, diamonds;
    const char* vehicle;
    const char* skin;
    const char* pet;
  };
  // A null name means that the item in use must stay as it was. The row therefore checks the other
  // managers too, not just the one that receives the reward.
  const Row rows[] = {
      {0, 1, 0, nullptr, nullptr, nullptr},      {1, 0, 10, nullptr, nullptr, nullptr},
      {2, 0, 0, "Vehicle02", nullptr, nullptr}, {3, 0, 20, nullptr, nullptr, nullptr},
      {4, 0, 0, nullptr, "Role02", nullptr},    {5, 5, 0, nullptr, nullptr, nullptr},
      {6, 0, 0, nullptr, nullptr, "Pet2"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.step);
    Fresh();
    Managers();
    diamonds_.clear();
    tickets_.clear();
    ListenDiamonds();
    ListenTickets();
    Prefs::SetInt("LoginAwardIndex", r.step);
    // The items in use and the balances are read before the calendar opens, so the checks measure
    // differences and do not depend on what a new state starts with.
    const std::string vehicle = vehicles_->UseKey(), skin = skins_->UseSkin(), pet = pets_->UseKey();
    const int diamonds = GameData::GetDiamond(), tickets = GameData::GetVideoTicket();
    UIDailyReward* w = OpenAll();
    EXPECT_EQ(nztest::TrackedRecords::Ints("dailyReward", -999).back(), (std::vector<int>{0, r.step + 1}));
    ASSERT_EQ(w->Items.size(), 7u);
    for (int j = 0; j < 7; ++j) {
      DailyRewardItem* cell = w->Items[j].get();
      ASSERT_TRUE(cell);
      ASSERT_TRUE(cell->Root_Claim);
      ASSERT_TRUE(cell->Root_Get);
      ASSERT_TRUE(cell->ScaleAni);
      ASSERT_TRUE(cell->Im_Gray);
      ASSERT_TRUE(cell->Im_Video);
      ASSERT_TRUE(cell->Label_Claim);
      ASSERT_TRUE(cell->Label_Day);
      EXPECT_EQ(cell->Index, j);
      EXPECT_TRUE(cell->gameObject().activeSelf()) << j;
      // Days before the saved step are taken, the step itself can be claimed, and later ones wait.
      // At step 2 that is Get, Get, ClaimNormal and four times NotReady.
      EXPECT_EQ(cell->nowState, j < r.step ? State::Get : j > r.step ? State::NotReady : State::ClaimNormal) << j;
      EXPECT_EQ(cell->Label_Day->text(), "Day " + std::to_string(j + 1));
    }
    EXPECT_FALSE(w->Btn_NoThanks->gameObject().activeSelf());

    ASSERT_TRUE(Click(EUIName::DailyReward, DayPath(r.step)));
    const Vector3 cell = w->Items[r.step]->transform().position();
    EXPECT_EQ(GameData::GetVideoTicket() - tickets, r.tickets);
    EXPECT_EQ(GameData::GetDiamond() - diamonds, r.diamonds);
    // A reward of one kind must not raise the other kind's event, not even with an amount of 0,
    // hence the expected size of 0 where the row pays nothing.
    ASSERT_EQ(tickets_.size(), r.tickets ? 1u : 0u);
    ASSERT_EQ(diamonds_.size(), r.diamonds ? 1u : 0u);
    if (r.tickets) {
      EXPECT_EQ(tickets_[0].from, cell);
    }
    if (r.diamonds) {
      EXPECT_EQ(diamonds_[0].from, cell);
      EXPECT_EQ(nztest::TrackedRecords::Ints("getDiamond", -999).back(), (std::vector<int>{r.diamonds, 5, GameData::GetDiamond()}));
    }
    EXPECT_EQ(vehicles_->UseKey(), r.vehicle ? r.vehicle : vehicle);
    EXPECT_EQ(skins_->UseSkin(), r.skin ? r.skin : skin);
    EXPECT_EQ(pets_->UseKey(), r.pet ? r.pet : pet);
    EXPECT_EQ(nztest::TrackedRecords::Ints("dailyReward", -999).back(), (std::vector<int>{1, r.step + 1}));
    EXPECT_EQ(w->Items[r.step]->nowState, State::Get);
    EXPECT_EQ(GameData::GetLoginAwardIndex(), r.step + 1);
    EXPECT_TRUE(GameData::GetLoginAwardGet());
    const bool last = r.step == 6;
    if (!last) {
      EXPECT_EQ(w->Items[r.step + 1]->nowState, State::ClaimVideo);
    }
    // The decline button appears once a normal claim leaves a video offer behind. After the
    // seventh step there is no next day to offer, so it stays hidden.
    EXPECT_EQ(w->Btn_NoThanks->gameObject().activeSelf(), !last);
    Step(31);
    EXPECT_EQ(Listed(), "DailyReward");
    Step(2);
    // After the seventh day it closes 2 s later; otherwise it waits for the player.
    EXPECT_EQ(Listed(), last ? "" : "DailyReward");
  }
}

TEST_F(Daily, VideoClaimTakesTheNextDayAndTomorrowOffersTheOneAfter) {
  Managers();
  GameData::SetLevelIndex(3);
  const int diamonds = GameData::GetDiamond();
  UIDailyReward* w = OpenAll();
  ASSERT_TRUE(Click(EUIName::DailyReward, DayPath(0)));  // a video ticket
  ASSERT_TRUE(Click(EUIName::DailyReward, DayPath(1)));  // that ticket pays the video at once
  // The first number separates the ways to claim, 1 for the normal claim and 2 for the video; the
  // second is the day counted from 1. The ticket earned on day 1 is spent here, which brings the
  // count back to 0.
  EXPECT_EQ(nztest::TrackedRecords::Ints("dailyReward", -999).back(), (std::vector<int>{2, 2}));
  EXPECT_EQ(GameData::GetVideoTicket(), 0);
  EXPECT_EQ(GameData::GetDiamond(), diamonds + 10);
  EXPECT_EQ(w->Items[1]->nowState, State::Get);
  EXPECT_EQ(GameData::GetLoginAwardIndex(), 2);
  EXPECT_FALSE(UIDailyReward::CheckOpen());
  Step(33);  // two claims: it closes by itself
  EXPECT_EQ(Listed(), "");

  // Clearing the mark stands for the change of date; the saved step stays at 2. The third day is
  // then a normal claim again, although the second was taken by video.
  GameData::SetLoginAwardGet(false);  // the next day
  ASSERT_TRUE(UIDailyReward::CheckOpen());
  w = OpenAll();
  EXPECT_EQ(w->Items[0]->nowState, State::Get);
  EXPECT_EQ(w->Items[1]->nowState, State::Get);
  EXPECT_EQ(w->Items[2]->nowState, State::ClaimNormal);
  // A day that is not ready sounds and changes nothing.
  const int sound = SoundId("Common:button");
  ASSERT_TRUE(Click(EUIName::DailyReward, DayPath(5)));
  EXPECT_NE(SoundId("Common:button"), sound);
  EXPECT_EQ(GameData::GetLoginAwardIndex(), 2);
}

TEST_F(Daily, AFailedVideoLeavesTheOfferAndALateSuccessPaysOnce) {
  Managers();
  VideoReady();
  Prefs::SetInt("LoginAwardIndex", 2);
  UIDailyReward* w = OpenAll();
  ASSERT_TRUE(Click(EUIName::DailyReward, DayPath(2)));
  // Read after the normal claim, so the difference covers the video's day alone. That day is step
  // 3, worth 20 diamonds.
  const int diamonds = GameData::GetDiamond();
  ASSERT_TRUE(Click(EUIName::DailyReward, DayPath(3)));
  ASSERT_EQ(fake_->CallsOf(51).back().param, "DailyReward");
  EndVideo(false);
  EXPECT_EQ(w->Items[3]->nowState, State::ClaimVideo);
  EXPECT_EQ(GameData::GetDiamond(), diamonds);
  ASSERT_TRUE(Click(EUIName::DailyReward, DayPath(3)));
  EndVideo(true);
  EXPECT_EQ(w->Items[3]->nowState, State::Get);
  EXPECT_EQ(GameData::GetDiamond(), diamonds + 20);
  EXPECT_EQ(GameData::GetLoginAwardIndex(), 4);

  // Declined while the video was on its way: the watched video still pays its day, once.
  Fresh();
  Managers();
  VideoReady();
  Prefs::SetInt("LoginAwardIndex", 2);
  OpenAll();
  ASSERT_TRUE(Click(EUIName::DailyReward, DayPath(2)));
  ASSERT_TRUE(Click(EUIName::DailyReward, DayPath(3)));
  ASSERT_TRUE(Click(EUIName::DailyReward, "Panel/Btn_Close"));
  EXPECT_EQ(Listed(), "");
  const int before = GameData::GetDiamond();
  EndVideo(true);
  EXPECT_EQ(GameData::GetDiamond(), before + 20);
  EXPECT_EQ(GameData::GetLoginAwardIndex(), 4);
  // A repeated success for step 3 arrives with no window. The saved index is already 4, so the
  // step counts as taken and neither the balance nor the index may move.
  UIDailyReward::VideoClaimed(nullptr, 3);
  EXPECT_EQ(GameData::GetDiamond(), before + 20);
  EXPECT_EQ(GameData::GetLoginAwardIndex(), 4);
}

// The calendar, with every write of the store cut in turn.
using DailySaves = nztest::WithWriteCuts<Daily>;

// A claim saves the day's reward and the mark that the day is taken: a kill at any moment of that
// save keeps both or neither, so the next launch neither pays the day again nor takes it unpaid.
TEST_F(DailySaves, AKillWhileAClaimSavesKeepsTheRewardAndTheMarkTogether) {
  struct Row {
    int step;
    const char* key;     // where the reward is kept
    const char* reward;  // how it reads there once paid
  };
  const Row rows[] = {{1, "Diamond", "10"}, {2, "VehicleData", "Vehicle02"}, {6, "PetData", "Pet2"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    Fresh();
    Managers();
    Prefs::SetInt("LoginAwardIndex", r.step);
    UIDailyReward* w = OpenAll();
    ASSERT_TRUE(cuts_.Record(dataDir() + "/prefs.db", [&] { nztest::RunInFrame(engine(), [w] { w->GetAward(); }); }));
    // The claim must have gone through in the running game. If it had not, every cut would show an
    // unclaimed day and the comparison below would hold without testing anything.
    ASSERT_EQ(GameData::GetLoginAwardIndex(), r.step + 1);
    cuts_.ForEachKill([&](engine::PrefsStore& next) {
      // The saved step decides which half is expected. For step 1, a store that reads index 2 must
      // also hold 10 diamonds and the day's mark; a store that still reads 1 must hold neither.
      const bool claimed = next.GetInt("LoginAwardIndex") == r.step + 1;
      // Diamonds are stored as an int, while vehicles and pets are stored as text in which the
      // item's name is searched for.
      const std::string kept =
          std::string(r.key) == "Diamond" ? std::to_string(next.GetInt(r.key)) : next.GetString(r.key);
      EXPECT_EQ(kept.find(r.reward) != std::string::npos, claimed) << r.key << ": " << kept;
      EXPECT_EQ(next.GetInt("LoginAwardGET") == 1, claimed);
    });
  }
}

// --- the shop ---

namespace {
class Shop : public Rewards {
 protected:
  // Moves the fake clock to a whole second, so that the next frame sees that second + 1/16 s.
  std::int64_t WholeSecondNow() {
    const double now = UIShop::NowSeconds();
    // From 100.25 the clock moves on by 0.75 and the result is 101. On a second already whole it
    // does not move.
    clock().Advance(std::ceil(now) - now);
    return static_cast<std::int64_t>(std::ceil(now));
  }
  // The point is a child object, so the dot can hide it and still be updated itself. The point is
  // assigned before the caller runs the next frame.
  GamePlayRedPoint* Dot() {
    SceneObject* obj = SceneObject::Create("ShopButton");
    SceneObject* point = SceneObject::Create("PointShop", &obj->transform());
    auto* dot = obj->AddComponent<GamePlayRedPoint>();
    dot->PointShop = point;
    return dot;
  }
  UIShop* OpenShop() {
    auto* w = manager().OpenWindow<UIShop>(EUIName::Shop);
    Step(1);
    return w;
  }
  static bool Shown(const Ref<SceneObject>& o) { return o && o->activeSelf(); }
  static bool Shown(const Ref<Text>& t) { return t && t->gameObject().activeSelf(); }
};
}  // namespace

TEST_F(Shop, FreeDiamondsReadyEveryFourHoursFromTheSavedClaim) {
  EXPECT_TRUE(UIShop::IsReady(14400.0));
  EXPECT_FALSE(UIShop::IsReady(14399.99));
  struct Row {
    const char* name;
    std::optional<std::int64_t> offset;  // saved = now + offset; none: `text` as it is
    const char* text;
    bool ready;
    std::string countdown;
  };
  // The clock reads now + 1/16 s when the label is written, and the texts follow from the elapsed
  // time cut toward zero. An hour after, 3600.0625 becomes 3600 and leaves 10800 s, 03:00:00. With
  // the clock set back, -599.9375 becomes -599 and leaves 14999 s, 04:09:59, not 04:10:00. The
  // far-ahead row is held at INT_MAX seconds.
  const Row rows[] = {
      {"a fresh install", std::nullopt, "0", true, ""},
      {"four hours after a claim", -14400, "", true, ""},
      {"a second short", -14399, "", false, "00:00:01"},
      {"an hour after", -3600, "", false, "03:00:00"},
      {"the clock set back before the claim", 600, "", false, "04:09:59"},
      {"a text that is not a number", std::nullopt, "soon", true, ""},
      {"not finite", std::nullopt, "inf", true, ""},
      {"far ahead", std::nullopt, "1e300", false, TUtility::GetTimeLED_Hour(INT_MAX)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The clock is aligned before the saved time is computed from it. A fraction left over could
    // carry the row that is one second short across the four-hour limit.
    const std::int64_t now = WholeSecondNow();
    GameData::SetFreeDiamondTime(r.offset ? std::to_string(now + *r.offset) : std::string(r.text));
    GamePlayRedPoint* dot = Dot();
    UIShop* w = OpenShop();
    EXPECT_EQ(UIShop::Instance(), w);
    EXPECT_EQ(Shown(w->Label_FreeTime), !r.ready);
    EXPECT_EQ(Shown(w->Label_FreeNum), r.ready);
    EXPECT_EQ(Shown(w->Root_FreeD_NoVideo), r.ready);
    EXPECT_EQ(Shown(w->Root_FreeD_Video), !r.ready);
    if (!r.ready) {
      EXPECT_EQ(w->Label_FreeTime->text(), r.countdown);
    }
    EXPECT_EQ(dot->PointShop->activeSelf(), r.ready);
    w->Close();
    Destroy(&dot->gameObject());
    Step(1);
  }
}

TEST_F(Shop, AClaimPaysThreeOnceAndStartsTheCoolDown) {
  ListenDiamonds();
  UIShop* w = OpenShop();
  const int diamonds = GameData::GetDiamond();
  // Two presses in one frame: the second finds the offer cooling and asks for a video.
  w->ButtonEvent_FreeDiamond();
  w->ButtonEvent_FreeDiamond();
  EXPECT_EQ(GameData::GetDiamond(), diamonds + 3);
  ASSERT_EQ(diamonds_.size(), 1u);
  EXPECT_EQ(diamonds_[0].from, w->FreeDiamondVideo->transform().position());
  // No frame has run since the press, so the clock still shows the moment of the claim and the
  // saved text can be compared exactly.
  EXPECT_EQ(GameData::GetFreeDiamondTime(), std::to_string(TUtility::TimeStampNow()));
  EXPECT_EQ(nztest::TrackedRecords::Ints("getDiamond", -999).back(), (std::vector<int>{3, 6, diamonds + 3}));
  Step(1);
  EXPECT_TRUE(w->Label_FreeTime->gameObject().activeSelf());
  clock().Advance(14400);
  Step(1);
  EXPECT_FALSE(w->Label_FreeTime->gameObject().activeSelf());
  ASSERT_TRUE(Click(EUIName::Shop, "Panel/FreeDiamondVideo"));
  EXPECT_EQ(GameData::GetDiamond(), diamonds + 6);
}

TEST_F(Shop, AVideoEndsTheWaitAndPaysNothingItself) {
  UIShop* w = OpenShop();
  w->ButtonEvent_FreeDiamond();
  const int diamonds = GameData::GetDiamond();
  VideoReady();
  Step(1);
  ASSERT_TRUE(Click(EUIName::Shop, "Panel/FreeDiamondVideo"));
  ASSERT_EQ(fake_->CallsOf(51).back().param, "ShopFreeDiamond");
  EndVideo(false);
  Step(1);
  EXPECT_TRUE(w->Label_FreeTime->gameObject().activeSelf());  // still cooling
  ASSERT_TRUE(Click(EUIName::Shop, "Panel/FreeDiamondVideo"));
  EndVideo(true);
  // A watched video saves the same text as a fresh install, which makes the offer ready. The three
  // diamonds still have to be collected with another press, so the balance is unchanged.
  EXPECT_EQ(GameData::GetFreeDiamondTime(), "0");
  EXPECT_EQ(GameData::GetDiamond(), diamonds);
  Step(1);
  EXPECT_FALSE(w->Label_FreeTime->gameObject().activeSelf());
  EXPECT_TRUE(w->Label_FreeNum->gameObject().activeSelf());
}

TEST_F(Shop, RedDotFollowsAClaimOnceTheScreenIsShownAgain) {
  GamePlayRedPoint* dot = Dot();
  Step(1);
  EXPECT_TRUE(dot->PointShop->activeSelf());
  OpenShop()->ButtonEvent_FreeDiamond();
  Step(1);
  EXPECT_TRUE(dot->PointShop->activeSelf());  // read when enabled only
  dot->gameObject().SetActive(false);
  dot->gameObject().SetActive(true);
  Step(1);
  EXPECT_FALSE(dot->PointShop->activeSelf());
  // The enabled dot keeps watching the clock against the claim time it has read. It comes back
  // after four hours without being switched off and on.
  clock().Advance(14400);
  Step(1);
  EXPECT_TRUE(dot->PointShop->activeSelf());
}
