// The general extension helpers: texture scaling, atlas cut-outs, PNG copies, fitting, trimming and
// power tests; hierarchy paths both ways; the press-and-release button effect; deleting and moving
// folders; number lists, date stamps, rectangle intersections and on-screen corners.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/EventTriggerListener.h"
#include "base/Extensions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

using ContainerCoreMain::Extensions;
using engine::Color32;
using engine::Rect;
using engine::SceneObject;
using engine::Texture2D;
namespace fs = std::filesystem;

namespace {

class Ext : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    token_ = engine::Log::OnMessage().Add([this](const std::string& m, const std::string&, engine::LogType t) {
      if (t == engine::LogType::Error) errors_.push_back(m);
      if (t == engine::LogType::Log) infos_.push_back(m);
    });
  }
  void TearDown() override {
    engine::Log::OnMessage().Remove(token_);
    engine::Screen::SetSize(720, 1280);
    EngineFixture::TearDown();
  }
  // A texture whose pixel (x, y) is (10x, 10y, 0, 255).
  static Texture2D* Grid(int w, int h, const char* name = "grid") {
    Texture2D* t = Texture2D::Create(w, h, engine::TextureFormat::RGBA32, name);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) t->SetPixel32(x, y, Color32(static_cast<std::uint8_t>(10 * x), static_cast<std::uint8_t>(10 * y), 0, 255));
    return t;
  }
  static void Touch(const std::string& path, const std::string& text = "x") {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> errors_, infos_;
  engine::EventToken token_ = 0;
};

}  // namespace

TEST_F(Ext, ScaleAndResize) {
  Texture2D* red = Texture2D::Create(4, 6, engine::TextureFormat::RGBA32, "red");
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 4; ++x) red->SetPixel32(x, y, Color32(255, 0, 0, 255));
  EXPECT_EQ(Extensions::Scale(red, 1.0f, nullptr), red);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(Extensions::Scale(red, 1.5f, nullptr), red);
  EXPECT_EQ(errors_, std::vector<std::string>{"Error scale"});

  engine::RenderTexture* before = engine::RenderTexture::Create(2, 2);
  engine::RenderTexture::SetActive(before);
  Texture2D* half = Extensions::Scale(red, 0.5f, nullptr);
  ASSERT_NE(half, nullptr);
  EXPECT_NE(half, red);
  EXPECT_EQ(half->width(), 2);
  EXPECT_EQ(half->height(), 3);
  EXPECT_EQ(half->name(), "red");
  EXPECT_EQ(half->GetPixel32(1, 2), Color32(255, 0, 0, 255));
  EXPECT_EQ(engine::RenderTexture::active(), before);  // the earlier target is back

  engine::Material* tint = engine::Material::Create("Default");
  tint->SetColor(engine::Color(0, 1, 0, 1));
  Texture2D* white = Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, "white");
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) white->SetPixel32(x, y, Color32(255, 255, 255, 255));
  Texture2D* through = Extensions::Resize(white, 3, 3, tint);
  ASSERT_NE(through, nullptr);
  EXPECT_EQ(through->GetPixel32(1, 1), Color32(0, 255, 0, 255));
  EXPECT_EQ(engine::RenderTexture::active(), before);
  engine::RenderTexture::SetActive(nullptr);

  EXPECT_EQ(Extensions::Resize(nullptr, 2, 2, nullptr), nullptr);
  EXPECT_EQ(Extensions::Resize(red, 0, 2, nullptr), nullptr);
}

TEST_F(Ext, AtlasCutOutsClampToTheLayout) {
  Texture2D* atlas = Grid(4, 4);
  Texture2D* part = Extensions::CreateTextureFromAtlas(atlas, Rect(1, 1, 2, 2), 4, 4);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->width(), 2);
  EXPECT_EQ(part->GetPixel32(0, 0), atlas->GetPixel32(1, 1));
  EXPECT_EQ(part->GetPixel32(1, 1), atlas->GetPixel32(2, 2));
  Texture2D* edge = Extensions::CreateTextureFromAtlas(atlas, Rect(3, 3, 2, 2), 4, 4);  // runs past the atlas
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->GetPixel32(1, 0), atlas->GetPixel32(3, 3));
  EXPECT_EQ(edge->GetPixel32(0, 1), atlas->GetPixel32(3, 3));
  EXPECT_EQ(Extensions::CreateTextureFromAtlas(atlas, Rect(1, 1, 0, 2), 4, 4), nullptr);
  EXPECT_EQ(Extensions::CreateTextureFromAtlas(atlas, Rect(0, 0, 2, 2), 8, 8), nullptr);  // larger than the pixels
}

