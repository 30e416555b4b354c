// The safe's dial window: digits dealt, taps read against the current cell, the wait after each
// stop, the last cell opening the safe, and giving up.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "field/SafeUnit.h"
#include "state/GameData.h"
#include "tests/field/FieldFixture.h"
#include "ui/SafeNumItem.h"
#include "ui/UIDiamondDouble.h"
#include "ui/UISafe.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// Fixture for a real safe with a collider, a cursor and one diamond. The window under test is
// opened by the safe's own Show, so a tap goes through both objects and the tests read the result
// from either.
class Dial : public nztest::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    ui_ = AddWindows();
    SceneObject* o = SceneObject::Create("Safe");
    safe_ = o->AddComponent<SafeUnit>();
    safe_->boxCollider = o->AddComponent<engine::BoxCollider>();
    safe_->cursorCenter = &SceneObject::Create("Cursor", &o->transform())->transform();
    safe_->diamondObj.emplace_back(SceneObject::Create("Diamond", &o->transform()));
    Step();
    safe_->Show(true);
    dial_ = ui_->GetOpenWindow<UISafe>(EUIName::Safe);
    // A fatal failure here makes gtest skip the test body, so the tests use dial_ and the four
    // cells without checking them again.
    ASSERT_NE(dial_, nullptr);
    ASSERT_EQ(dial_->NumItems.size(), 4u);
    Step();
  }
  SafeNumItem* Cell(int i) { return dial_->NumItems[static_cast<std::size_t>(i)].get(); }
  // Stops the cursor in the middle of the digit's sector and taps.
  void TapOn(int digit) {
    // Indexed by digit, in degrees about z: digit 3 stops at 126. The digit must be 0 to 9, as
    // nothing checks the index.
    const float angles[] = {18, 54, 90, 126, 162, 198, 234, 270, 307, 343};
    safe_->cursorCenter->SetLocalEulerAngles(Vector3(0, 0, angles[digit]));
    // Calls the handler directly, so a tap reaches the window whatever state its button is in.
    dial_->ButtonEvent_Click();
  }
  // The next digit up, wrapping 9 to 0, so it never equals the cell's own. It may belong to
  // another cell and still counts as wrong, because only the current cell is compared.
  int WrongFor(int cell) { return (Cell(cell)->Number + 1) % 10; }
  // First parameter of each safePopup record, in the order tracked.
  std::vector<int> PopCodes() {
    std::vector<int> out;
    for (const auto& r : Tracked("safePopup")) out.push_back(Param<int>(r, 0));
    return out;
  }

  UIManager* ui_ = nullptr;
  SafeUnit* safe_ = nullptr;
  UISafe* dial_ = nullptr;
};

}  // namespace

TEST_F(Dial, DealsDistinctDigitsAndSelectsTheFirstCell) {
  std::set<int> digits;
  for (int i = 0; i < 4; ++i) {
    const int n = Cell(i)->Number;
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 9);
    digits.insert(n);
    EXPECT_EQ(Cell(i)->Label_Num->text(), std::to_string(n));
    EXPECT_EQ(Cell(i)->Im_Select->gameObject().activeSelf(), i == 0);
    EXPECT_FALSE(Cell(i)->Im_Finish->gameObject().activeSelf());
  }
  // A repeated digit would collapse in the set and leave fewer than four.
  EXPECT_EQ(digits.size(), 4u);
  // The first frame starts the cursor and accepts taps.
  EXPECT_TRUE(safe_->b_IsRotate);
  EXPECT_TRUE(dial_->b_CanClick);
  // Between sectors nothing matches.
  EXPECT_FALSE(Cell(0)->CheckNumber(-1));
}

