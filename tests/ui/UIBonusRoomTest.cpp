// The bonus-room window: opened with the door's action, the video that runs it (watched or paid
// by a ticket), and the ways it is left without opening anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "native/KTApplication.h"
#include "services/AdsManager.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "support/FakeNativePlugin.h"
#include "ui/UIBonusRoom.h"
#include "ui/UiFixture.h"

using engine::SceneObject;
using nztest::FakeNativePlugin;

namespace {

// Runs the bonus-room window on a fake native layer and counts in opened_ how often the door's
// action ran. SetUp starts the ads service before it opens the window, then steps once before a
// test presses anything. The tests press a button or call its handler, and compare the count,
// whether the window is still open and the queued itemPopup records.
class BonusRoom : public nztest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    SceneObject::Create("App")->AddComponent<KTApplication>();
    AdsManager::Init();
    window_ = manager().OpenWindow<UIBonusRoom>(EUIName::BonusRoom,
                                                [this](UIBonusRoom* w) { w->Open([this] { ++opened_; }); });
    ASSERT_NE(window_, nullptr);
    Step();
  }
  // Gives one int list per itemPopup record, in queue order. A parameter of another type becomes
  // -1, so it fails a comparison instead of shifting the values after it.
  static std::vector<std::vector<int>> Popups() {
    std::vector<std::vector<int>> out;
    for (const auto& r : QuillfenHelper::PendingRecords()) {
      if (r.name != "itemPopup") continue;
      std::vector<int> v;
      for (const auto& p : r.param) v.push_back(std::holds_alternative<int>(p) ? std::get<int>(p) : -1);
      out.push_back(v);
    }
    return out;
  }
  bool Open() { return manager().FindOpenWindow(EUIName::BonusRoom) != nullptr; }

  UIBonusRoom* window_ = nullptr;
  int opened_ = 0;
};

}  // namespace

TEST_F(BonusRoom, AWatchedVideoOpensTheDoor) {
  fake_->Answer(52, "1");
  ASSERT_TRUE(Click(EUIName::BonusRoom, "Panel/Btn_Open"));
  ASSERT_EQ(fake_->CountOf(51), 1);
  EXPECT_EQ(fake_->CallsOf(51)[0].param, "BonusRoom");
  EXPECT_EQ(opened_, 0);
  EXPECT_TRUE(Open());
  // The last test sends 54 and 55 without 53 and the door stays shut, so 53 is the reply that
  // earns the opening.
  FakeNativePlugin::Reply(0, "NetA", 54);
  FakeNativePlugin::Reply(0, "NetA", 53);
  FakeNativePlugin::Reply(0, "NetA", 55);
  Step(2);
  EXPECT_EQ(opened_, 1);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Popups(), (std::vector<std::vector<int>>{{0, 10}, {1, 10}, {2, 10, 1}}));
}

TEST_F(BonusRoom, ATicketPaysAtOnceAndReportsItsSource) {
  GameData::SetVideoTicket(1);
  // With a ticket the action runs inside this call, before any step, and call 51 is not made.
  window_->ButtonEvent_Open();
  EXPECT_EQ(opened_, 1);
  EXPECT_EQ(fake_->CountOf(51), 0);
  Step(2);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Popups().back(), (std::vector<int>{2, 10, 4}));
}

TEST_F(BonusRoom, AnUnwatchedVideoOrDecliningLeavesTheDoorShut) {
  // No video to show: nothing happens and the offer stays.
  window_->ButtonEvent_Open();
  Step(2);
  EXPECT_TRUE(Open());
  // A video closed before its reward.
  fake_->Answer(52, "1");
  window_->ButtonEvent_Open();
  FakeNativePlugin::Reply(0, "NetA", 54);
  FakeNativePlugin::Reply(0, "NetA", 55);
  Step(2);
  EXPECT_EQ(opened_, 0);
  EXPECT_TRUE(Open());
  ASSERT_TRUE(Click(EUIName::BonusRoom, "Panel/Btn_Close"));
  Step(2);
  EXPECT_FALSE(Open());
  EXPECT_EQ(opened_, 0);
  EXPECT_EQ(Popups().back(), (std::vector<int>{3, 10}));
}
