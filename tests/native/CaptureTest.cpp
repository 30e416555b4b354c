// Screen captures on a tiny screen: the capture size, the watermark read after its wait with its
// picture in the image, PNG files, crops, and a capture loaded from a file and saved unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "native/BZCaptureHelper.h"
#include "support/EngineFixture.h"

using engine::Color;
using engine::SceneObject;
using engine::Texture2D;

namespace {

const Color kSky(0.0f, 0.0f, 1.0f, 1.0f);
const Color kMark(0.0f, 1.0f, 0.0f, 1.0f);

std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class Capture : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 60.0, true);
    engine::Screen::SetSize(16, 8);
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera_ = cam->AddComponent<engine::Camera>();
    camera_->clearFlags = engine::CameraClearFlags::SolidColor;
    camera_->backgroundColor = kSky;
    camera_->depth = -1;
    Step();
  }
  // An overlay canvas holding a picture over the middle half of the screen, hidden.
  SceneObject* Watermark() {
    SceneObject* root = SceneObject::Create("Watermark", nullptr, engine::RectTransform::StaticType());
    root->AddComponent<engine::Canvas>()->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    SceneObject* pic = SceneObject::Create("Logo", &root->transform(), engine::RectTransform::StaticType());
    auto* rt = pic->GetComponent<engine::RectTransform>();
    rt->SetAnchors(engine::Vector2(0.5f, 0.5f), engine::Vector2(0.5f, 0.5f));
    rt->SetSizeDelta(engine::Vector2(8, 4));
    mark_ = Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, "Mark");
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) mark_->SetPixel(x, y, kMark);
    mark_->Apply();
    pic->AddComponent<engine::RawImage>()->SetTexture(mark_);
    root->SetActive(false);
    return root;
  }
  std::string File(const std::string& name) { return dataDir() + "/" + name; }

  engine::Camera* camera_ = nullptr;
  Texture2D* mark_ = nullptr;
};

}  // namespace

TEST_F(Capture, SizeFollowsTheScreenOrTheGivenSize) {
  Texture2D* full = BZCaptureHelper::CaptureScreen(false, -1);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->width(), 16);
  EXPECT_EQ(full->height(), 8);
  EXPECT_EQ(full->format(), engine::TextureFormat::RGB24);
  EXPECT_EQ(full->GetPixel32(3, 5), engine::Color32(kSky));
  // The camera keeps its own target and mask.
  EXPECT_FALSE(camera_->targetTexture);
  BZCaptureHelper::CaptureScreen(false, 1 << 5);
  EXPECT_EQ(camera_->cullingMask, -1);

  BZCaptureHelper::SetCaptureScreenParm(false, 8.9f, 4.2f);
  Texture2D* small = BZCaptureHelper::CaptureScreen(true, -1);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->width(), 8);
  EXPECT_EQ(small->height(), 4);
  EXPECT_EQ(small->GetPixel32(7, 3), engine::Color32(kSky));
  // Back to the whole screen: the image and its target grow again.
  BZCaptureHelper::SetCaptureScreenParm(true, 0, 0);
  Texture2D* again = BZCaptureHelper::CaptureScreen(false, -1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->width(), 16);
  EXPECT_EQ(again->GetPixel32(15, 7), engine::Color32(kSky));

  // A crop of the target.
  Texture2D* crop = BZCaptureHelper::ClipCaptureScreenTexture(2, 1, 5, 3, false);
  ASSERT_NE(crop, nullptr);
  EXPECT_EQ(crop->width(), 5);
  EXPECT_EQ(crop->height(), 3);
  EXPECT_EQ(BZCaptureHelper::GetLastScreenshotTexture2D(), crop);
}

TEST_F(Capture, WithoutAnEarlierCaptureThereIsNothingToCropOrMark) {
  EXPECT_EQ(BZCaptureHelper::ClipCaptureScreenTexture(0, 0, 4, 4, false), nullptr);
  bool called = false;
  SceneObject* mark = Watermark();
  BZCaptureHelper::AppendWatermarkTemplate(mark, [&](Texture2D*) { called = true; }, 0.0f, 10);
  EXPECT_FALSE(BZCaptureHelper::IsWatermarkPending());
  for (int i = 0; i < 5; ++i) {
    Step();
    BZCaptureHelper::AfterFrameAppendWatermark();
  }
  EXPECT_FALSE(called);
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_EQ(BZCaptureHelper::SaveLastScreenshot(false), "");
}

