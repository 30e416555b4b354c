// The window manager: sorting depths over open and close sequences, close semantics with a clip
// of known length, close-all with the windows it spares, the scene hook by active-scene name, the
// calling order of creation, listing, open callback and start, templates that do not fit, the
// tablet and notch checks, and the small services.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ArvoAnalyticsHelper.h"
#include "services/Common.h"
#include "ui/UIContactUs.h"
#include "ui/UIFloatingTips.h"
#include "ui/UIDailyReward.h"
#include "ui/UIGDPR.h"
#include "ui/UIGDPRTips.h"
#include "ui/UIMainMenu.h"
#include "ui/UIMessageBox.h"
#include "ui/UISetting.h"
#include "ui/UIShop.h"
#include "ui/UITest.h"
#include "ui/UiFixture.h"

using namespace engine;
using nztest::UiFixture;

namespace {

class WindowManager : public UiFixture {
 protected:
  // The flags of a window template, changed for this engine only.
  static UIWindowBase& Template(EUIName name) {
    return *Resources::LoadTemplate("UI/" + ToString(name))->GetComponent<UIWindowBase>();
  }
  UIWindowBase* Open(EUIName name) { return manager().OpenWindow<UIWindowBase>(name); }
};

struct DepthStep {
  enum Op { Open, Close } op;
  int window;    // index into the case's windows
  int expected;  // sorting order after an Open
};

struct DepthCase {
  const char* name;
  // Per window: fixed depth (with its template order), or counted over every window.
  std::vector<std::pair<bool, int>> fixed;
  std::vector<bool> includeFixed;
  std::vector<DepthStep> steps;
};

const EUIName kWindows[] = {EUIName::MainMenu, EUIName::Setting, EUIName::Shop, EUIName::Test};

}  // namespace

