#pragma once
// Screen captures: a camera drawn into an off-screen target and read back into an image, crops of
// it, a picture file loaded in its place, PNG files, and a watermark template shown over a capture
// that is read after a delay. Renderers that do not draw the interface (the headless one) get the
// watermark's picture stamped onto the read-back instead, so the composite is the same.
#include <functional>
#include <string>

namespace engine {
class Camera;
class SceneObject;
class Texture2D;
}  // namespace engine

class BZCaptureHelper {
 public:
  static void SetCaptureScreenParm(bool fullScreen, float width, float height);
  // With the main camera; none (logged) without one.
  static engine::Texture2D* CaptureScreen(bool transparent = false, int cullingMask = -1);
  static engine::Texture2D* CaptureScreen(engine::Camera* camera, bool transparent, int cullingMask);
  // Replaces the last image by a rectangle of the capture target.
  static engine::Texture2D* ClipCaptureScreenTexture(int x, int y, int w, int h, bool transparent);
  // Loads a picture file (or URL) as the last image, waiting up to 3 s; none on failure.
  static engine::Texture2D* CaptureScreenFromFile(const std::string& fullPath);
  static void ReleaseLastScreenshot();
  static engine::Texture2D* GetLastScreenshotTexture2D();
  // A capture loaded from a file is copied as it is; a rendered one is written as PNG.
  static bool SaveLastScreenshot(const std::string& path, bool transparent);
  // To the temporary folder's "screenshot.png"; empty when there is nothing to save.
  static std::string SaveLastScreenshot(bool transparent);
  static std::string GetTemporaryFolderPath();
  static std::string SaveTextureToTemporaryFolderPath(engine::Texture2D* texture);
  // Empty when the texture is missing or the file cannot be written.
  static std::string SaveTextureToDisk(engine::Texture2D* texture, const std::string& path);

  // Shows `watermark` over the main camera and reads the composite `waitTime` seconds later.
  static void AppendWatermarkTemplate(engine::SceneObject* watermark, std::function<void(engine::Texture2D*)> onOver,
                                      float waitTime, int cameraDepth);
  // Advances the watermark job; meant to run after every frame.
  static void AfterFrameAppendWatermark();
  // The first direct child carrying an interface image or raw image.
  static engine::SceneObject* GetWatermarkTemplateTexture(engine::SceneObject* watermark);
  static bool IsWatermarkPending();

 private:
  static void RenderInto(engine::Camera& camera);
  static void StampInterface(engine::SceneObject& watermark);
};
