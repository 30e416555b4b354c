// The small windows: the game-over panels and their coin payment, the pause window's time, the
// floating message box that one message after another restarts, the network warning, the
// certification pages, and the manager's hidden device-id label.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/RuntimeDebug.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/GameManager.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/LevelSetting.h"
#include "ui/PlayerInfoItem.h"
#include "ui/UICertification.h"
#include "ui/UIGameOver.h"
#include "ui/UIGameStop.h"
#include "ui/UIMainMenu.h"
#include "ui/UIMessageBox.h"
#include "ui/UINetWarning.h"
#include "ui/UiFixture.h"

using namespace engine;
using nztest::UiFixture;

namespace {
// Opens one small window at a time, runs frames of 1/16 s and reads the widgets, the list of open
// windows and the global state they change. Most windows are opened through the manager; the pause
// window is built by hand under its root. The time scale, the network override and the log and
// coin listeners outlive a window, so the tests put them back before they end. Several checks sit
// one frame before and after a time limit, which makes the number of steps part of what is tested.
class SmallWindows : public UiFixture {};
}  // namespace

TEST_F(SmallWindows, GameOverPaysTheLevelsCoinsOnAWinOnly) {
  GameManager::SetCurrentLevel(LevelSetting::GetLevelByIndex(2));
  const int money = GameManager::CurrentLevel()->Money;
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "loss");
    std::vector<std::string> warnings;
    // The handler refers to variables of this pass of the loop, so it has to be removed by its
    // token before the pass ends. Left in place, it would write to a destroyed vector at the next
    // warning. The coin listener below follows the same rule.
    auto token = Log::OnMessage().Add([&](const std::string& m, const std::string&, LogType t) {
      if (t == LogType::Warning) warnings.push_back(m);
    });
    std::optional<Vector3> from;
    auto coinToken = GameData::OnCoinUpdate().Add([&](int, std::optional<Vector3> p) { from = p; });
    const int coins = GameData::GetCoin();
    auto* over = manager().OpenWindow<UIGameOver>(EUIName::GameOver, [win](UIGameOver* w) { w->Open(win, true); });
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->Root_Win->activeSelf(), win);
    EXPECT_EQ(over->Root_Lose->activeSelf(), !win);
    EXPECT_NE(over->GetComponentInChildren<PlayerInfoItem>(), nullptr);
    // Seven frames are 0.4375 s, just short of the wait, so the balance must be untouched. The
    // eighth reaches 0.5 s and pays the level's Money on a win, and nothing on a loss.
    Step(7);  // the payment waits 0.5 s
    EXPECT_EQ(GameData::GetCoin(), coins);
    Step(1);
    EXPECT_EQ(GameData::GetCoin(), coins + (win ? money : 0));
    if (win) {
      EXPECT_EQ(over->Label_Coin->text(), std::to_string(money));
      EXPECT_EQ(from, over->Label_Coin->transform().position());
    }
    // The lost level's sound has no row in the table.
    const bool failWarned = std::find(warnings.begin(), warnings.end(), "not found SoundEffect key:Common:fail") !=
                            warnings.end();
    // The warning serves as evidence that the losing sound was asked for, and its absence shows
    // that a win does not ask for it.
    EXPECT_EQ(failWarned, !win);
    Log::OnMessage().Remove(token);
    GameData::OnCoinUpdate().Remove(coinToken);
    // The mask stops the time until it is clicked.
    UIGameOver::SetTimeScale(true);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ASSERT_TRUE(Click(EUIName::GameOver, "Btn_TimeScaleMask"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(over->Btn_TimeScaleMask->gameObject().activeSelf());
    over->Close();
    Step(8);
  }
}

TEST_F(SmallWindows, PauseWindowStopsTheTimeUntilItCloses) {
  SceneObject* obj = SceneObject::Create("GameStop", manager().m_RootWindow.get(), RectTransform::StaticType());
  auto* pause = obj->AddComponent<UIGameStop>();
  // Adding the component does not stop the time yet; the first frame does. Closing restores the
  // scale within the call, without waiting for another frame.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  Step(1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  pause->Close();
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SmallWindows, FloatingMessagesShareOneBoxAndRestartItsFade) {
  UIMessageBox::CreatFloat("one");
  auto* box = manager().GetOpenWindow<UIMessageBox>(EUIName::MessageBox);
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->Btn_Sure->gameObject().activeSelf());
  EXPECT_FALSE(box->Im_mask->gameObject().activeSelf());
  Step(12);  // 0.75 s
  UIMessageBox::CreatFloat("two");
  EXPECT_EQ(Listed(), "MessageBox");
  EXPECT_EQ(box->Text_Info->text(), "two");
  // 1 s of waiting, then 0.5 s of fading: the box closes 24 frames after the second message.
  Step(16);
  // Sixteen frames after the second message its one second of waiting has just passed and the box
  // is still opaque. Counted from the first message it would be 28 frames, beyond the 24 of a
  // whole display, so the box would already be gone had the second not restarted it.
  EXPECT_FLOAT_EQ(box->m_CanvasGroup->alpha(), 1.0f);
  // Four more frames are 0.25 s, the middle of the fade: partly transparent but still listed. Five
  // more make 25, one past the end.
  Step(4);
  EXPECT_LT(box->m_CanvasGroup->alpha(), 1.0f);
  EXPECT_EQ(Listed(), "MessageBox");
  Step(5);
  EXPECT_EQ(Listed(), "");
  // A message with a button: an empty button text takes the localised OK.
  auto* message = manager().OpenWindow<UIMessageBox>(EUIName::MessageBox, [](UIMessageBox* w) { w->Open("hi", ""); });
  EXPECT_EQ(message->Text_Btn->text(), "OK");
  // Open may be called again on a window that is already showing, and replaces its texts. No value
  // for the button text means a blank button, not the localised word.
  message->Open("hi", std::nullopt);
  EXPECT_EQ(message->Text_Btn->text(), "");
}