TEST_F(WindowManager, DepthOverOpenAndCloseSequences) {
  using S = DepthStep;
  const std::vector<DepthCase> cases = {
      {"stacking from 50", {}, {}, {{S::Open, 0, 50}, {S::Open, 1, 60}, {S::Open, 2, 70}}},
      {"fixed window keeps its order and is skipped",
       {{true, 300}},
       {},
       {{S::Open, 0, 300}, {S::Open, 1, 50}, {S::Open, 2, 60}}},
      {"fixed window opened last is skipped by the walk",
       {{false, 0}, {true, 300}},
       {},
       {{S::Open, 0, 50}, {S::Open, 1, 300}, {S::Open, 2, 60}}},
      {"include-fixed sorts above the highest",
       {{true, 300}, {false, 0}, {false, 0}},
       {false, false, true},
       {{S::Open, 0, 300}, {S::Open, 1, 50}, {S::Open, 2, 310}}},
      {"order at or below 0 restarts at 50", {{true, -20}}, {false, true}, {{S::Open, 0, -20}, {S::Open, 1, 50}}},
      {"reopen after close repeats an order",
       {},
       {},
       {{S::Open, 0, 50}, {S::Open, 1, 60}, {S::Close, 1, 0}, {S::Open, 2, 60}, {S::Close, 0, 0}, {S::Open, 3, 70}}},
      {"closing the only window starts again at 50", {}, {}, {{S::Open, 0, 50}, {S::Close, 0, 0}, {S::Open, 1, 50}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    for (std::size_t i = 0; i < c.fixed.size(); ++i) {
      UIWindowBase& t = Template(kWindows[i]);
      t.m_IsStaticDepth = c.fixed[i].first;
      if (c.fixed[i].first) t.m_Canvas->SetSortingOrder(c.fixed[i].second);
    }
    for (std::size_t i = 0; i < c.includeFixed.size(); ++i) Template(kWindows[i]).m_IsIncludeStaticDepth = c.includeFixed[i];
    std::vector<UIWindowBase*> open(4, nullptr);
    for (const auto& s : c.steps) {
      if (s.op == S::Open) {
        open[s.window] = Open(kWindows[s.window]);
        ASSERT_NE(open[s.window], nullptr);
        EXPECT_EQ(open[s.window]->Depth(), s.expected) << ToString(kWindows[s.window]);
      } else {
        open[s.window]->Close();
      }
    }
  }
}

TEST_F(WindowManager, CloseUnlistsAtOnceRunsTheCallbackOnceAfterTheClip) {
  // The message box closes through a 0.2 s clip: 4 frames of 1/16 s.
  auto* box = manager().OpenWindow<UIMessageBox>(EUIName::MessageBox);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->m_CloseClipName, "UIWindow_Close");
  int closed = 0;
  box->OnCloseOpen = [&] { ++closed; };
  Ref<SceneObject> obj(&box->gameObject());
  ASSERT_TRUE(Click(EUIName::MessageBox, "Panel/Btn_Sure"));
  EXPECT_EQ(manager().GetOpenWindow<UIMessageBox>(EUIName::MessageBox), nullptr);
  EXPECT_EQ(Listed(), "");
  // Further closes of every kind and clicks change nothing while the clip plays.
  box->Close();
  obj->SendMessage("Close");
  manager().CloseAllWindow();
  EXPECT_FALSE(Click(EUIName::MessageBox, "Panel/Btn_Sure"));
  // A window opened meanwhile does not count the closing one.
  EXPECT_EQ(manager().OpenWindow<UIMainMenu>(EUIName::MainMenu)->Depth(), 50);
  Step(3);
  EXPECT_TRUE(obj);
  EXPECT_EQ(closed, 0);
  Step(1);
  EXPECT_FALSE(obj);
  EXPECT_EQ(closed, 1);
  Step(8);
  EXPECT_EQ(closed, 1);
}

TEST_F(WindowManager, CloseWithoutClipDestroysAtTheEndOfTheFrameAndCallsBackAtOnce) {
  auto* menu = manager().OpenWindow<UIMainMenu>(EUIName::MainMenu);
  int closed = 0;
  menu->OnCloseOpen = [&] { ++closed; };
  menu->AddCloseCallback([&] { closed += 10; });
  Ref<SceneObject> obj(&menu->gameObject());
  manager().CloseWindow<UIMainMenu>(EUIName::MainMenu);
  EXPECT_EQ(closed, 11);
  menu->Close();
  EXPECT_EQ(closed, 11);
  EXPECT_TRUE(obj);
  Step(1);
  EXPECT_FALSE(obj);
}

TEST_F(WindowManager, CloseAllSparesTheReminderAndSelfClosingWindows) {
  Template(EUIName::Shop).m_IsOnlySelfClose = true;
  Open(EUIName::GDPRTips);
  Open(EUIName::Shop);
  Open(EUIName::Setting);
  auto* consent = manager().OpenWindow<UIGDPR>(EUIName::GDPR);
  consent->Open(0);
  ASSERT_EQ(Listed(), "GDPRTips,Shop,Setting,GDPR");
  Ref<SceneObject> setting(&manager().FindOpenWindow(EUIName::Setting)->gameObject());
  manager().CloseAllWindow();
  EXPECT_EQ(Listed(), "GDPRTips,Shop");
  Step(1);
  EXPECT_FALSE(setting);
  // The consent dialog is unlisted but stays on screen and usable until it is confirmed.
  ASSERT_TRUE(consent);
  EXPECT_TRUE(consent->gameObject().activeInHierarchy());
  EXPECT_TRUE(Click(EUIName::GDPR, "Panel/Page0/Btn_Next"));
  EXPECT_TRUE(consent->Root_Page[1]->activeSelf());
}

TEST_F(WindowManager, SceneHookByActiveSceneName) {
  Scenes::Register("HouseScene", [](Scene&) {});
  Scenes::Register("TestLevelScene", [](Scene&) {});
  struct Row {
    const char* scene;
    bool additiveInGame;  // loaded additively while "GameScene" is active
    const char* listed;
    bool callbackRan;
  };
  const Row rows[] = {
      {"ApplicationScene", false, "GDPRTips,LaunchLoading", false},
      {"HouseScene", false, "GDPRTips,MainMenu", true},
      {"GameScene", false, "GDPRTips", false},
      {"TestLevelScene", false, "GDPRTips", true},
      {"TestLevelScene", true, "GDPRTips", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.scene) + (r.additiveInGame ? " additive" : ""));
    Restart();
    if (r.additiveInGame) {
      Scenes::LoadScene("GameScene");
      Step(2);
    }
    Open(EUIName::GDPRTips);
    Open(EUIName::MainMenu);
    int ran = 0;
    manager().OnGameSceneLoaded = [&] { ++ran; };
    if (r.additiveInGame)
      Scenes::LoadSceneAsync(r.scene, LoadSceneMode::Additive);
    else
      Scenes::LoadScene(r.scene);
    Step(3);
    EXPECT_EQ(Listed(), r.listed);
    EXPECT_EQ(ran, r.callbackRan ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(manager().OnGameSceneLoaded), !r.callbackRan);
    EXPECT_EQ(Common::BackgroundKey(), "Common:BG");
  }
}