TEST_F(Ext, PngCopiesFittingAndTextureLists) {
  Texture2D* grid = Grid(3, 2);
  const std::vector<std::uint8_t> png = Extensions::SafeEncodePNG(grid);
  Texture2D back(1, 1);
  ASSERT_TRUE(back.LoadImage(png));
  EXPECT_EQ(back.width(), 3);
  EXPECT_EQ(back.GetPixels32(), grid->GetPixels32());

  Texture2D wide(200, 100);
  struct Row {
    float width, height, scale;
    bool rotate;
    Rect want;
  } rows[] = {
      {100, 100, 1, false, {0, 25, 100, 50}},    // limited by the width
      {400, 100, 1, false, {100, 0, 200, 100}},  // limited by the height
      {0, 100, 1, false, {-100, 0, 200, 100}},   // no width: by the height
      {100, 100, 0.5f, false, {25, 37.5f, 50, 25}},
      {100, 100, 1, true, {25, 0, 50, 100}},     // turned: tall
  };
  for (const Row& r : rows) {
    const Rect got = Extensions::BestFit(&wide, r.width, r.height, r.scale, r.rotate);
    EXPECT_FLOAT_EQ(got.x, r.want.x) << r.width << "x" << r.height;
    EXPECT_FLOAT_EQ(got.y, r.want.y) << r.width << "x" << r.height;
    EXPECT_FLOAT_EQ(got.width, r.want.width) << r.width << "x" << r.height;
    EXPECT_FLOAT_EQ(got.height, r.want.height) << r.width << "x" << r.height;
  }

  engine::Material* m = engine::Material::Create("Default");
  EXPECT_EQ(Extensions::ToTextureArray({grid, m, nullptr}), (std::vector<Texture2D*>{grid, nullptr, nullptr}));
}

TEST_F(Ext, TrimmingTransparentMargins) {
  Texture2D* t = Texture2D::Create(6, 5, engine::TextureFormat::RGBA32, "icon");
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) t->SetPixel32(x, y, Color32(0, 0, 0, 0));
  EXPECT_EQ(Extensions::GetTrimMaxValue(t), std::make_tuple(4, INT_MAX, INT_MAX, 5));  // nothing opaque
  for (int y = 2; y <= 3; ++y)
    for (int x = 1; x <= 3; ++x) t->SetPixel32(x, y, Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9, 255));
  EXPECT_EQ(Extensions::GetTrimMaxValue(t), std::make_tuple(1, 2, 1, 2));

  Texture2D* trimmed = Extensions::TrimCustom(t, -1, -1, -1, -1);
  ASSERT_NE(trimmed, nullptr);
  EXPECT_EQ(trimmed->width(), 3);
  EXPECT_EQ(trimmed->height(), 2);
  EXPECT_EQ(trimmed->name(), "icon");
  EXPECT_EQ(trimmed->GetPixel32(0, 0), Color32(1, 2, 9, 255));
  EXPECT_EQ(trimmed->GetPixel32(2, 1), Color32(3, 3, 9, 255));
  Texture2D* partly = Extensions::TrimCustom(t, 0, -1, 0, 0);  // only the bottom detected
  ASSERT_NE(partly, nullptr);
  EXPECT_EQ(partly->width(), 6);
  EXPECT_EQ(partly->height(), 3);
  EXPECT_EQ(partly->GetPixel32(1, 0), Color32(1, 2, 9, 255));
  EXPECT_EQ(Extensions::TrimCustom(t, 3, 3, 0, 0), nullptr);  // nothing left

  struct Row {
    int value;
    bool two, four;
  } rows[] = {{0, false, false}, {1, false, false}, {2, true, false}, {4, true, true},  {8, true, true},
              {12, false, true}, {6, false, false}, {-4, false, false}, {1024, true, true}};
  for (const Row& r : rows) {
    EXPECT_EQ(Extensions::IsPowerOfTwo(r.value), r.two) << r.value;
    EXPECT_EQ(Extensions::IsPowerOfFour(r.value), r.four) << r.value;
  }
  EXPECT_EQ(Extensions::mPowerOfTwo()[12], 4096);
}