TEST_F(SmallWindows, NetworkWarningClosesOnceAnyNetworkIsReachable) {
  Network::SetReachabilityOverride(NetworkReachability::NotReachable);
  manager().OpenWindow<UINetWarning>(EUIName::NetWarning);
  Step(5);
  EXPECT_EQ(Listed(), "NetWarning");
  // A mobile connection is enough to close the warning within one frame; it does not wait for a
  // local network. Passing nullopt at the end lifts the override, so that later tests do not
  // inherit it.
  Network::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
  Step(1);
  EXPECT_EQ(Listed(), "");
  Network::SetReachabilityOverride(std::nullopt);
}

TEST_F(SmallWindows, CertificationPagesAndTheMainMenuAfterIt) {
  struct Row {
    UICertification::EType type;
    const char* page;
    const char* title;
    bool closeButton;
  };
  const Row rows[] = {{UICertification::EType::RealName, "Root_RealName", "实名认证", true},
                      {UICertification::EType::Logout, "Root_Logout", "注销账号", true},
                      {UICertification::EType::Timeout, "Root_Timeout", "防沉迷", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.page);
    auto* w = manager().OpenWindow<UICertification>(EUIName::Certification,
                                                     [&r](UICertification* c) { c->Open(r.type); });
    EXPECT_TRUE(w->transform().Find(std::string("Panel/") + r.page)->gameObject().activeSelf());
    // The three flags add up as 0 or 1, so a sum of 1 proves that the other two pages are hidden,
    // whichever page the row names.
    EXPECT_EQ(w->Root_RealName->activeSelf() + w->Root_Logout->activeSelf() + w->Root_Timeout->activeSelf(), 1);
    EXPECT_EQ(w->Label_Title->text(), r.title);
    EXPECT_EQ(w->Btn_Close->gameObject().activeSelf(), r.closeButton);
    w->Close();
    // Closing the window always opens the main menu.
    EXPECT_EQ(Listed(), "MainMenu");
    // The main menu is closed by hand so that the next row, which expects it alone in the list,
    // begins without one.
    manager().CloseWindow<UIMainMenu>(EUIName::MainMenu);
    Step(4);
  }
  // Empty identity fields: a tip, and the window stays open.
  auto* w = manager().OpenWindow<UICertification>(EUIName::Certification,
                                                   [](UICertification* c) { c->Open(UICertification::EType::RealName); });
  // With only the name filled in, the press must leave the window open and add a tip. Once the
  // identity field holds text as well, the same press closes the window and the main menu follows,
  // while the tip is still listed.
  w->Input_Name->SetText("Li");
  ASSERT_TRUE(Click(EUIName::Certification, "Panel/Root_RealName/Btn_Sure"));
  EXPECT_EQ(Listed(), "Certification,FloatingTips");
  w->Input_Identity->SetText("110101");
  ASSERT_TRUE(Click(EUIName::Certification, "Panel/Root_RealName/Btn_Sure"));
  EXPECT_EQ(Listed(), "FloatingTips,MainMenu");
}

TEST_F(SmallWindows, HiddenSwitchShowsTheDeviceId) {
  RuntimeDebug* debug = nullptr;
  for (RuntimeDebug* d : FindObjectsOfType<RuntimeDebug>()) debug = d;
  ASSERT_NE(debug, nullptr);
  EXPECT_EQ(debug->gameObject().name(), "RunTimeDebug");
  EXPECT_FLOAT_EQ(debug->areaRatio, 0.5f);
  Step(1);
  EXPECT_TRUE(GUI::DrawCalls().empty());
  // The switch is an event on the debug object that the manager listens to. Raising it with true
  // makes the next frame draw a single label, and raising it with false stops the drawing from the
  // following frame.
  debug->OnEnableStateChanged.Raise(true);
  EXPECT_TRUE(manager().b_IsShowID);
  Step(1);
  ASSERT_EQ(GUI::DrawCalls().size(), 1u);
  const GUILabelCall& label = GUI::DrawCalls()[0];
  EXPECT_EQ(label.position, Rect(0, 640, 720, 100));
  EXPECT_EQ(label.style.fontSize, 40);
  EXPECT_TRUE(label.style.wordWrap);
  debug->OnEnableStateChanged.Raise(false);
  Step(1);
  EXPECT_TRUE(GUI::DrawCalls().empty());
}