TEST_F(WindowManager, CreationRunsBeforeListingAndOpenCallbackStartAfter) {
  bool called = false;
  auto* shop = manager().OpenWindow<UIShop>(EUIName::Shop, [&](UIShop* w) {
    called = true;
    EXPECT_TRUE(w->HasAwoken());
    EXPECT_FALSE(w->HasStarted());
    EXPECT_EQ(manager().GetOpenWindow<UIShop>(EUIName::Shop), w);
    EXPECT_EQ(w->gameObject().name(), "Shop");
    EXPECT_EQ(w->transform().parent(), manager().m_RootWindow.get());
  });
  ASSERT_TRUE(called);
  EXPECT_FALSE(shop->HasStarted());
  Step(1);
  EXPECT_TRUE(shop->HasStarted());
  // Opening the same name twice lists two; lookups and closes find the earlier one.
  auto* second = manager().OpenWindow<UIShop>(EUIName::Shop);
  EXPECT_EQ(Listed(), "Shop,Shop");
  EXPECT_EQ(second->Depth(), 60);
  manager().CloseWindow<UIShop>(EUIName::Shop);
  EXPECT_EQ(manager().GetOpenWindow<UIShop>(EUIName::Shop), second);
  EXPECT_TRUE(manager().CheckTopWindow(EUIName::Shop));
  EXPECT_FALSE(manager().CheckTopWindow(EUIName::Setting));
  second->Close();
  EXPECT_FALSE(manager().CheckTopWindow(EUIName::Shop));
}

TEST_F(WindowManager, TemplateOfAnotherClassOrMissingIsNeitherListedNorShown) {
  const int errors = Log::ErrorCount();
  bool called = false;
  // "UI/Shop" holds a shop, not a consent dialog.
  auto* wrong = manager().OpenWindow<UIGDPR>(EUIName::Shop, [&](UIGDPR*) { called = true; });
  EXPECT_EQ(wrong, nullptr);
  EXPECT_FALSE(called);
  EXPECT_EQ(Listed(), "");
  EXPECT_EQ(Log::ErrorCount(), errors + 1);
  SceneObject* copy = manager().m_RootWindow->childCount() ? &manager().m_RootWindow->GetChild(0)->gameObject() : nullptr;
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->activeInHierarchy());
  Ref<SceneObject> gone(copy);
  Step(1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(manager().m_RootWindow->childCount(), 0);
  // A name with no template: a value that names no window.
  EXPECT_EQ(manager().OpenWindow<UIWindowBase>(static_cast<EUIName>(999), [&](UIWindowBase*) { called = true; }),
            nullptr);
  EXPECT_FALSE(called);
  EXPECT_EQ(Listed(), "");
  // A listed window looked up as another class is none.
  Open(EUIName::Setting);
  EXPECT_EQ(manager().GetOpenWindow<UIShop>(EUIName::Setting), nullptr);
  manager().CloseWindow<UIShop>(EUIName::Setting);
  EXPECT_EQ(Listed(), "Setting");
}

