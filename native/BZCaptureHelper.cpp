/*
 * Renders a camera into an off-screen target, reads the pixels back into one kept image, and
 * crops, saves or watermarks that image. The static methods share one CaptureState, so the target
 * and image of one call are the input of the next. CaptureScreen has to come before a crop or a
 * watermark, because both need the target as well as the image. The watermark runs as a job:
 * AppendWatermarkTemplate arms it, and AfterFrameAppendWatermark counts it down, reads the
 * composite and reports it.
 */
#include "native/BZCaptureHelper.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "base/FileHelper.h"
#include "base/PerRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "native/AppendWatermarkInfo.h"

using engine::Texture2D;

namespace {

// The target and the image are kept apart: crops and the watermark read the target again, while
// callers get the image. Loading a picture file leaves an image with no target.
struct CaptureState {
  engine::Ref<engine::RenderTexture> s_lastCSRender;
  engine::Ref<Texture2D> s_lastCSTexture;
  // Where the last image was loaded from, empty after a rendered capture. SaveLastScreenshot uses
  // it to choose between copying a file and encoding the image.
  std::string s_lastCSFromFileName;
  AppendWatermarkInfo s_watermarkInfo;
  bool isCapFullScreen = true;
  engine::Vector2 capSize;
};

CaptureState& State() {
  static PerRun<CaptureState> state;
  return *state;
}

// The fraction of a custom size is cut off, so 0.9 becomes 0 and CaptureScreen then refuses to
// capture.
void CaptureSize(int& w, int& h) {
  const CaptureState& s = State();
  if (s.isCapFullScreen) {
    w = engine::Screen::width();
    h = engine::Screen::height();
  } else {
    w = static_cast<int>(s.capSize.x);
    h = static_cast<int>(s.capSize.y);
  }
}

// Clears the reference as well, so the next capture creates a new image. A pointer handed to a
// caller earlier must not be used after this.
void DestroyTexture(engine::Ref<Texture2D>& texture) {
  if (Texture2D* t = texture.get()) engine::Destroy(t);
  texture = engine::Ref<Texture2D>();
}

// Reads the whole capture target into the last image.
void ReadTarget() {
  CaptureState& s = State();
  engine::RenderTexture* target = s.s_lastCSRender.get();
  Texture2D* image = s.s_lastCSTexture.get();
  if (!target || !image) return;
  // ReadPixels takes its pixels from the active target, so ours is made active for the read and
  // the former one is put back for whoever was using it.
  engine::RenderTexture* previous = engine::RenderTexture::active();
  engine::RenderTexture::SetActive(target);
  image->ReadPixels(engine::Rect(0, 0, static_cast<float>(target->width()), static_cast<float>(target->height())), 0, 0);
  image->Apply();
  engine::RenderTexture::SetActive(previous);
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::error_code ec;
  const std::filesystem::path p(path);
  // The error code is not looked at here; a folder that could not be made shows up as a stream
  // that fails to open.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// The interface camera of a graphic's root canvas; none for an overlay canvas (pixels = world).
engine::Camera* CanvasCamera(engine::SceneObject& o) {
  engine::Canvas* canvas = o.GetComponentInParent<engine::Canvas>();
  if (canvas) canvas = canvas->rootCanvas();
  if (!canvas || canvas->renderMode() == engine::Canvas::RenderMode::ScreenSpaceOverlay) return nullptr;
  return canvas->worldCamera();
}

}  // namespace

// Takes effect at the next CaptureScreen. Width and height count only when fullScreen is false.
void BZCaptureHelper::SetCaptureScreenParm(bool fullScreen, float width, float height) {
  State().isCapFullScreen = fullScreen;
  State().capSize = engine::Vector2(width, height);
}

Texture2D* BZCaptureHelper::CaptureScreen(bool transparent, int cullingMask) {
  engine::Camera* main = engine::Camera::main();
  if (!main) {
    engine::Log::Error("KTUtils CaptureScreen: not found the mainCamera.");
    return nullptr;
  }
  return CaptureScreen(main, transparent, cullingMask);
}

// Sizes the target and the image, renders, then reads back. The returned image stays the helper's:
// a later crop, file load, release or capture of another size destroys it, and a capture of the
// same size overwrites its pixels.
Texture2D* BZCaptureHelper::CaptureScreen(engine::Camera* camera, bool transparent, int cullingMask) {
  CaptureState& s = State();
  // Without this, saving a rendered capture would copy the picture file loaded before it.
  s.s_lastCSFromFileName.clear();
  if (!camera) {
    engine::Log::Error("KTUtils CaptureScreen: not found the mainCamera.");
    return nullptr;
  }
  int w = 0, h = 0;
  CaptureSize(w, h);
  if (w <= 0 || h <= 0) {
    engine::Log::Error("CaptureScreen: no size to capture");
    return nullptr;
  }
  // The mask is changed for this one render and restored below. The value -1 keeps the camera's
  // own mask.
  const int previousMask = camera->cullingMask;
  if (cullingMask != -1) camera->cullingMask = cullingMask;

  // A target kept at an older size would leave most of a larger capture empty.
  if (!s.s_lastCSRender) s.s_lastCSRender = engine::RenderTexture::Create(w, h, 24);
  else if (s.s_lastCSRender->width() != w || s.s_lastCSRender->height() != h) s.s_lastCSRender->Resize(w, h);
  // Measured against the capture's size: an image kept at the screen's size would hand back a
  // full-screen image for a smaller capture.
  if (s.s_lastCSTexture && (s.s_lastCSTexture->width() != w || s.s_lastCSTexture->height() != h))
    DestroyTexture(s.s_lastCSTexture);
  if (!s.s_lastCSTexture)
    s.s_lastCSTexture = Texture2D::Create(w, h, transparent ? engine::TextureFormat::ARGB32 : engine::TextureFormat::RGB24,
                                          "Screenshot");

  // The order matters: the read-back copies what the render has just left in the target.
  RenderInto(*camera);
  ReadTarget();
  camera->cullingMask = previousMask;
  return s.s_lastCSTexture.get();
}

// Lends the camera our target for one render and then returns its own, so a camera that draws to
// the screen or to another texture goes on doing so. Does nothing before a target exists.
void BZCaptureHelper::RenderInto(engine::Camera& camera) {
  engine::RenderTexture* target = State().s_lastCSRender.get();
  if (!target) return;
  engine::Ref<engine::RenderTexture> previous = camera.targetTexture;
  camera.targetTexture = target;
  camera.Render();
  camera.targetTexture = previous;
}

// Crops from the render target, not from the last image, so the coordinates refer to the whole
// capture even after an earlier crop. After a 1000 by 500 capture, a crop at 100, 50 followed by
// one at 0, 0 starts again from the capture's own corner.
Texture2D* BZCaptureHelper::ClipCaptureScreenTexture(int x, int y, int w, int h, bool transparent) {
  CaptureState& s = State();
  // A picture loaded from a file has no target behind it, so it cannot be cropped here.
  if (!s.s_lastCSRender || !s.s_lastCSTexture) {
    engine::Log::Error("Please use CaptureScreen before call me!");
    return nullptr;
  }
  // Tested before the old image is destroyed, so a refused call leaves the last image as it was.
  if (w <= 0 || h <= 0) {
    engine::Log::Error("ClipCaptureScreenTexture: empty rectangle");
    return nullptr;
  }
  DestroyTexture(s.s_lastCSTexture);
  s.s_lastCSTexture =
      Texture2D::Create(w, h, transparent ? engine::TextureFormat::RGBA32 : engine::TextureFormat::RGB24, "Screenshot");
  engine::RenderTexture* previous = engine::RenderTexture::active();
  engine::RenderTexture::SetActive(s.s_lastCSRender.get());
  s.s_lastCSTexture->ReadPixels(
      engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)), 0, 0);
  s.s_lastCSTexture->Apply();
  engine::RenderTexture::SetActive(previous);
  return s.s_lastCSTexture.get();
}

