// The native-bridge utilities: text files by path and by address in three encodings, date stamps,
// the per-key click throttle, vector texts, density conversion, ray tests against one object,
// native text buffers, nested dictionary reads and the recursive file listing.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "native/BZEngineHelper.h"
#include "support/EngineFixture.h"

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
namespace fs = std::filesystem;

namespace {

// Collects error messages while a test runs, so a helper that reports a failure and returns an
// empty result can be checked on both counts. Screen size and density are global settings that
// some tests change, so TearDown puts them back for the next one.
class NativeHelpers : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    logToken_ = engine::Log::OnMessage().Add([this](const std::string& m, const std::string&, engine::LogType t) {
      if (t == engine::LogType::Error) errors_.push_back(m);
    });
  }
  void TearDown() override {
    // The listener captures this and must be gone before the fixture is, or a later message would
    // write into a dead object.
    engine::Log::OnMessage().Remove(logToken_);
    engine::Screen::SetSize(720, 1280);
    engine::Screen::SetDpi(0);
    EngineFixture::TearDown();
  }
  // Creates missing parent folders, so nested paths can be given directly. Binary mode keeps the
  // bytes exactly as passed, which the encoding rows depend on.
  static void Write(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::vector<std::string> errors_;
  engine::EventToken logToken_ = 0;
};

}  // namespace

TEST_F(NativeHelpers, FileTextByPathAndAddress) {
  nztest::TempDir dir;
  using E = BZEngineHelper::Encoding;
  Write(dir.path() + "/bom.txt", "\xEF\xBB\xBFhello");
  Write(dir.path() + "/latin.txt", "caf\xE9");
  // Results are UTF-8 whatever the file holds. The byte E9 is an accented e in Latin-1 and becomes
  // C3 A9, while ASCII has no such character and yields a question mark. The three-byte mark at
  // the start of the UTF-8 file is not part of the text.
  struct Row {
    std::string path;
    E encoding;
    std::string text;
  } rows[] = {
      {dir.path() + "/bom.txt", E::UTF8, "hello"},
      {dir.path() + "/latin.txt", E::Latin1, "caf\xC3\xA9"},
      {dir.path() + "/latin.txt", E::ASCII, "caf?"},
      {"file://" + dir.path() + "/latin.txt", E::Latin1, "caf\xC3\xA9"},
      {"file://" + dir.path() + "/bom.txt", E::UTF8, "hello"},
  };
  for (const Row& r : rows) EXPECT_EQ(BZEngineHelper::ReadFileAllText(r.path, r.encoding), r.text) << r.path;
  EXPECT_EQ(BZEngineHelper::ReadFileAllText(dir.path() + "/bom.txt"), "hello");
  EXPECT_TRUE(errors_.empty());

  // A missing file gives empty text and one logged error, both by path and by address. The caller
  // cannot tell it from an empty file by the result alone.
  EXPECT_EQ(BZEngineHelper::ReadFileAllText(dir.path() + "/none.txt"), "");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], "File not exist at: " + dir.path() + "/none.txt");
  EXPECT_EQ(BZEngineHelper::ReadFileAllText("file://" + dir.path() + "/none.txt"), "");
  EXPECT_EQ(errors_.size(), 2u);
}

TEST_F(NativeHelpers, DateStampsInLocalTime) {
  clock().SetUtcUnixMillis(1772694249000LL);  // 2026-03-05 07:04:09 UTC
  EXPECT_EQ(BZEngineHelper::GetSystemYMDHMS(), "20260305070409");
  EXPECT_EQ(BZEngineHelper::GetSystemYMD(), "20260305");
  // Eight hours back from 07:04:09 is 23:04:09 on the day before, so the date-only stamp has to
  // change as well.
  clock().SetUtcOffsetMinutes(-8 * 60);
  EXPECT_EQ(BZEngineHelper::GetSystemYMDHMS(), "20260304230409");
  EXPECT_EQ(BZEngineHelper::GetSystemYMD(), "20260304");
}

TEST_F(NativeHelpers, RandomIntCoversItsRange) {
  std::set<int> seen;
  // The upper bound is exclusive. With 400 draws the chance of missing a given value is 0.8 to the
  // power 400, about 1e-39, so the check does not depend on luck.
  for (int i = 0; i < 400; ++i) seen.insert(BZEngineHelper::RandomInt(5));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(BZEngineHelper::RandomInt(1), 0);
}

