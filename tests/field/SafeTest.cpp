// The safe: the digit under the cursor, the cursor's spin and its reversal, the offer on contact,
// the dial window it opens and gives back, and the opening that pays and hides the diamonds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "field/SafeUnit.h"
#include "state/GameData.h"
#include "state/PropsSetting.h"
#include "tests/field/FieldFixture.h"
#include "ui/UIDiamondDouble.h"
#include "ui/UIGamePlay.h"
#include "ui/UIProps.h"
#include "ui/UISafe.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// Every test gets a fresh safe with five diamonds, a player some way off and the in-play screen
// already open. Contact is reported by calling the safe's trigger handlers directly, so no test
// has to walk the player over.
class Safe : public nztest::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    // A plain offer panel: the booster panel's own template belongs to its window.
    engine::Resources::RegisterTemplate("UI/Props", [] {
      SceneObject* w = SceneObject::Create("Props");
      w->AddComponent<UIProps>();
      return w;
    });
    ui_ = AddWindows();
    Floor();
    player_ = AddPlayer(Vector3(10, 0.05f, 10));
    safe_ = MakeSafe(5);
    Step();
    play_ = ui_->OpenWindow<UIGamePlay>(EUIName::GamePlay);
    Step();
  }

  // The safe is wired by hand after AddComponent returns, so its fields are still unset while the
  // component is being added; SetUp steps a frame only once they are all filled in.
  SafeUnit* MakeSafe(int diamonds) {
    SceneObject* o = SceneObject::Create("Safe");
    auto* safe = o->AddComponent<SafeUnit>();
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    safe->boxCollider = box;
    safe->config = PropsSetting::Instance()->GetPropsData("Props_Safe");
    safe->cursorCenter = &SceneObject::Create("Cursor", &o->transform())->transform();
    // The index order matters: the opening test expects the diamonds to vanish from the highest
    // index down.
    for (int i = 0; i < diamonds; ++i)
      safe->diamondObj.emplace_back(SceneObject::Create("Diamond_" + std::to_string(i), &o->transform()));
    auto* anim = o->AddComponent<engine::Animation>();
    anim->SetPlayAutomatically(false);
    anim->AddClip(engine::Resources::Load<engine::AnimationClip>("Clips/Safe_Open"));
    anim->AddClip(engine::Resources::Load<engine::AnimationClip>("Clips/Safe_Close"));
    safe->m_Animation = anim;
    return safe;
  }
  engine::Collider& Body() { return *player_->GetComponent<engine::Collider>(); }
  float Angle() const { return safe_->cursorCenter->localEulerAngles().z; }

  UIManager* ui_ = nullptr;
  PlayerController* player_ = nullptr;
  SafeUnit* safe_ = nullptr;
  UIGamePlay* play_ = nullptr;
};

}  // namespace

TEST_F(Safe, DigitOfTheCursorAngle) {
  // Digits are 36 degrees wide from 0, lower bound included, except that 8 runs on to 326: 325.9
  // still gives 8, although 325.9 / 36 is 9.05. Angles outside 0 to just under 360 give -1 and are
  // not wrapped, so 360 is not digit 0.
  const struct {
    float angle;
    int digit;
  } cases[] = {{0, 0},     {35.9f, 0},  {36, 1},     {71.9f, 1},  {72, 2},    {143.9f, 3}, {180, 5},
               {251.9f, 6}, {252, 7},    {287.9f, 7}, {288, 8},    {325.9f, 8}, {326, 9},    {359.9f, 9},
               {360, -1},   {-0.5f, -1}, {720, -1}};
  for (const auto& c : cases) EXPECT_EQ(SafeUnit::NumberOfAngle(c.angle), c.digit) << c.angle;
  // NowNumber reads the cursor's local z angle: 300 lies between 288 and 326, hence 8.
  safe_->cursorCenter->SetLocalEulerAngles(Vector3(0, 0, 300));
  EXPECT_EQ(safe_->NowNumber(), 8);
}

TEST_F(Safe, EachStopReversesTheSpin) {
  // The cursor turns at rotateSpeed degrees a second while running and holds where it stopped.
  auto run = [&] {
    safe_->StartCursor();
    const float before = Angle();
    Step(6);
    float turned = Angle() - before;
    // The Euler reading wraps at 360, so a turn back from 5 to 355 reads as +350 and becomes -10.
    // This holds while a run turns less than 180 degrees.
    if (turned > 180) turned -= 360;
    if (turned < -180) turned += 360;
    safe_->StopCursor();
    const float held = Angle();
    Step(3);
    EXPECT_NEAR(Angle(), held, 1e-3f);
    return turned;
  };
  const float first = run(), second = run(), third = run();
  // The tolerance of 2 degrees leaves room for one frame more or less, about 1.7 degrees at this
  // speed.
  EXPECT_NEAR(first, 10.0f, 2.0f);  // 100 degrees a second for 0.1 s
  EXPECT_LT(first * second, 0.0f);
  EXPECT_GT(first * third, 0.0f);
}