Texture2D* BZCaptureHelper::CaptureScreenFromFile(const std::string& fullPath) {
  // The old target and image go first, so a failed load leaves no last image instead of a stale
  // one.
  ReleaseLastScreenshot();
  CaptureState& s = State();
  // Set before the load is known to work; after a failure there is no image, and
  // SaveLastScreenshot stops on that before it looks at the name.
  s.s_lastCSFromFileName = fullPath;
  // A plain path gets the file scheme in front; text that already has a scheme is passed on
  // unchanged.
  const std::string url = fullPath.find("://") == std::string::npos ? "file://" + fullPath : fullPath;
  auto request = engine::WebRequest::Get(url);
  request->SetTimeout(3.0);
  if (!request->Perform() || !request->body()) {
    engine::Log::Error("CaptureScreenFromFile: cannot load " + fullPath + ": " + request->error());
    return nullptr;
  }
  const std::string& bytes = *request->body();
  Texture2D* image = Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, "Screenshot");
  if (!image->LoadImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) {
    // The state does not hold this image yet, so nothing else would destroy it.
    engine::Destroy(image);
    return nullptr;
  }
  s.s_lastCSTexture = image;
  return image;
}

// Drops the target and the image but not a waiting watermark job, which then ends by handing its
// callback a null image unless a new capture was taken in between.
void BZCaptureHelper::ReleaseLastScreenshot() {
  CaptureState& s = State();
  if (engine::RenderTexture* target = s.s_lastCSRender.get()) {
    target->Release();
    engine::Destroy(target);
  }
  s.s_lastCSRender = engine::Ref<engine::RenderTexture>();
  DestroyTexture(s.s_lastCSTexture);
}