TEST_F(Ext, HierarchyPathsAndComponents) {
  auto* root = SceneObject::Create("Root");
  auto* mid = SceneObject::Create("Mid", &root->transform());
  auto* leaf = SceneObject::Create("Leaf", &mid->transform());
  SceneObject::Create("Leaf", &root->transform());
  EXPECT_EQ(Extensions::GetHierarchyPath(leaf), "Root/Mid/Leaf");
  EXPECT_EQ(Extensions::GetHierarchyPath(&leaf->transform()), "/Root/Mid/Leaf");
  EXPECT_EQ(Extensions::FindByHierarchyPath(Extensions::GetHierarchyPath(leaf)), &leaf->transform());
  EXPECT_EQ(Extensions::FindByHierarchyPath(Extensions::GetHierarchyPath(&leaf->transform())), nullptr);
  EXPECT_EQ(Extensions::FindByHierarchyPath("Root"), &root->transform());
  EXPECT_EQ(Extensions::FindByHierarchyPath("Root/Leaf/Mid"), nullptr);
  EXPECT_EQ(Extensions::FindByHierarchyPath(""), nullptr);

  auto* owner = SceneObject::Create("Owner");
  auto* self = owner->AddComponent<EventTriggerListener>();
  auto* added = Extensions::GetOrAddComponent<engine::Camera>(self);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Extensions::GetOrAddComponent<engine::Camera>(self), added);
  EXPECT_EQ(owner->GetComponents<engine::Camera>().size(), 1u);
}

TEST_F(Ext, ThePressAndReleaseEffectClicksOnceItSettles) {
  auto* button = SceneObject::Create("Button");
  int clicks = 0;
  std::string clicked;
  auto onClick = [&](SceneObject& o, engine::PointerEventData&) {
    ++clicks;
    clicked = o.name();
  };
  Extensions::OnUpClick(button, onClick, true);
  EventTriggerListener* listener = button->GetComponent<EventTriggerListener>();
  ASSERT_NE(listener, nullptr);
  engine::PointerEventData data;
  listener->OnPointerDown(data);
  Step(12);  // 0.2 s: the press has shrunk it
  EXPECT_NEAR(button->transform().localScale().x, 0.8f, 1e-4f);
  listener->OnPointerUp(data);
  Step(6);  // still in its delay
  EXPECT_EQ(clicks, 0);
  Step(12);
  EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(clicked, "Button");

  // Two quick releases: only the end of the later one clicks.
  listener->OnPointerUp(data);
  Step(3);
  listener->OnPointerUp(data);
  Step(30);
  EXPECT_EQ(clicks, 2);

  // Without the press effect the object keeps its size until the release, which still clicks.
  auto* plain = SceneObject::Create("Plain");
  Extensions::OnUpClick(plain, onClick, false);
  EventTriggerListener* other = plain->GetComponent<EventTriggerListener>();
  other->OnPointerDown(data);
  Step(12);
  EXPECT_EQ(plain->transform().localScale().x, 1.0f);
  other->OnPointerUp(data);
  Step(30);
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(clicked, "Plain");
}