TEST_F(NativeHelpers, ClicksAreThrottledFromTheLastAcceptedOne) {
  // A refused click does not restart the wait. The one at 0.6 passes because 0.6 s have gone by
  // since 0.0. Counted from the refused click at 0.45 it would fail. The click at 1.0 is only 0.4
  // after the accepted 0.6 and is refused.
  struct Row {
    double at;
    bool a, other;
  } rows[] = {{0.0, true, true}, {0.3, false, false}, {0.45, false, false},
              {0.6, true, true}, {1.0, false, false}, {1.2, true, true}};
  double now = 0.0;
  for (const Row& r : rows) {
    // The rows hold absolute times, but the clock moves by differences.
    clock().AdvanceRealtime(r.at - now);
    now = r.at;
    EXPECT_EQ(BZEngineHelper::CanClick("a", 0.5f), r.a) << r.at;
    // Both calls happen at the same moment and both can pass, so accepting one key does not block
    // the other.
    EXPECT_EQ(BZEngineHelper::CanClick(0.5f), r.other) << r.at;  // its own key
  }
}

TEST_F(NativeHelpers, VectorTexts) {
  // Text without a comma, or with the opening bracket missing, gives (0, 0). A part that is not a
  // number becomes 0 by itself, so "(a,3)" still keeps its 3.
  struct Row2 {
    std::string text;
    bool position;
    Vector2 want;
  } rows[] = {
      {"(320,50)", true, {320, 50}}, {"(1.5,-2)", true, {1.5f, -2}}, {"(320", true, {0, 0}},
      {",5)", true, {0, 0}},         {"(a,3)", true, {0, 3}},         {"(1.5, -2)", false, {1.5f, -2}},
      {"(7, 8)", false, {7, 8}},     {"(1 2)", false, {0, 0}},
  };
  for (const Row2& r : rows) {
    const Vector2 v = r.position ? BZEngineHelper::ParsePositionString(r.text) : BZEngineHelper::ParseVector2String(r.text);
    EXPECT_FLOAT_EQ(v.x, r.want.x) << r.text;
    EXPECT_FLOAT_EQ(v.y, r.want.y) << r.text;
  }
  const Vector3 v3 = BZEngineHelper::ParseVector3String("(1, 2.5, -3)");
  EXPECT_FLOAT_EQ(v3.x, 1);
  EXPECT_FLOAT_EQ(v3.y, 2.5f);
  EXPECT_FLOAT_EQ(v3.z, -3);
  // Too few parts reject the whole text: the readable 1 and 2 are not kept.
  const Vector3 bad = BZEngineHelper::ParseVector3String("(1, 2)");
  EXPECT_EQ(bad, Vector3(0, 0, 0));
}

TEST_F(NativeHelpers, DensityIndependentPixels) {
  // The factor is dpi / 160: at 480 it is 3, so 4 dp are 12 pixels. A density of 0 means unknown
  // and converts one to one.
  struct Row {
    float dpi, dp, px;
  } rows[] = {{320, 10, 20}, {160, 10, 10}, {480, 4, 12}, {0, 10, 10}};
  for (const Row& r : rows) {
    engine::Screen::SetDpi(r.dpi);
    EXPECT_FLOAT_EQ(BZEngineHelper::Dp2Pixel(r.dp), r.px) << r.dpi;
    EXPECT_FLOAT_EQ(BZEngineHelper::Pixel2Dp(r.px), r.dp) << r.dpi;
    // The vector forms scale each component like the single value. One check reads x and the other
    // z.
    EXPECT_FLOAT_EQ(BZEngineHelper::Dp2Pixel(Vector2(r.dp, 1)).x, r.px) << r.dpi;
    EXPECT_FLOAT_EQ(BZEngineHelper::Pixel2Dp(Vector3(0, 0, r.px)).z, r.dp) << r.dpi;
  }
}