TEST_F(WindowManager, TabletAndNotchFromTheScreen) {
  struct Row {
    int width, height;
    float dpi;
    bool pad;
    float topOffset;
  };
  const Row rows[] = {
      {1080, 1920, 0.0f, false, 0.0f},     // the platform does not know its dpi
      {1080, 1920, -160.0f, false, 0.0f},  // nor a negative one
      {1080, 1920, 400.0f, false, 0.0f},   // a 5.5 inch phone
      {1536, 2048, 264.0f, true, 0.0f},    // a 9.7 inch tablet
      {1125, 2436, 458.0f, false, -107.0f},  // a tall phone with a notch
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height) + " @" + std::to_string(r.dpi));
    Screen::SetSize(r.width, r.height);
    Screen::SetDpi(r.dpi);
    Restart();
    EXPECT_EQ(manager().IsPad(), r.pad);
    EXPECT_EQ(manager().m_RootWindow->offsetMax(), Vector2(0, r.topOffset));
    EXPECT_EQ(manager().m_RootOther->offsetMax(), Vector2(0, r.topOffset));
  }
}

TEST_F(WindowManager, MoneyLabelTicketAnimationAndShareIcon) {
  manager().CreatMoneyAdd(250);
  ASSERT_EQ(manager().m_RootWindow->childCount(), 1);
  Ref<SceneObject> label(&manager().m_RootWindow->GetChild(0)->gameObject());
  EXPECT_EQ(label->GetComponentInChildren<Text>()->text(), "+250");
  Step(24);  // 1.5 s
  EXPECT_FALSE(label);

  // The ticket animation shows once per installation.
  manager().CreatVideoTicketAnimation();
  manager().CreatVideoTicketAnimation();
  EXPECT_EQ(manager().m_RootWindow->childCount(), 1);
  EXPECT_EQ(Prefs::GetInt("ShowVideoTicketAniamtion", 0), 1);
  Restart();
  manager().CreatVideoTicketAnimation();
  EXPECT_EQ(manager().m_RootWindow->childCount(), 0);

  // The share icon is written once and never overwritten.
  const std::string path = Resources::persistentDataPath() + "/_ShareIcon.png";
  std::filesystem::remove(path);
  UIManager::GameShare();
  ASSERT_TRUE(std::filesystem::exists(path));
  std::ifstream png(path, std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  std::ofstream(path, std::ios::trunc) << "mine";
  UIManager::GameShare();
  std::ifstream again(path);
  std::string kept;
  again >> kept;
  EXPECT_EQ(kept, "mine");
}

TEST_F(WindowManager, FloatingTipsStackAndCloseAfterTheirClip) {
  manager().CreatFloatingTips("first");
  manager().CreatFloatingTips("second");
  EXPECT_EQ(Listed(), "FloatingTips,FloatingTips");
  auto* tip = manager().GetOpenWindow<UIFloatingTips>(EUIName::FloatingTips);
  EXPECT_EQ(tip->Label_Info->text(), "first");
  // The tip's clip lasts 1.5 s: 24 frames.
  Step(23);
  EXPECT_EQ(Listed(), "FloatingTips,FloatingTips");
  Step(1);
  EXPECT_EQ(Listed(), "");
}

TEST_F(WindowManager, LoginEventWaitsForTheAnalyticsKitsAndGoesOutOnce) {
  std::vector<std::string> finished;
  auto token = Log::OnMessage().Add([&](const std::string& m, const std::string&, LogType) {
    if (m == "===Finish ArvoAnalyticsHelper Init Track Login") finished.push_back(m);
  });
  // The fake clock stands at 2026-01-01: the first login was three days before.
  Prefs::SetString("FirstLoginDate", "2025-12-29");
  ArvoAnalyticsHelper::Init();
  manager().LoginEventTrack();
  Step(40);
  manager().LoginEventTrack();  // a second call replaces the waiting one
  Step(40);
  EXPECT_TRUE(finished.empty());
  EXPECT_EQ(fake_->CountOf(NativeAction::TrackCustomEvent), 0);
  fake_->Answer(NativeAction::IsAdSdkInitialized, "1");
  Step(40);
  ASSERT_TRUE(ArvoAnalyticsHelper::IsInitEnabled());
  EXPECT_EQ(finished.size(), 1u);
  const auto events = fake_->CallsOf(NativeAction::TrackCustomEvent);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].param, "d3_retained");
  Log::OnMessage().Remove(token);
}