Texture2D* BZCaptureHelper::GetLastScreenshotTexture2D() { return State().s_lastCSTexture.get(); }

bool BZCaptureHelper::SaveLastScreenshot(const std::string& path, bool transparent) {
  (void)transparent;
  CaptureState& s = State();
  if (!s.s_lastCSTexture) return false;
  // A picture from a local path is copied byte for byte, so it keeps its own format whatever the
  // extension of the new path. One that came from an address has no local file to copy and is
  // encoded as PNG below.
  if (!s.s_lastCSFromFileName.empty() && s.s_lastCSFromFileName.find("://") == std::string::npos) {
    std::error_code ec;
    std::filesystem::copy_file(s.s_lastCSFromFileName, path, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) engine::Log::Error("SaveLastScreenshot: cannot copy to " + path + ": " + ec.message());
    return !ec;
  }
  return !SaveTextureToDisk(s.s_lastCSTexture.get(), path).empty();
}

// The file name is fixed, so each save replaces the one before.
std::string BZCaptureHelper::SaveLastScreenshot(bool transparent) {
  const std::string path = GetTemporaryFolderPath() + "screenshot.png";
  return SaveLastScreenshot(path, transparent) ? path : std::string();
}

std::string BZCaptureHelper::GetTemporaryFolderPath() { return FileHelper::GetTemporaryFolderPath(); }

std::string BZCaptureHelper::SaveTextureToTemporaryFolderPath(Texture2D* texture) {
  return SaveTextureToDisk(texture, GetTemporaryFolderPath() + "temptexture.png");
}

// Returns the path it was given as the sign of success, and an empty text otherwise.
std::string BZCaptureHelper::SaveTextureToDisk(Texture2D* texture, const std::string& path) {
  if (!texture) return std::string();
  const std::vector<std::uint8_t> png = texture->EncodeToPNG();
  if (png.empty() || !WriteFile(path, png)) {
    engine::Log::Error("SaveTextureToDisk: cannot write " + path);
    return std::string();
  }
  return path;
}

// Arms the job and shows the template; the image is read in a later AfterFrameAppendWatermark. A
// template from an earlier call is hidden first, so two are not shown together.
void BZCaptureHelper::AppendWatermarkTemplate(engine::SceneObject* watermark,
                                              std::function<void(Texture2D*)> onOver, float waitTime,
                                              int cameraDepth) {
  CaptureState& s = State();
  AppendWatermarkInfo& job = s.s_watermarkInfo;
  if (engine::SceneObject* current = job.CurWatermarkTemp.get()) current->SetActive(false);
  job.CurWatermarkTemp = engine::Ref<engine::SceneObject>();
  if (!s.s_lastCSRender || !s.s_lastCSTexture) {
    engine::Log::Error("Please use CaptureScreen before call me!");
    // The refusal also drops a job that was still waiting, and neither its callback nor the new
    // one is called.
    job = AppendWatermarkInfo{};
    job.WaitTime = 0.0f;
    return;
  }
  job.OnAppendWatermarkOver = std::move(onOver);
  job.CurWatermarkTemp = watermark;
  job.WaitTime = waitTime;
  job.NeedAppendWatermark = true;
  if (engine::Camera* main = engine::Camera::main()) {
    // The depth is remembered here because the job changes it on the live camera; the job's last
    // step puts it back.
    job.UICameraDepth = main->depth;
    main->depth = static_cast<float>(cameraDepth);
  }
  if (watermark) watermark->SetActive(true);
}

bool BZCaptureHelper::IsWatermarkPending() { return State().s_watermarkInfo.NeedAppendWatermark; }

void BZCaptureHelper::AfterFrameAppendWatermark() {
  CaptureState& s = State();
  AppendWatermarkInfo& job = s.s_watermarkInfo;
  if (!job.NeedAppendWatermark) return;
  // The test comes before the subtraction, so a wait of 0 still lets one call pass before the
  // read. With a wait of 0.1 and frames of 0.04 the value goes 0.06, 0.02, -0.02, and the fourth
  // call does the work.
  if (job.WaitTime >= 0.0f) {
    job.WaitTime -= engine::Time::deltaTime();
    return;
  }
  // Cleared before the callback, which may therefore arm a new job without it being wiped here.
  job.NeedAppendWatermark = false;
  engine::Camera* main = engine::Camera::main();
  if (main) {
    // Rendered while the job's depth still applies; the camera's own depth returns right after.
    RenderInto(*main);
    main->depth = job.UICameraDepth;
  } else {
    engine::Log::Error("KTUtils CaptureScreen: not found the mainCamera.");
  }
  engine::SceneObject* watermark = job.CurWatermarkTemp.get();
  // The stamp belongs between the render, which would draw over it, and the read-back, which would
  // miss it.
  if (watermark && std::string(engine::RenderSystem::Get().device().name()) == "null") StampInterface(*watermark);
  ReadTarget();
  if (watermark) watermark->SetActive(false);
  // Moved out before the call, because a callback that arms another watermark assigns this same
  // member while it is running. A moved-from function has no specified content, hence the explicit
  // null.
  auto onOver = std::move(job.OnAppendWatermarkOver);
  job.OnAppendWatermarkOver = nullptr;
  if (onOver) onOver(s.s_lastCSTexture.get());
}

