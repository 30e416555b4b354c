// The menu windows: the settings' switches, privacy, edition blocks, identity buttons and links;
// the main menu's title and buttons; the debug tools; and the loading window's scene load, dots
// and fade-out.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/GameManager.h"
#include "field/SceneManager.h"
#include "native/KTSound2D.h"
#include "services/Common.h"
#include "state/GameData.h"
#include "state/GameSetting.h"
#include "state/LevelConfig.h"
#include "state/LevelSetting.h"
#include "ui/ButtonOnOff.h"
#include "ui/PlayerInfoItem.h"
#include "ui/UICertification.h"
#include "ui/UIGDPR.h"
#include "ui/UIMainMenu.h"
#include "ui/UIPreloading.h"
#include "engine/core/Time.h"
#include "ui/UISetting.h"
#include "ui/UIShop.h"
#include "ui/UITest.h"
#include "ui/UiFixture.h"

using namespace engine;
using nztest::UiFixture;

namespace {

// Drives the settings, main menu, debug and loading windows through the window manager and checks
// what the player would see and what gets stored. A test sets the saved data first, opens a
// window, steps a frame, then presses a button by its path with Click or calls the handler
// directly. Results are read back from the window's own fields, from Listed() as comma-separated
// window names, from the saved data, and from the calls the fake plugin recorded.
class Menus : public UiFixture {
 protected:
  UISetting* OpenSettings(std::function<void()> onClose = nullptr) {
    // The setup lambda holds onClose by reference, so it has to run before this function returns.
    // The stored OnCloseOpen is a copy and may outlive the call.
    auto* w = manager().OpenWindow<UISetting>(EUIName::Setting, [&](UISetting* s) { s->OnCloseOpen = onClose; });
    Step(1);
    return w;
  }
  // Returns -1 for a key with no sound recorded. Tests take the id before an action and compare it
  // afterwards: a different id means the sound was started again, even if it had been played
  // earlier.
  static int SoundId(const std::string& key) {
    auto it = Common::SoundIds().find(key);
    return it == Common::SoundIds().end() ? -1 : it->second;
  }
  // Uses activeInHierarchy, so a button that is itself active but sits under a hidden row counts
  // as not shown. Null counts as not shown too.
  static bool Shown(Component* c) { return c && c->gameObject().activeInHierarchy(); }
  static bool Shown(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }
};

}  // namespace

// The three switches are pressed once each and compared with storage straight after the press,
// then once more after a restart. Effects begin off and music on, so flips in both directions are
// covered.
TEST_F(Menus, SettingsSwitchesShowTheStoredStateAndStoreEachFlipAtOnce) {
  struct Row {
    const char* row;
    std::function<bool()> storedOn;
  };
  // The two sound settings store a mute flag, so 0 means on, and a missing key also reads as on.
  // Vibration stores the on state directly. These are functions rather than values because each is
  // read again after the press.
  const Row rows[] = {
      {"Row_Audio", [] { return Prefs::GetInt("isSound2DMuteSoundEffect", 0) == 0; }},
      {"Row_BGM", [] { return Prefs::GetInt("isSound2DMuteBackground", 0) == 0; }},
      {"Row_Vibrate", [] { return GameData::GetVibrate(); }},
  };
  // The effects start muted; music and vibration keep their defaults.
  KTSound2D::SetMuteSoundEffect(true);
  UISetting* w = OpenSettings();
  EXPECT_FALSE(w->OnOff_Audio->IsOn);
  EXPECT_TRUE(w->OnOff_BGM->IsOn);
  EXPECT_EQ(w->OnOff_Vibrate->IsOn, GameData::GetVibrate());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    // Both values must be taken before the click; read afterwards, they could not show that the
    // state flipped or that the click sound played.
    const bool before = r.storedOn();
    const int sound = SoundId("Common:button");
    ASSERT_TRUE(Click(EUIName::Setting, std::string("Panel/") + r.row + "/OnOff"));
    EXPECT_EQ(r.storedOn(), !before);
    EXPECT_NE(SoundId("Common:button"), sound);
  }
  // Music started on, so its one flip mutes it; the effects started muted, so theirs unmutes them.
  EXPECT_TRUE(KTSound2D::MuteBackground());
  EXPECT_FALSE(KTSound2D::MuteSoundEffect());
  // Stored, not just shown: a new run opens with the flipped states.
  const bool vibrate = GameData::GetVibrate();
  Restart();
  // The window is opened anew after the restart, and the pointer from the earlier run is replaced
  // before its switches are read.
  w = OpenSettings();
  EXPECT_TRUE(w->OnOff_Audio->IsOn);
  EXPECT_FALSE(w->OnOff_BGM->IsOn);
  EXPECT_EQ(w->OnOff_Vibrate->IsOn, vibrate);
}