TEST_F(NativeHelpers, RayTestsAgainstOneObject) {
  // On a 100x100 screen the point (50, 50) is the exact middle, so its ray runs from the camera at
  // z = -10 straight through both boxes.
  engine::Screen::SetSize(100, 100);
  auto* camObject = SceneObject::Create("Cam");
  camObject->transform().SetPosition(Vector3(0, 0, -10));
  auto* cam = camObject->AddComponent<engine::Camera>();
  auto box = [](const char* name, float z, const char* layer) {
    auto* o = SceneObject::Create(name);
    o->transform().SetPosition(Vector3(0, 0, z));
    // The boxes are on different layers, so a mask can reach the far one through the near one.
    o->SetLayer(engine::LayerMask::NameToLayer(layer));
    o->AddComponent<engine::BoxCollider>();
    return o;
  };
  SceneObject* nearBox = box("Near", 0, "Default");
  SceneObject* farBox = box("Far", 5, "Wall");
  const Vector3 centre(50, 50, 0), corner(2, 2, 0);

  engine::RaycastHit hit;
  ASSERT_TRUE(BZEngineHelper::ScreenPointRaycastClosestPoint(centre, hit, ~0, 1000, cam));
  EXPECT_EQ(&hit.collider->gameObject(), nearBox);
  EXPECT_LT(hit.distance, 10.0f);
  ASSERT_TRUE(BZEngineHelper::ScreenPointRaycastClosestPoint(centre, hit, engine::LayerMask::GetMask("Wall"), 1000, cam));
  EXPECT_EQ(&hit.collider->gameObject(), farBox);
  // The near box's centre is 10 away and its front face a little closer, so a reach of 9 ends
  // before it.
  EXPECT_FALSE(BZEngineHelper::ScreenPointRaycastClosestPoint(centre, hit, ~0, 9.0f, cam));
  EXPECT_FALSE(BZEngineHelper::ScreenPointRaycastClosestPoint(centre, hit, ~0, 1000, nullptr));  // no main camera

  // With all set to false the target must be the first thing the ray meets, so the far box fails
  // behind the near one. With true it may be anywhere along the ray.
  struct Row {
    Vector3 point;
    SceneObject* target;
    bool all;
    bool want;
  } rows[] = {{centre, nearBox, false, true}, {centre, farBox, false, false}, {centre, farBox, true, true},
              {corner, nearBox, false, false}, {corner, farBox, true, false}};
  for (const Row& r : rows) {
    hit = engine::RaycastHit{};
    // A value no real hit has, so the 0 expected for the corner rows proves that a miss overwrites
    // the caller's old hit.
    hit.distance = -1;
    EXPECT_EQ(BZEngineHelper::IsScreenPointHitSceneObject(r.point, r.target, cam, hit, r.all), r.want) << r.target->name();
    if (r.want) {
      EXPECT_EQ(&hit.collider->gameObject(), r.target);
    }
    if (r.point == corner) {
      EXPECT_EQ(hit.distance, 0.0f);  // cleared
    }
  }
  EXPECT_TRUE(BZEngineHelper::IsScreenPointHitSceneObject(centre, nearBox, cam));
  EXPECT_TRUE(BZEngineHelper::IsScreenPointHitSceneObject(centre, farBox, cam, true));
  EXPECT_FALSE(BZEngineHelper::IsScreenPointHitSceneObject(centre, nearBox, true));  // still no main camera
  // The forms without a camera argument look for the main camera by this tag. Until now they had
  // to return false.
  camObject->SetTag("MainCamera");
  EXPECT_TRUE(BZEngineHelper::IsScreenPointHitSceneObject(centre, farBox, true));
  EXPECT_TRUE(BZEngineHelper::IsScreenPointHitSceneObject(centre, nearBox, hit, false));

  // The world point is projected to the screen first, so what counts is the ray through it and not
  // the box it lies in. This one is the far box's centre, yet the near box covers it, and the near
  // box passes the same test below.
  EXPECT_FALSE(BZEngineHelper::IsWorldPointHitSceneObject(Vector3(0, 0, 5), farBox, cam));
  EXPECT_TRUE(BZEngineHelper::IsWorldPointHitSceneObject(Vector3(0, 0, 5), farBox, cam, true));
  EXPECT_TRUE(BZEngineHelper::IsWorldPointHitSceneObject(Vector3(0, 0, 5), nearBox, false));
  EXPECT_FALSE(BZEngineHelper::IsWorldPointHitSceneObject(Vector3(30, 0, 5), farBox, hit, true));
}

// Needs no engine, hence the plain TEST. A buffer from CreateAnsi belongs to the caller until it
// goes to ReleaseAnsi. Null is accepted by both other calls: it reads as empty text and releasing
// it does nothing.
TEST(NativeText, BuffersRoundTrip) {
  char* buffer = BZEngineHelper::CreateAnsi("h\xC3\xA9llo");
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(BZEngineHelper::AnsiToStr(buffer), "h\xC3\xA9llo");
  BZEngineHelper::ReleaseAnsi(buffer);
  EXPECT_EQ(BZEngineHelper::AnsiToStr(nullptr), "");
  BZEngineHelper::ReleaseAnsi(nullptr);
}

