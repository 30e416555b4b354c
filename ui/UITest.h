#pragma once
// The debug tools window for testers: cycle the test group, jump to a level by number, flip the
// no-video hint flag, and add coins and diamonds. It shows only the group and the flag, nothing of
// the device or the accounts. None of its buttons sounds.
#include <string>

#include "engine/core/Ref.h"
#include "ui/UIWindowBase.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

class UITest : public UIWindowBase {
  NZ_COMPONENT(UITest, UIWindowBase)

 public:
  engine::Ref<engine::Text> Label_GM_ABTest;
  engine::Ref<engine::Text> Label_GM_HintNoVideo;
  engine::Ref<engine::InputField> Input_GM_Level;

  void Start() override;
  void ButtonEvent_GM_ABTest();
  // The end of editing the level number: jumps to that level, counted from 1.
  void OnEndInputLevel(const std::string& input);
  void Button_HintNoVideo();
  void ButtonEvent_Money();
  void ButtonEvent_Diamond();
  void Close() override;

  // The level index a typed number jumps to: number - 1 held to the table, 0 for no number.
  static int LevelIndexOf(const std::string& input, int levelCount);

 private:
  void RefreshLabels();
};