TEST_F(Safe, OfferOnContactThenDialWindowThenGiveUp) {
  safe_->OnTriggerEnter(Body());
  auto* offer = ui_->GetOpenWindow<UIProps>(EUIName::Props);
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->nowConfig.get(), safe_->config.get());
  // Taking the offer shows the safe with its dial and hides the in-play screen.
  offer->OnGetProps();
  auto* dial = ui_->GetOpenWindow<UISafe>(EUIName::Safe);
  ASSERT_NE(dial, nullptr);
  EXPECT_EQ(dial->targetUnit.get(), safe_);
  EXPECT_TRUE(safe_->b_IsShow);
  EXPECT_FALSE(safe_->boxCollider->enabled());
  EXPECT_FALSE(play_->gameObject().activeSelf());
  Step();
  EXPECT_TRUE(safe_->b_IsRotate);

  // Giving up: back in place, unrewarded, no offer until the player has left.
  const int diamonds = GameData::GetDiamond();
  dial->ButtonEvent_Close();
  Step();
  EXPECT_EQ(ui_->GetOpenWindow<UISafe>(EUIName::Safe), nullptr);
  EXPECT_TRUE(play_->gameObject().activeSelf());
  EXPECT_FALSE(safe_->b_IsShow);
  EXPECT_FALSE(safe_->b_IsRotate);
  EXPECT_TRUE(safe_->boxCollider->enabled());
  EXPECT_EQ(GameData::GetDiamond(), diamonds);
  // The first offer has to be gone before the next contact, or the null check below would find the
  // old window.
  ui_->CloseWindow<UIProps>(EUIName::Props);
  Step();
  safe_->OnTriggerEnter(Body());
  EXPECT_EQ(ui_->FindOpenWindow(EUIName::Props), nullptr);
  safe_->OnTriggerExit(Body());
  EXPECT_FALSE(safe_->b_IsShowNextTime);
  // The offer opens within the call itself, so the earlier check straight after OnTriggerEnter
  // really shows a refusal.
  safe_->OnTriggerEnter(Body());
  EXPECT_NE(ui_->FindOpenWindow(EUIName::Props), nullptr);
  // Leaving withdraws the offer.
  safe_->OnTriggerExit(Body());
  Step();
  EXPECT_EQ(ui_->FindOpenWindow(EUIName::Props), nullptr);

  // Other bodies are ignored.
  SceneObject* trash = Piece("Trash", Vector3(0, 0.15f, 0));
  // The player has left by now and an offer would be due again, so it is the body that makes the
  // difference here.
  safe_->OnTriggerEnter(*trash->GetComponent<engine::Collider>());
  EXPECT_EQ(ui_->FindOpenWindow(EUIName::Props), nullptr);
}

TEST_F(Safe, OpeningPaysHidesTheDiamondsLastFirstAndOffersTheReel) {
  std::vector<int> hidden;
  const int before = GameData::GetDiamond();
  bool over = false;
  safe_->Open([&] { over = true; });
  // While the door opens, nothing is paid.
  Step();
  EXPECT_EQ(GameData::GetDiamond(), before);
  for (int frame = 0; frame < 200 && !over; ++frame) {
    // Indices are scanned upwards once per frame, so two diamonds vanishing together would be
    // noted as 3, 4 and fail the order check. The scan comes before the step, so the last diamond
    // must be hidden at least one step before the callback fires.
    for (int i = 0; i < 5; ++i)
      if (!safe_->diamondObj[i]->activeSelf() &&
          std::find(hidden.begin(), hidden.end(), i) == hidden.end())
        hidden.push_back(i);
    Step();
  }
  ASSERT_TRUE(over);
  EXPECT_EQ(GameData::GetDiamond(), before + 15);
  EXPECT_EQ(hidden, (std::vector<int>{4, 3, 2, 1, 0}));
  // A single record proves the reward is paid once; it carries the amount first and the new
  // balance last.
  auto got = Tracked("getDiamond");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(Param<int>(got[0], 0), 15);
  EXPECT_EQ(Param<int>(got[0], 1), 2);
  EXPECT_EQ(Param<int>(got[0], 2), before + 15);
  auto* reel = ui_->GetOpenWindow<UIDiamondDouble>(EUIName::DiamondDouble);
  ASSERT_NE(reel, nullptr);
  EXPECT_EQ(reel->startDiamond, 15);
  EXPECT_EQ(reel->nowSource, UIDiamondDouble::ESource::Safe);
  EXPECT_FALSE(safe_->gameObject().activeSelf());
}