// The vibration row depends on screen size, and the privacy button on the consent flag. Each row
// starts a new run, with the density set before the restart and the consent flag before the window
// opens.
TEST_F(Menus, SettingsRowsAndPrivacyByDeviceAndConsentRules) {
  struct Row {
    const char* name;
    float dpi;
    bool euUser;
    bool vibrateRow, privacyButton;
  };
  // Size is the pixel diagonal divided by dpi: 1468 / 210 is 6.99 inches and still a phone, 1468 /
  // 200 is 7.34 and a tablet without the vibration row. A dpi of 0 gives no usable size, and the
  // phone layout is expected.
  const Row rows[] = {
      {"phone outside the consent rules", 0.0f, false, true, false},
      {"phone under the consent rules", 0.0f, true, true, true},
      {"just under 7 inches", 210.0f, true, true, true},  // 1468 px diagonal at 210 dpi
      {"7.3 inch tablet", 200.0f, true, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Screen::SetDpi(r.dpi);
    Restart();
    GameData::SetGDPR_EUUser(r.euUser ? 1 : 0);
    UISetting* w = OpenSettings();
    EXPECT_EQ(Shown(w->OnOff_Vibrate.get()), r.vibrateRow);
    EXPECT_EQ(Shown(w->Btn_Privacy.get()), r.privacyButton);
    EXPECT_FALSE(w->Root_Pellin->activeSelf());
    // Even called directly, privacy opens the consent switches only for a user under the rules.
    const int sound = SoundId("Common:button");
    w->ButtonEvent_Privacy();
    EXPECT_NE(SoundId("Common:button"), sound);
    // A null result means the dialog is not open, which is the expected outcome outside the
    // consent rules, although the click sound still plays.
    UIGDPR* dialog = manager().GetOpenWindow<UIGDPR>(EUIName::GDPR);
    EXPECT_EQ(dialog != nullptr, r.euUser);
    if (dialog) {
      EXPECT_TRUE(dialog->Root_Page[2]->activeSelf());
    }
  }
}

// ApplyEdition is called on an open window, so several editions can be checked in one run. For
// International the privacy button follows the consent flag; for ChineseAndroid and ChineseAudit
// it shows even with the flag off.
TEST_F(Menus, EditionsChooseTheSettingsBlocks) {
  using PV = GameSetting::PlatformVersion;
  struct Row {
    PV edition;
    bool euUser;
    bool links, contact, privacy;
  };
  const Row rows[] = {
      {PV::International, false, true, false, false}, {PV::International, true, true, false, true},
      {PV::AppstoreCN, true, true, false, true},       {PV::ChineseAndroid, false, false, true, true},
      {PV::ChineseAudit, false, false, false, true},
  };
  for (const Row& r : rows) {
    // Packs both inputs into one number for the failure message: edition value 2 with the consent
    // flag set prints 21.
    SCOPED_TRACE(static_cast<int>(r.edition) * 10 + r.euUser);
    GameData::SetGDPR_EUUser(r.euUser ? 1 : 0);
    UISetting* w = OpenSettings();
    w->ApplyEdition(r.edition);
    EXPECT_EQ(w->Root_Arvo->activeSelf(), r.links);
    EXPECT_EQ(w->Root_ContactUsCN->activeSelf(), r.contact);
    EXPECT_EQ(Shown(w->Btn_Privacy.get()), r.privacy);
    w->Close();
  }
}

// The opener's callback runs when the settings close normally, but must be dropped when an
// identity button replaces them with another window. The counter tells the two cases apart.
TEST_F(Menus, IdentityButtonsLeaveTheSettingsWithoutTheOpenersCallback) {
  // This edition does not show them.
  UISetting* w = OpenSettings();
  EXPECT_FALSE(Shown(w->Btn_Certification.get()));
  EXPECT_FALSE(Shown(w->Btn_LogOut.get()));
  w->Close();

  int closed = 0;
  // An already verified player only gets the tip.
  Prefs::SetInt("IsAuthenticationName", 1);
  w = OpenSettings([&] { ++closed; });
  w->ButtonEvent_Certification();
  // The settings stay open under the tip, so the callback is still pending and runs once when all
  // windows are closed below.
  EXPECT_EQ(Listed(), "Setting,FloatingTips");
  manager().CloseAllWindow();
  EXPECT_EQ(closed, 1);

  Prefs::SetInt("IsAuthenticationName", 0);
  closed = 0;
  OpenSettings([&] { ++closed; })->ButtonEvent_Certification();
  // For an unverified player the settings are gone and the main menu is the one window listed. The
  // counter, reset to 0 above, stays there because the callback was not run.
  EXPECT_EQ(Listed(), "MainMenu");
  EXPECT_EQ(closed, 0);
  manager().CloseAllWindow();

  OpenSettings([&] { ++closed; })->ButtonEvent_Logout();
  EXPECT_EQ(Listed(), "Certification");
  EXPECT_EQ(closed, 0);
  auto* certification = manager().GetOpenWindow<UICertification>(EUIName::Certification);
  ASSERT_NE(certification, nullptr);
  Step(1);
  EXPECT_TRUE(certification->Root_Logout->activeSelf());
}

// One press on a real link gives one recorded call. The count must then stay at 1 while addresses
// with other schemes are passed straight to the handler.
TEST_F(Menus, SettingsLinksOpenTheirWebAddressOnly) {
  OpenSettings();
  ASSERT_TRUE(Click(EUIName::Setting, "Panel/Root_Arvo/Btn_Terms"));
  ASSERT_EQ(fake_->CountOf(1), 1);
  EXPECT_EQ(fake_->CallsOf(1)[0].param, "https://nozzle.invalid/terms");
  auto* w = manager().GetOpenWindow<UISetting>(EUIName::Setting);
  for (const char* address : {"javascript:alert(1)", "file:///data/prefs.db", "market://details"}) {
    w->ButtonEvent_URL(address);
    EXPECT_EQ(fake_->CountOf(1), 1) << address;
  }
}

// The title shows the level index plus one: loaded level 2 reads "Level 3". With no level loaded,
// the last played index is used, so 4 reads "Level 5".
TEST_F(Menus, MainMenuTitleBarAndButtons) {
  struct Row {
    const char* name;
    int current;  // the level loaded in this run, -1 for none
    int lastPlay;
    std::string title;
  };
  const Row rows[] = {
      {"a level was loaded", 2, 0, "Level 3"},
      {"no level loaded yet: the one the game scene loads", -1, 4, "Level 5"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Passing null clears the level set by the previous row; otherwise the second row would still
    // show "Level 3".
    GameManager::SetCurrentLevel(r.current >= 0 ? LevelSetting::GetLevelByIndex(r.current) : nullptr);
    GameData::SetLevelLastPlay(r.lastPlay);
    auto* menu = manager().OpenWindow<UIMainMenu>(EUIName::MainMenu);
    EXPECT_EQ(UIMainMenu::Instance(), menu);
    Step(1);
    EXPECT_EQ(menu->Label_Level->text(), r.title);
    EXPECT_NE(menu->Root_PlayerInfo->GetComponentInChildren<PlayerInfoItem>(), nullptr);
    EXPECT_FALSE(Shown(menu->Btn_Debug.get()));
    EXPECT_FALSE(Shown(menu->Btn_OppoMore.get()));
    EXPECT_FALSE(UIMainMenu::ShowCertification());  // offered once per run
    menu->Close();
    Step(1);
    // The static instance is set as soon as the menu opens and is expected to be null a frame
    // after it closes.
    EXPECT_EQ(UIMainMenu::Instance(), nullptr);
  }

  // Settings close every other closable window first, the menu included.
  manager().OpenWindow<UIShop>(EUIName::Shop);
  manager().OpenWindow<UIMainMenu>(EUIName::MainMenu);
  Step(1);
  ASSERT_TRUE(Click(EUIName::MainMenu, "Btn_Setting"));
  EXPECT_EQ(Listed(), "Setting");
  manager().CloseAllWindow();

  manager().OpenWindow<UIMainMenu>(EUIName::MainMenu);
  Step(1);
  UIMainMenu::Instance()->ButtonEvent_OppoMore();
  ASSERT_EQ(fake_->CountOf(7000), 1);
  EXPECT_EQ(fake_->CallsOf(7000)[0].param, "");
  // A wipe of the saved data is for builds with the debug tools only.
  GameData::SetCoin(77);
  UIMainMenu::Instance()->ButtonEvent_GM_ClearData();
  // SetCoin adds to the balance, so reading exactly 77 also relies on this run having started with
  // no coins.
  EXPECT_EQ(GameData::GetCoin(), 77);
  ASSERT_TRUE(Click(EUIName::MainMenu, "Btn_StartGame"));
  EXPECT_EQ(Listed(), "GamePlay");
}

TEST_F(Menus, DebugToolsGroupsCurrenciesAndFlag) {
  GameData::SetTestModeABType(GameData::Mode_Default);
  auto* w = manager().OpenWindow<UITest>(EUIName::Test);
  Step(1);
  // Read while the default group is active, because the version number moves with the group and
  // the labels below are checked as base plus group.
  const int base = std::stoi(GameData::Version_ABTest());
  EXPECT_EQ(w->Label_GM_ABTest->text(), std::to_string(base) + "-Mode_Default");
  EXPECT_EQ(w->Label_GM_HintNoVideo->text(), "HintNoVideo: False");
  const char* names[] = {"Mode_B", "Mode_C", "Mode_OldUser", "Mode_Default"};
  for (int press = 0; press < 4; ++press) {
    ASSERT_TRUE(Click(EUIName::Test, "Panel/Btn_ABTest"));
    // Groups run from 0 to 3 and the default is 0, so the first press gives 1 (Mode_B), the third
    // 3 (Mode_OldUser), and the fourth wraps to 0.
    const int group = (press + 1) % 4;
    EXPECT_EQ(GameData::ABGameType(), group);
    EXPECT_EQ(w->Label_GM_ABTest->text(), std::to_string(base + group) + "-" + names[press]);
  }
  ASSERT_TRUE(Click(EUIName::Test, "Panel/Btn_HintNoVideo"));
  EXPECT_TRUE(GameSetting::GM_HintNoVideo());
  EXPECT_EQ(w->Label_GM_HintNoVideo->text(), "HintNoVideo: True");

  // Collects the start position sent with each currency change. Two empty entries are expected,
  // which shows that each button raised one update and that neither gave a place for icons to fly
  // from.
  std::vector<std::optional<Vector3>> flights;
  auto c = GameData::OnCoinUpdate().Add([&](int, std::optional<Vector3> p) { flights.push_back(p); });
  auto d = GameData::OnDiamondUpdate().Add([&](int, std::optional<Vector3> p) { flights.push_back(p); });
  const int coins = GameData::GetCoin();
  const int diamonds = GameData::GetDiamond();
  // This is a copy of the map, so sounds played later would make the comparison below fail.
  const auto sounds = Common::SoundIds();
  ASSERT_TRUE(Click(EUIName::Test, "Panel/Btn_Money"));
  ASSERT_TRUE(Click(EUIName::Test, "Panel/Btn_Diamond"));
  EXPECT_EQ(GameData::GetCoin(), coins + 10000);
  EXPECT_EQ(GameData::GetDiamond(), diamonds + 1000);
  EXPECT_EQ(flights, (std::vector<std::optional<Vector3>>{std::nullopt, std::nullopt}));
  EXPECT_EQ(Common::SoundIds(), sounds);  // the tools play nothing
  // The handlers refer to the local vector, so they have to be removed before the test returns.
  GameData::OnCoinUpdate().Remove(c);
  GameData::OnDiamondUpdate().Remove(d);
}

// Typed numbers count from 1 and indexes from 0. Surrounding spaces and one plus sign are
// accepted, and values below 1 give 0. Text that is not a whole number, or is too large for an
// int, gives index 0, whereas 999 is a valid number and is limited to the last level.
TEST_F(Menus, DebugLevelNumberToIndex) {
  const int count = LevelSetting::LevelCount();
  // The table expects up to index 3 without limiting, so the level list must be long enough for
  // those rows.
  ASSERT_GE(count, 6);
  struct Row {
    const char* input;
    int index;
  };
  const Row rows[] = {
      {"1", 0},     {"3", 2},  {" 4 ", 3},  {"+2", 1},          {"0", 0},    {"-3", 0},
      {"abc", 0},   {"", 0},   {"2.5", 0},  {"3x", 0},          {"+-3", 0},  {"99999999999", 0},
      {"999", count - 1},
  };
  for (const Row& r : rows) EXPECT_EQ(UITest::LevelIndexOf(r.input, count), r.index) << "'" << r.input << "'";

  // Typing a number closes the windows and loads the game scene with that level kept.
  auto* w = manager().OpenWindow<UITest>(EUIName::Test);
  manager().OpenWindow<UIShop>(EUIName::Shop);
  Step(1);
  w->Input_GM_Level->ActivateInputField();
  w->Input_GM_Level->SetText("3");
  // Ending the edit is what submits the number. The windows close and the level is kept within
  // this call; the scene is checked after one more frame.
  w->Input_GM_Level->DeactivateInputField();
  EXPECT_EQ(Listed(), "");
  ASSERT_NE(SceneManager::debugConfig(), nullptr);
  EXPECT_EQ(SceneManager::debugConfig()->Index, 2);
  Step(1);
  ASSERT_NE(Scenes::GetActiveScene(), nullptr);
  EXPECT_EQ(Scenes::GetActiveScene()->name(), "GameScene");
}

// A level handed over wins and leaves the last played value alone. Otherwise the unlocked index is
// used while it is inside the table. Once it equals the level count, the last played level is
// taken, or 0 if that is out of range, and the choice is stored as last played.
TEST_F(Menus, LoadingWindowLoadsTheChosenOrSavedLevelAfterHalfASecond) {
  const int count = LevelSetting::LevelCount();
  struct Row {
    const char* name;
    int given;  // the level handed over, -1 for none
    int unlocked, lastPlay;
    int loaded, lastPlayAfter;
  };
  const Row rows[] = {
      {"the saved level inside the table", -1, 2, 0, 2, 2},
      {"every level unlocked: the last played", -1, count, 3, 3, 3},
      {"every level unlocked, last played out of range", -1, count, count + 4, 0, 0},
      {"a level handed over", 4, 1, 1, 4, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row needs clean state: the check for no current level during the wait would fail if the
    // previous row's level were still set.
    Fresh();
    GameData::SetLevelIndex(r.unlocked);
    GameData::SetLevelLastPlay(r.lastPlay);
    LevelConfig* given = r.given >= 0 ? LevelSetting::GetLevelByIndex(r.given) : nullptr;
    manager().OpenWindow<UIPreloading>(EUIName::Preloading, [given](UIPreloading* w) { w->OpenLevel(given); });
    const std::string before = Scenes::GetActiveScene() ? Scenes::GetActiveScene()->name() : "";
    Step(8);  // the first frame starts the wait; 0.5 s is 8 frames
    // Eight frames of 1/16 s make up the half second, but the first one just starts the wait, so
    // nothing is loaded until the ninth.
    EXPECT_EQ(GameManager::CurrentLevel(), nullptr);
    Step(1);
    LevelConfig* loaded = GameManager::CurrentLevel();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Index, r.loaded);
    EXPECT_EQ(GameData::GetLevelLastPlay(), r.lastPlayAfter);
    // The level's scene replaced the loaded ones, and the scene hook closed the window.
    ASSERT_NE(Scenes::GetActiveScene(), nullptr);
    EXPECT_EQ(Scenes::GetActiveScene()->name(), loaded->SceneName());
    EXPECT_NE(Scenes::GetActiveScene()->name(), before);
    EXPECT_EQ(Listed(), "");
  }
  // Without an action the window waits on.
  manager().OpenWindow<UIPreloading>(EUIName::Preloading);
  // Twenty frames is more than twice the nine that a load takes, so a load started by mistake
  // would have closed the window by now.
  Step(20);
  EXPECT_EQ(Listed(), "Preloading");
}

TEST_F(Menus, LoadingDotsStepAndTheFadeClosesTheWindow) {
  // Both count the fixed step (0.02 s) once a frame, whatever the frame's time or the time scale.
  engine::Time::SetTimeScale(0.0f);
  auto* w = manager().OpenWindow<UIPreloading>(EUIName::Preloading);
  w->m_Duration = 0.04f;  // two steps
  w->StartRoutine(w->PreLoad());
  std::vector<std::string> seen;
  // Each step of 0.04 s spans two frames, so each label is seen twice. Three dots wrap back to
  // one, which the seventh and eighth frames confirm.
  for (int i = 0; i < 8; ++i) {
    Step(1);
    seen.push_back(w->Label_Txt->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{".", ".", "..", "..", "...", "...", ".", "."}));

  // The default 2 s fade: 100 steps; opaque for the first 50, then down to 0 over the next 50.
  Ref<UIPreloading> ref(w);
  w->StartRoutine(w->CloseAlpha());
  struct Row {
    int frames;  // frames stepped since the fade began
    // In the second half alpha is (100 - frames) / 50: frame 60 gives 40 / 50 = 0.8 and frame 99
    // gives 0.02.
    float alpha;
  } rows[] = {{1, 1.0f}, {25, 1.0f}, {50, 1.0f}, {60, 0.8f}, {75, 0.5f}, {90, 0.2f}, {99, 0.02f}, {100, 0.0f}};
  int stepped = 0;
  for (const Row& r : rows) {
    // Row frames are counted from the start of the fade, so just the difference is stepped: from
    // 25 to 50 that is 25 frames.
    Step(r.frames - stepped);
    stepped = r.frames;
    ASSERT_TRUE(ref) << r.frames;
    EXPECT_NEAR(w->m_Group->alpha(), r.alpha, 1e-4f) << r.frames;
  }
  EXPECT_EQ(Listed(), "Preloading") << "closes after the last step";
  Step(3);
  EXPECT_EQ(Listed(), "");
  EXPECT_FALSE(ref);
  // The time scale is set through a static call and does not end with the window, so it is put
  // back to normal speed here.
  engine::Time::SetTimeScale(1.0f);
}

// Checks that each template fills the references its window code reads, so a renamed or missing
// child shows up here by name instead of as a null reference in a behaviour test.
TEST_F(Menus, TemplatesCarryWhatTheWindowsReadAndACloseButton) {
  auto* s = manager().OpenWindow<UISetting>(EUIName::Setting);
  EXPECT_TRUE(s->Root_Arvo);
  EXPECT_TRUE(s->Root_ContactUsCN);
  EXPECT_TRUE(s->Root_Pellin);
  EXPECT_TRUE(s->OnOff_Audio);
  EXPECT_TRUE(s->OnOff_BGM);
  EXPECT_TRUE(s->OnOff_Vibrate);
  EXPECT_TRUE(s->Btn_Privacy);
  EXPECT_TRUE(s->Btn_Certification);
  EXPECT_TRUE(s->Btn_LogOut);
  EXPECT_TRUE(s->Label_ButtonCertification);
  // The switches also need their animation, a reference inside the switch that the checks above do
  // not reach.
  for (const Ref<ButtonOnOff>& b : {s->OnOff_Audio, s->OnOff_BGM, s->OnOff_Vibrate}) EXPECT_TRUE(b->m_Animation);
  auto* m = manager().OpenWindow<UIMainMenu>(EUIName::MainMenu);
  EXPECT_TRUE(m->Root_PlayerInfo);
  EXPECT_TRUE(m->Btn_Debug);
  EXPECT_TRUE(m->Btn_OppoMore);
  EXPECT_TRUE(m->Label_Level);
  auto* p = manager().OpenWindow<UIPreloading>(EUIName::Preloading);
  EXPECT_TRUE(p->m_Group);
  EXPECT_TRUE(p->Label_Txt);
  auto* t = manager().OpenWindow<UITest>(EUIName::Test);
  EXPECT_TRUE(t->Label_GM_ABTest);
  EXPECT_TRUE(t->Label_GM_HintNoVideo);
  EXPECT_TRUE(t->Input_GM_Level);
  // Every window a player can close offers "Btn_Close" (the calendar's shows after the free claim).
  for (EUIName name : {EUIName::Setting, EUIName::Test, EUIName::Shop, EUIName::DiamondDouble, EUIName::DailyReward}) {
    UIWindowBase* w = manager().OpenWindow<UIWindowBase>(name);
    // The button has to exist at this exact path, but need not be visible, which is why a calendar
    // with its button still hidden passes.
    EXPECT_NE(w->transform().Find("Panel/Btn_Close"), nullptr) << ToString(name);
  }
}
