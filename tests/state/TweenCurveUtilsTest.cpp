// Designer curves by name from the resource folder: lookup, key order, unreadable and unknown
// curves, and the folder read afresh in a new run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/JsonRecord.h"
#include "state/AnimationCurveAsset.h"
#include "state/TweenCurveUtils.h"
#include "support/EngineFixture.h"

using BRISEL::AnimationCurveAsset;
using BRISEL::TweenCurveUtils;

namespace {

class CurveAssets : public nztest::EngineFixture {
 protected:
  // The files are written before the engine starts, so the first look at the folder finds them
  // all. The directories come first because a file stream does not create them.
  void SetUp() override {
    content_ = std::make_unique<nztest::TempDir>();
    contentDir_ = content_->path();
    std::filesystem::create_directories(folder());
    Write("Pop.json",
          R"({"curve":{"keys":[{"time":1,"value":1},{"time":0,"value":0},{"time":0.5,"value":1.2}],"interpolation":1}})");
    Write("Hold.json", R"({"curve":{"keys":[{"time":0,"value":2},{"time":1,"value":5}],"interpolation":2}})");
    Write("Broken.json", R"({"curve":)");
    Write("Notes.txt", "not a curve");
    StartEngine();
  }
  std::filesystem::path folder() const {
    return std::filesystem::path(content_->path()) / "resources" / "AnimationCurves";
  }
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // when Write returns.
  void Write(const std::string& file, const std::string& text) const { std::ofstream(folder() / file) << text; }

  std::unique_ptr<nztest::TempDir> content_;
};

}  // namespace

TEST_F(CurveAssets, CurvesByName) {
  const engine::AnimationCurve* pop = TweenCurveUtils::GetCurve("Pop");
  ASSERT_NE(pop, nullptr);
  ASSERT_EQ(pop->length(), 3);
  EXPECT_EQ(pop->keys()[1].time, 0.5f);  // keys in time order whatever the file's order
  // Straight lines between keys: 0.25 is halfway from (0, 0) to (0.5, 1.2), giving 0.6, and 0.75
  // is halfway from 1.2 to 1, giving 1.1.
  EXPECT_FLOAT_EQ(pop->Evaluate(0.25f), 0.6f);
  EXPECT_FLOAT_EQ(pop->Evaluate(0.75f), 1.1f);

  const engine::AnimationCurve* hold = TweenCurveUtils::GetCurve("Hold");
  ASSERT_NE(hold, nullptr);
  EXPECT_EQ(hold->interpolation(), engine::CurveInterpolation::Constant);
  // A constant curve holds the value of the key before, so 2 lasts until the key at time 1.
  EXPECT_EQ(hold->Evaluate(0.9f), 2.0f);

  // A file that does not parse is a curve without keys; other files and unknown names are none.
  ASSERT_NE(TweenCurveUtils::Get("Broken"), nullptr);
  // The asset exists although its text is unreadable, so callers can get a curve with no keys as
  // well as a null one.
  EXPECT_TRUE(TweenCurveUtils::GetCurve("Broken")->empty());
  EXPECT_EQ(TweenCurveUtils::GetCurve("Notes"), nullptr);
  EXPECT_EQ(TweenCurveUtils::GetCurve("Missing"), nullptr);
  EXPECT_EQ(TweenCurveUtils::Get(""), nullptr);
  // Broken, Hold and Pop count; Notes.txt does not. Broken comes first although Pop was written
  // first.
  ASSERT_EQ(TweenCurveUtils::CurveAssets().size(), 3u);
  EXPECT_EQ(TweenCurveUtils::CurveAssets()[0]->name(), "Broken");
}

TEST_F(CurveAssets, AWrittenCurveReadsBackAndANewRunRereadsTheFolder) {
  // This listing must happen before Out.json is written, or the lookup below might find the new
  // file.
  ASSERT_EQ(TweenCurveUtils::CurveAssets().size(), 3u);
  AnimationCurveAsset::Curve written;
  // The fields are time, value, incoming tangent and outgoing tangent. Only the two tangents
  // facing the span between the keys are set.
  written.AddKey(engine::Keyframe{0.0f, 0.0f, 0.0f, 2.0f});
  written.AddKey(engine::Keyframe{1.0f, 1.0f, 0.5f, 0.0f});
  AnimationCurveAsset asset;
  asset.curve = written;
  Write("Out.json", engine::JsonRecord::ToText(asset));

  EXPECT_EQ(TweenCurveUtils::GetCurve("Out"), nullptr);  // the folder was listed before
  StartEngine();
  const engine::AnimationCurve* out = TweenCurveUtils::GetCurve("Out");
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->length(), 2);
  EXPECT_EQ(out->keys()[0].outTangent, 2.0f);
  EXPECT_EQ(out->keys()[1].inTangent, 0.5f);
  // Compared exactly, so the text form must keep each number in full.
  EXPECT_EQ(out->Evaluate(0.5f), written.Evaluate(0.5f));
}

TEST_F(CurveAssets, WrongCurveValuesAreRefused) {
  // All four are valid JSON with the wrong content: an array for the curve, an object for the
  // keys, a text for a time, an interpolation outside the known ones. The curve's own key must
  // survive the refusal.
  for (const char* bad : {R"([])", R"({"keys":{}})", R"({"keys":[{"time":"x"}]})", R"({"interpolation":7})"}) {
    SCOPED_TRACE(bad);
    AnimationCurveAsset::Curve c;
    c.AddKey(0.0f, 3.0f);
    EXPECT_FALSE(c.FromJsonValue(nlohmann::ordered_json::parse(bad)));
    EXPECT_EQ(c.length(), 1);
  }
}