TEST_F(NativeHelpers, NestedDictionaryReads) {
  using D = BZEngineHelper::Dict;
  // The string is wrapped explicitly, because std::any would store a bare literal as a const char*
  // and a read for std::string would not match it.
  const std::any tree = D{{"a", D{{"b", D{{"f", 1.5f}, {"i", 3}, {"d", 2.0}, {"s", std::string("txt")}}}}}};
  // An empty key list takes no step down and returns the root itself.
  const std::any itself = BZEngineHelper::ReadDictObjectByKeys(tree, {});
  EXPECT_NE(std::any_cast<D>(&itself), nullptr);
  EXPECT_FALSE(BZEngineHelper::ReadDictObjectByKeys(tree, {"a", "x"}).has_value());
  EXPECT_FALSE(BZEngineHelper::ReadDictObjectByKeys(tree, {"a", "b", "s", "x"}).has_value());  // not a dictionary
  EXPECT_EQ(BZEngineHelper::ReadDictStringByKeys(tree, {"a", "b", "s"}), std::optional<std::string>("txt"));
  // The string read turns other values into text, so the int 3 becomes "3". A missing key gives no
  // value rather than an empty string.
  EXPECT_EQ(BZEngineHelper::ReadDictStringByKeys(tree, {"a", "b", "i"}), std::optional<std::string>("3"));
  EXPECT_EQ(BZEngineHelper::ReadDictStringByKeys(tree, {"a", "b", "none"}), std::nullopt);
  // The number reads do not convert: an int read as float gives 0, a float read as int gives 0,
  // and a double matches neither. A missing key also gives 0, so callers cannot tell it from a
  // stored zero.
  struct Row {
    const char* key;
    float asFloat;
    int asInt;
  } rows[] = {{"f", 1.5f, 0}, {"i", 0, 3}, {"d", 0, 0}, {"s", 0, 0}, {"none", 0, 0}};
  for (const Row& r : rows) {
    EXPECT_EQ(BZEngineHelper::ReadDictFloatByKeys(tree, {"a", "b", r.key}), r.asFloat) << r.key;
    EXPECT_EQ(BZEngineHelper::ReadDictIntByKeys(tree, {"a", "b", r.key}), r.asInt) << r.key;
  }
}

TEST_F(NativeHelpers, RecursiveFileListing) {
  nztest::TempDir dir;
  const std::string root = dir.path() + "/root";
  for (const char* f : {"/a.txt", "/a.txt.meta", "/sub.meta", "/orphan.meta", "/sub/b.txt", "/skip/c.txt", "/sub/deeper/d.txt"})
    Write(root + f, "x");
  fs::create_directory_symlink(root, root + "/sub/loop");  // a link back up is not entered

  const std::vector<std::string>& plain = BZEngineHelper::QueryAllFilePaths(root, false, {"skip"});
  // Checked before the next call, because plain refers to the list which that call refills.
  EXPECT_EQ(plain, (std::vector<std::string>{root + "/a.txt", root + "/sub/b.txt", root + "/sub/deeper/d.txt"}));
  const std::vector<std::string>& withMeta = BZEngineHelper::QueryAllFilePaths(root, true, {"skip", "deeper"});
  EXPECT_EQ(&plain, &withMeta);  // one shared list, overwritten
  // "/sub.meta" is left out even with meta files wanted, because it belongs to a folder.
  // "/orphan.meta", which has no partner at all, is listed.
  EXPECT_EQ(withMeta, (std::vector<std::string>{root + "/a.txt", root + "/a.txt.meta", root + "/orphan.meta", root + "/sub/b.txt"}));
  EXPECT_TRUE(BZEngineHelper::QueryAllFilePaths(root + "/missing", false, {}).empty());
  // The exclusion applies to the starting folder too, so naming it yields nothing.
  EXPECT_TRUE(BZEngineHelper::QueryAllFilePaths(root, false, {"root"}).empty());

  EXPECT_TRUE(BZEngineHelper::IsDirTestPassed("a/b", {}));
  // An entry excludes a path that ends with it: "a/b" ends with "/b" and fails, while "a/bc"
  // contains "b" but does not end with it and passes.
  EXPECT_FALSE(BZEngineHelper::IsDirTestPassed("a/b", {"x", "/b"}));
  EXPECT_TRUE(BZEngineHelper::IsDirTestPassed("a/bc", {"b"}));
}