engine::SceneObject* BZCaptureHelper::GetWatermarkTemplateTexture(engine::SceneObject* watermark) {
  if (!watermark) return nullptr;
  engine::Transform& t = watermark->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    engine::SceneObject& child = t.GetChild(i)->gameObject();
    if (child.GetComponent<engine::Image>() || child.GetComponent<engine::RawImage>()) return &child;
  }
  return nullptr;
}

// Draws the template's picture straight into the target as two triangles. Its corners are turned
// into screen pixels and scaled to the target; texture, tint and region come from the raw image or
// the image on that child.
void BZCaptureHelper::StampInterface(engine::SceneObject& watermark) {
  engine::RenderTexture* target = State().s_lastCSRender.get();
  engine::SceneObject* picture = GetWatermarkTemplateTexture(&watermark);
  if (!target || !picture) return;
  auto* rect = picture->GetComponent<engine::RectTransform>();
  if (!rect) return;

  // The picture's pixels: a texture region, or generated art drawn at the stamp's size.
  engine::RasterState state;
  engine::Color tint = engine::Color::white;
  engine::Rect uv(0, 0, 1, 1);
  // Owns art drawn for this stamp. It is declared out here because state.texture is a bare pointer
  // that must stay valid until both triangles are drawn.
  std::unique_ptr<Texture2D> generated;
  std::array<engine::Vector3, 4> corners;
  rect->GetWorldCorners(corners);
  engine::Camera* camera = CanvasCamera(*picture);
  // The target may differ in size from the screen: on a screen 1000 wide with a target 500 wide, a
  // corner at x 300 lands at 150. The lower bound of 1 prevents a division by zero.
  const float sx = static_cast<float>(target->width()) / static_cast<float>(std::max(1, engine::Screen::width()));
  const float sy = static_cast<float>(target->height()) / static_cast<float>(std::max(1, engine::Screen::height()));
  engine::Vector2 p[4];
  for (int i = 0; i < 4; ++i) {
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[static_cast<std::size_t>(i)]);
    p[i] = engine::Vector2(screen.x * sx, screen.y * sy);
  }
  if (auto* raw = picture->GetComponent<engine::RawImage>()) {
    tint = raw->color();
    state.texture = dynamic_cast<const engine::Texture*>(raw->texture());
    uv = raw->uvRect();
  } else if (auto* image = picture->GetComponent<engine::Image>()) {
    tint = image->color();
    if (engine::Sprite* sprite = image->activeSprite()) {
      if (auto* tex = dynamic_cast<const engine::Texture*>(sprite->texture())) {
        state.texture = tex;
        // The sprite's rectangle is in texture pixels and becomes fractions: x 64 and width 32 in
        // a texture 256 wide give 0.25 and 0.125.
        const engine::Rect r = sprite->rect();
        const float tw = static_cast<float>(std::max(1, tex->width())), th = static_cast<float>(std::max(1, tex->height()));
        uv = engine::Rect(r.x / tw, r.y / th, r.width / tw, r.height / th);
      } else {
        // Corners 0 and 2 lie on a diagonal, so their difference is the stamp's size. A flat or
        // mirrored rectangle falls back to 1 pixel instead of a zero or negative size.
        const int w = std::max(1, static_cast<int>(p[2].x - p[0].x)), h = std::max(1, static_cast<int>(p[2].y - p[0].y));
        generated = std::make_unique<Texture2D>(w, h);
        generated->pixels() = sprite->Rasterize(w, h);
        generated->MarkChanged();
        state.texture = generated.get();
      }
    }
  }
  state.tint = tint;
  engine::RasterVertex v[4];
  // Listed in the order of the corners: up the left side, then down the right. Changing one order
  // without the other would twist the picture.
  const engine::Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height},
                                  {uv.x + uv.width, uv.y}};
  for (int i = 0; i < 4; ++i) {
    v[i].position = p[i];
    v[i].uv = uvs[i];
  }
  // Both triangles share the diagonal from corner 0 to corner 2 and together cover the rectangle.
  engine::SoftwareRasterizer::DrawTriangle(*target, v[0], v[1], v[2], state);
  engine::SoftwareRasterizer::DrawTriangle(*target, v[0], v[2], v[3], state);
  target->MarkChanged();
}