TEST_F(Dial, TapsAgainstTheCurrentCell) {
  // Each row: what is tapped, then the cell to match and whether taps are taken right after.
  struct Row {
    // Rows run in order on one dial, each starting from the cell the previous row left current.
    const char* what;
    bool right;
    int cellAfter;
    bool shakes;
  } rows[] = {
      {"a wrong digit shakes the cell", false, 0, true},
      {"the right digit solves the first cell", true, 1, false},
      {"a wrong digit on the second cell", false, 1, true},
      {"the second cell", true, 2, false},
      {"the third cell", true, 3, false},
  };
  float lastSpeed = safe_->rotateSpeed;
  for (const Row& r : rows) {
    // Read before the tap, since a right digit moves numberIndex on while the shake and finish
    // marks belong to the cell just tapped.
    const int cell = dial_->numberIndex;
    TapOn(r.right ? Cell(cell)->Number : WrongFor(cell));
    EXPECT_EQ(dial_->numberIndex, r.cellAfter) << r.what;
    EXPECT_EQ(Cell(cell)->m_Ani->isPlaying(), r.shakes) << r.what;
    EXPECT_EQ(Cell(cell)->Im_Finish->gameObject().activeSelf(), r.right) << r.what;
    EXPECT_EQ(Cell(r.cellAfter)->Im_Select->gameObject().activeSelf(), true) << r.what;
    // Stopped, reversed, and deaf until the interval has passed.
    EXPECT_FALSE(safe_->b_IsRotate) << r.what;
    EXPECT_EQ(safe_->rotateSpeed, -lastSpeed) << r.what;
    lastSpeed = safe_->rotateSpeed;
    const int index = dial_->numberIndex;
    // Uses the right digit on purpose: if the tap were taken, the index would move and the speed
    // would flip again.
    TapOn(Cell(index)->Number);
    EXPECT_EQ(dial_->numberIndex, index) << "a tap during the wait is ignored: " << r.what;
    EXPECT_EQ(safe_->rotateSpeed, lastSpeed) << r.what;
    // Brackets the wait: still deaf after 50 steps, listening again by 62.
    Step(50);
    EXPECT_FALSE(dial_->b_CanClick) << r.what;
    Step(12);
    EXPECT_TRUE(dial_->b_CanClick) << r.what;
    EXPECT_TRUE(safe_->b_IsRotate) << r.what;
  }
  // One code per solved cell; the two wrong digits and the five ignored taps add none.
  EXPECT_EQ(PopCodes(), (std::vector<int>{2, 3, 4}));
}

TEST_F(Dial, LastCellOpensTheSafeAndClosesOnlyWhenItHasOpened) {
  const int before = GameData::GetDiamond();
  for (int i = 0; i < 3; ++i) {
    TapOn(Cell(i)->Number);
    // Sits out the wait; a tap made sooner would be ignored and the cell left unsolved.
    Step(62);
  }
  TapOn(Cell(3)->Number);
  EXPECT_FALSE(dial_->Btn_Close->gameObject().activeSelf());
  EXPECT_FALSE(dial_->b_CanClick);
  Step(10);
  // No restart after the last cell, and the window waits for the safe.
  EXPECT_FALSE(safe_->b_IsRotate);
  EXPECT_NE(ui_->GetOpenWindow<UISafe>(EUIName::Safe), nullptr);
  Step(120);
  // By now 130 steps have passed since the last tap, over twice the usual wait, so a cursor
  // restart would have shown.
  EXPECT_FALSE(safe_->b_IsRotate);
  EXPECT_EQ(ui_->GetOpenWindow<UISafe>(EUIName::Safe), nullptr);
  EXPECT_EQ(GameData::GetDiamond(), before + safe_->diamond);
  EXPECT_NE(ui_->GetOpenWindow<UIDiamondDouble>(EUIName::DiamondDouble), nullptr);
  // The last cell adds 5 twice, after the codes of the first three.
  EXPECT_EQ(PopCodes(), (std::vector<int>{2, 3, 4, 5, 5}));
}

TEST_F(Dial, GivingUpPutsTheSafeBackAndStopsTheButton) {
  dial_->ButtonEvent_Close();
  // Checked before any step, so giving up must take effect within the call itself; only the
  // window's removal is given a step.
  EXPECT_FALSE(dial_->Btn_Click->interactable());
  EXPECT_FALSE(safe_->b_IsShow);
  EXPECT_TRUE(safe_->b_IsShowNextTime);
  EXPECT_FALSE(safe_->b_IsRotate);
  Step();
  EXPECT_EQ(ui_->GetOpenWindow<UISafe>(EUIName::Safe), nullptr);
  EXPECT_EQ(PopCodes(), (std::vector<int>{7}));
}
