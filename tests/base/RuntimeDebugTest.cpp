// The hidden tap-sequence switch: hits within the radius, wrong taps that restart (and may begin
// again), the flip one frame after the last tap, the window manager's sequence from the
// application setting, and a log that never names the anchors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/RuntimeDebug.h"
#include "base/SettingReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "support/EngineFixture.h"

using engine::Vector2;
using P = RuntimeDebug::CommandPosEnum;

namespace {

// Works on a 1000 by 2000 screen with y growing upwards, so the top left anchor is (0, 2000). A
// ratio of 0.2 gives a radius of 200 pixels, 0.5 gives 500.
class TapSequence : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::SetSize(1000, 2000);
    input_ = engine::Input::UseScripted();
  }
  void TearDown() override {
    // The screen size is shared by the whole process and is put back for the tests that follow.
    engine::Screen::SetSize(720, 1280);
    EngineFixture::TearDown();
  }
  // Taps each point (press one frame, release the next), then idles a frame.
  void Tap(const std::vector<Vector2>& points) {
    for (const Vector2& p : points) {
      input_->Click(p);
      Step(2);
    }
    input_->Idle();
    // The switch flips a frame after the last tap, so without this step a finished sequence would
    // not have been reported yet.
    Step(1);
  }
  std::shared_ptr<engine::ScriptedInput> input_;
};

struct TapRow {
  const char* name;
  float ratio;
  std::vector<P> sequence;
  std::vector<Vector2> taps;
  // The values the callback should receive, in order; empty means it must never be called.
  std::vector<bool> reported;
};

}  // namespace

TEST_F(TapSequence, SequencesToggleTheSwitch) {
  const std::vector<P> three = {P::LeftTop, P::RightBottom, P::Bottom};
  const Vector2 lt(0, 2000), rb(1000, 0), bottom(500, 0), centre(500, 1000);
  // Distances decide the rows. (150, 1880) is about 192 pixels from the top left anchor, inside
  // 200; (1000, 201) is one pixel too far from the bottom right. (300, 1700) is about 424 away, a
  // hit at radius 500 and a miss at 200.
  const std::vector<TapRow> rows = {
      {"the sequence once", 0.2f, three, {lt, rb, bottom}, {true}},
      {"twice switches back", 0.2f, three, {lt, rb, bottom, lt, rb, bottom}, {true, false}},
      {"within the radius", 0.2f, three, {{150, 1880}, {1000, 199}, {400, 100}}, {true}},
      {"just outside the radius", 0.2f, three, {lt, {1000, 201}, bottom}, {}},
      {"a wrong tap restarts", 0.2f, three, {lt, rb, centre, bottom}, {}},
      {"a wrong tap on the first anchor begins again", 0.2f, three, {lt, lt, rb, bottom}, {true}},
      {"the manager's wider radius", 0.5f, three, {{300, 1700}, {990, 400}, {500, 480}}, {true}},
      {"the same taps with the default radius", 0.2f, three, {{300, 1700}, {990, 400}, {500, 480}}, {}},
      {"an empty sequence never switches", 0.2f, {}, {lt, rb, bottom}, {}},
  };
  for (const TapRow& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<bool> reported;
    RuntimeDebug* debug =
        RuntimeDebug::CreateRuntimeCommand("RunTimeDebug", r.sequence, [&](bool on) { reported.push_back(on); });
    debug->areaRatio = r.ratio;
    Step(1);
    Tap(r.taps);
    EXPECT_EQ(reported, r.reported);
    // The empty check comes first because back() on an empty vector is undefined.
    EXPECT_EQ(debug->IsSomethingEnabled, !r.reported.empty() && r.reported.back());
    // Destroyed and stepped so that this row's component is gone before the next row taps; its
    // callback refers to this row's `reported`.
    engine::Destroy(&debug->gameObject());
    Step(1);
  }
}

TEST_F(TapSequence, FlipsOneFrameAfterTheLastTap) {
  bool on = false;
  RuntimeDebug* debug = RuntimeDebug::CreateRuntimeCommand("RunTimeDebug", {P::Top, P::Left}, [&](bool s) { on = s; });
  Step(1);
  input_->Click(Vector2(500, 2000));
  Step(2);
  input_->Press(Vector2(0, 1000));
  // Only one step after the press, to catch the state between the last hit and the flip: both
  // anchors counted, nothing switched. The next step flips and sets the count back to 0.
  Step(1);
  EXPECT_EQ(debug->currentInx, 2);
  EXPECT_FALSE(on);
  Step(1);
  EXPECT_TRUE(on);
  EXPECT_EQ(debug->currentInx, 0);
  EXPECT_EQ(debug->areaInPixel(), 200);
}

TEST_F(TapSequence, ManagerSequenceComesFromTheSettingAndIsNeverLogged) {
  const std::vector<int>& setting = BRISEL::SettingReader::Asset()->RuntimeDebugCommand;
  ASSERT_EQ(setting.size(), 8u);
  const std::vector<P> sequence = RuntimeDebug::FromValues(setting);
  ASSERT_EQ(sequence.size(), 8u);
  // Numbers outside the enum, here 9 and -1, are dropped without disturbing the order of the rest.
  EXPECT_EQ(RuntimeDebug::FromValues({0, 9, -1, 7}), (std::vector<P>{P::LeftTop, P::Left}));
  std::vector<std::string> lines;
  auto token = engine::Log::OnMessage().Add(
      [&](const std::string& m, const std::string&, engine::LogType) { lines.push_back(m); });
  bool on = false;
  RuntimeDebug* debug = RuntimeDebug::CreateRuntimeCommand("RunTimeDebug", sequence, [&](bool s) { on = s; });
  debug->areaRatio = 0.5f;
  Step(1);
  std::vector<Vector2> taps;
  for (P p : sequence) taps.push_back(RuntimeDebug::AnchorOf(p));
  // A wrong tap at the far corner from the first anchor, then the code.
  taps.insert(taps.begin() + 2, Vector2(500, 1000));
  Tap(taps);
  // Takes the wrong tap out again, leaving the plain sequence for the second round.
  taps.erase(taps.begin() + 2);
  Tap(taps);
  engine::Log::OnMessage().Remove(token);
  EXPECT_TRUE(on);
  // With no lines at all the search below would pass without checking anything.
  ASSERT_FALSE(lines.empty());
  const char* names[] = {"LeftTop", "RightTop", "RightBottom", "LeftBottom", "Top", "Right", "Bottom", "Left"};
  for (const std::string& line : lines)
    for (const char* name : names) EXPECT_EQ(line.find(name), std::string::npos) << line;
}
