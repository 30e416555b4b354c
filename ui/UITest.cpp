/*
 * Gives testers buttons that change game state directly. The two labels are not polled:
 * RefreshLabels writes them at Start and after each handler that changes what they show, so a new
 * handler that touches the group or the hint flag must call it too.
 */
#include "ui/UITest.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "field/SceneManager.h"
#include "state/GameData.h"
#include "state/GameSetting.h"
#include "state/LevelSetting.h"
#include "ui/UIManager.h"

NZ_DEFINE_COMPONENT(UITest) {
  t.Field("Label_GM_ABTest", &UITest::Label_GM_ABTest)
      .Field("Label_GM_HintNoVideo", &UITest::Label_GM_HintNoVideo)
      .Field("Input_GM_Level", &UITest::Input_GM_Level)
      .Method("ButtonEvent_GM_ABTest", &UITest::ButtonEvent_GM_ABTest)
      .Method("OnEndInputLevel", &UITest::OnEndInputLevel)
      .Method("Button_HintNoVideo", &UITest::Button_HintNoVideo)
      .Method("ButtonEvent_Money", &UITest::ButtonEvent_Money)
      .Method("ButtonEvent_Diamond", &UITest::ButtonEvent_Diamond)
      .Method("Close", &UITest::Close);
}

namespace {
const char* ModeName(GameData::GameModeType type) {
  switch (type) {
    case GameData::Mode_Default: return "Mode_Default";
    case GameData::Mode_B: return "Mode_B";
    case GameData::Mode_C: return "Mode_C";
    case GameData::Mode_OldUser: return "Mode_OldUser";
  }
  // Reached only by a value outside the four named modes; the label then ends with the dash.
  return "";
}
}  // namespace

void UITest::Start() { RefreshLabels(); }

void UITest::RefreshLabels() {
  if (Label_GM_ABTest) Label_GM_ABTest->SetText(GameData::Version_ABTest() + "-" + ModeName(GameData::ABGameType()));
  if (Label_GM_HintNoVideo)
    Label_GM_HintNoVideo->SetText(std::string("HintNoVideo: ") + (GameSetting::GM_HintNoVideo() ? "True" : "False"));
}

void UITest::ButtonEvent_GM_ABTest() {
  int next = static_cast<int>(GameData::ABGameType()) + 1;
  // Wraps after the last mode, so with a count of 4 the sequence runs 0, 1, 2, 3, 0.
  if (next >= GameData::kGameModeTypeCount) next = 0;
  GameData::SetTestModeABType(static_cast<GameData::GameModeType>(next));
  RefreshLabels();
  // Runs once the new group is set, so whatever it reads from the group is current.
  LevelSetting::Init();
}

int UITest::LevelIndexOf(const std::string& input, int levelCount) {
  const long long n = engine::Strings::ParseTypedWhole<int>(input).value_or(0);
  // With 20 levels, "7" gives 6, "99" gives 19, and "0" or unreadable text gives 0. The arithmetic
  // is in long long, so subtracting 1 from the smallest int cannot overflow. The inner max keeps
  // the upper bound from falling below 0, which std::clamp does not allow.
  return static_cast<int>(std::clamp<long long>(n - 1, 0, std::max(levelCount - 1, 0)));
}

void UITest::OnEndInputLevel(const std::string& input) {
  // Windows are closed even if the level table turns out to be empty. After this call only the
  // argument and static functions are used, no members of this window.
  if (UIManager* m = UIManager::Instance()) m->CloseAllWindow();
  const int count = LevelSetting::LevelCount();
  if (count <= 0) return;
  SceneManager::LoadLevelDebug(LevelSetting::GetLevelByIndex(LevelIndexOf(input, count)));
}

void UITest::Button_HintNoVideo() {
  // The getter returns a reference, so this flips the stored flag in place.
  GameSetting::GM_HintNoVideo() = !GameSetting::GM_HintNoVideo();
  RefreshLabels();
}

// The amount is added to the balance, not set as the new total.
void UITest::ButtonEvent_Money() { GameData::SetCoin(10000); }
void UITest::ButtonEvent_Diamond() { GameData::SetDiamond(1000); }

void UITest::Close() {
  if (IsClosing()) return;
  UIWindowBase::Close();
}