TEST_F(Capture, WatermarkIsReadAfterItsWaitWithItsPicture) {
  ASSERT_NE(BZCaptureHelper::CaptureScreen(false, -1), nullptr);
  SceneObject* mark = Watermark();
  EXPECT_EQ(BZCaptureHelper::GetWatermarkTemplateTexture(mark), &mark->transform().GetChild(0)->gameObject());
  Texture2D* composite = nullptr;
  int calls = 0;
  BZCaptureHelper::AppendWatermarkTemplate(mark, [&](Texture2D* t) { composite = t, ++calls; }, 0.05f, 10);
  EXPECT_TRUE(mark->activeSelf());
  EXPECT_EQ(camera_->depth, 10.0f);
  int frames = 0;
  while (!composite && frames < 10) {
    Step();
    BZCaptureHelper::AfterFrameAppendWatermark();
    ++frames;
  }
  ASSERT_NE(composite, nullptr);
  // 0.05 s at 1/60 s a frame: read on the first call after the wait has run below 0.
  EXPECT_GE(frames, 4);
  EXPECT_LE(frames, 5);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_EQ(camera_->depth, -1.0f);
  EXPECT_EQ(composite->width(), 16);
  // The picture covers x 4..12, y 2..6; the sky shows around it.
  EXPECT_EQ(composite->GetPixel32(8, 4), engine::Color32(kMark));
  EXPECT_EQ(composite->GetPixel32(4, 2), engine::Color32(kMark));
  EXPECT_EQ(composite->GetPixel32(11, 5), engine::Color32(kMark));
  EXPECT_EQ(composite->GetPixel32(3, 4), engine::Color32(kSky));
  EXPECT_EQ(composite->GetPixel32(12, 4), engine::Color32(kSky));
  EXPECT_EQ(composite->GetPixel32(8, 6), engine::Color32(kSky));

  // Saved as a PNG of the same size, the mark in it (PNG rows run from the top).
  const std::string path = BZCaptureHelper::SaveLastScreenshot(false);
  ASSERT_EQ(path, BZCaptureHelper::GetTemporaryFolderPath() + "screenshot.png");
  const std::vector<std::uint8_t> png = ReadAll(path);
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::ImageCodec::Decode(png.data(), png.size(), rgba, w, h));
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 8);
  const std::size_t at = (static_cast<std::size_t>(4) * 16 + 8) * 4;
  EXPECT_EQ(rgba[at + 1], 255);
  EXPECT_EQ(rgba[at + 2], 0);
  // No further calls once it is over.
  Step();
  BZCaptureHelper::AfterFrameAppendWatermark();
  EXPECT_EQ(calls, 1);
}

TEST_F(Capture, ACaptureLoadedFromAFileIsSavedByteForByte) {
  ASSERT_NE(BZCaptureHelper::CaptureScreen(false, -1), nullptr);
  const std::string source = BZCaptureHelper::SaveTextureToDisk(BZCaptureHelper::GetLastScreenshotTexture2D(),
                                                                File("source.png"));
  ASSERT_EQ(source, File("source.png"));
  // Add bytes after the image's end: a re-encode would lose them.
  { std::ofstream(source, std::ios::binary | std::ios::app) << "tail"; }
  Texture2D* loaded = BZCaptureHelper::CaptureScreenFromFile(source);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->width(), 16);
  EXPECT_EQ(loaded->height(), 8);
  EXPECT_TRUE(BZCaptureHelper::SaveLastScreenshot(File("copy.png"), false));
  EXPECT_EQ(ReadAll(File("copy.png")), ReadAll(source));
  // A missing file gives no image.
  EXPECT_EQ(BZCaptureHelper::CaptureScreenFromFile(File("missing.png")), nullptr);
  EXPECT_FALSE(BZCaptureHelper::SaveLastScreenshot(File("none.png"), false));
}