TEST_F(Ext, DeletingAFolderRemovesLinksWithoutFollowingThem) {
  nztest::TempDir dir;
  const std::string target = dir.path() + "/target";
  Touch(target + "/a.txt");
  Touch(target + "/sub/deep/b.txt");
  Touch(dir.path() + "/outside/keep.txt");
  fs::permissions(target + "/a.txt", fs::perms::owner_read, fs::perm_options::replace);
  fs::create_directory_symlink(dir.path() + "/outside", target + "/sub/link");
  Extensions::DeleteDirectory(target);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fs::exists(dir.path() + "/outside/keep.txt"));
  Extensions::DeleteDirectory(target);  // gone: logged
  EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(Ext, MovingAFolder) {
  nztest::TempDir dir;
  const std::string src = dir.path() + "/src", dst = dir.path() + "/dst";
  Touch(src + "/a.txt", "new a");
  Touch(src + "/sub/b.txt", "b");
  Touch(src + "/sub/src/c.txt", "c");
  Touch(dst + "/a.txt", "old a");
  Touch(dst + "/other.txt", "other");
  Extensions::MoveDirectory(src + "/", dst + "\\ ");
  EXPECT_FALSE(fs::exists(src));
  EXPECT_EQ(Read(dst + "/a.txt"), "new a");  // replaced
  EXPECT_EQ(Read(dst + "/sub/b.txt"), "b");
  EXPECT_EQ(Read(dst + "/sub/src/c.txt"), "c");
  EXPECT_EQ(Read(dst + "/other.txt"), "other");

  Extensions::MoveDirectory(dst, dst + "/inner");  // would delete what it moved
  EXPECT_EQ(Read(dst + "/a.txt"), "new a");
  EXPECT_FALSE(fs::exists(dst + "/inner"));
  EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(Ext, NumberListsDatesAndRectangles) {
  EXPECT_EQ(Extensions::ToFloatArray("1.5,-2, 3e1", ','), (std::vector<float>{1.5f, -2, 30}));
  EXPECT_EQ(Extensions::ToFloatArray("4;+5", ";x"), (std::vector<float>{4, 5}));
  EXPECT_TRUE(Extensions::ToFloatArray("1,a,3", ',').empty());
  EXPECT_TRUE(Extensions::ToFloatArray("1,,3", ',').empty());
  EXPECT_EQ(errors_.size(), 2u);
  EXPECT_EQ(Extensions::ToIntArray("1|22|-3", "|"), (std::vector<int>{1, 22, -3}));
  EXPECT_EQ(infos_, (std::vector<std::string>{"===>1    with |", "===>22    with |", "===>-3    with |"}));
  EXPECT_TRUE(Extensions::ToIntArray("1|2.5", '|').empty());

  struct DateRow {
    DateTime when;
    const char* text;
  } dates[] = {{{2026, 3, 5, 7, 4, 9}, "20260305070409"}, {{1000, 1, 1, 0, 0, 0}, "10000101000000"},
               {{2024, 12, 31, 23, 59, 58}, "20241231235958"}};
  for (const DateRow& d : dates) EXPECT_EQ(Extensions::GetBriselDateString(d.when), d.text);

  const Rect overlap = Extensions::IntersectionWith(Rect(0, 0, 10, 10), Rect(5, -5, 10, 10));
  EXPECT_EQ(overlap.x, 5);
  EXPECT_EQ(overlap.y, 0);
  EXPECT_EQ(overlap.width, 5);
  EXPECT_EQ(overlap.height, 5);
  const Rect apart = Extensions::IntersectionWith(Rect(0, 0, 2, 2), Rect(5, 5, 1, 1));
  EXPECT_EQ(apart.width, -3);
  EXPECT_EQ(apart.height, -3);
}

TEST_F(Ext, CornersOnTheScreen) {
  engine::Screen::SetSize(100, 100);
  auto* camObject = SceneObject::Create("Cam");
  camObject->transform().SetPosition(engine::Vector3(0, 0, -10));
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->orthographic = true;  // world x and y from -5 to 5 fill the screen
  auto* rt = static_cast<engine::RectTransform*>(
      &SceneObject::Create("Panel", nullptr, engine::RectTransform::StaticType())->transform());
  rt->SetSizeDelta(engine::Vector2(2, 2));
  struct Row {
    float x, y;
    int corners;
  } rows[] = {{0, 0, 4}, {4.5f, 0, 2}, {4, 0, 2} /* the right edge of the screen is out */, {-4, -4, 4},
              {4.5f, 4.5f, 1}, {20, 0, 0}};
  for (const Row& r : rows) {
    rt->SetPosition(engine::Vector3(r.x, r.y, 0));
    EXPECT_EQ(Extensions::CountCornersVisibleFrom(rt, cam), r.corners) << r.x << "," << r.y;
    EXPECT_EQ(Extensions::IsFullyVisibleFrom(rt, cam), r.corners == 4);
    EXPECT_EQ(Extensions::IsVisibleFrom(rt, cam), r.corners > 0);
  }
}
