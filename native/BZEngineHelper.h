#pragma once
// Static utilities of the native-bridge library: text files from a path or an address, date stamps,
// a per-key click throttle, vector texts, density-independent pixels, ray tests against one scene
// object, native text buffers, nested dictionary reads and a recursive file listing. A component
// type only so that it can sit in templates; every operation is static.
#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/TextEncoding.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

class BZEngineHelper : public engine::Behaviour {
  NZ_COMPONENT(BZEngineHelper, engine::Behaviour)

 public:
  // How the bytes of a text file are read; texts are handed back as UTF-8.
  using Encoding = TextEncoding::Kind;
  // A node of a nested dictionary tree: values are std::any holding a Dict, a text or a number.
  using Dict = std::map<std::string, std::any>;

  // --- file text ("" on failure, logged)
  static std::string ReadFileAllText(const std::string& fullPath);
  static std::string ReadFileAllText(const std::string& fullPath, Encoding encoding);

  // --- local time now: "yyyyMMddHHmmss" and "yyyyMMdd"
  static std::string GetSystemYMDHMS();
  static std::string GetSystemYMD();

  // 0 .. count - 1.
  static int RandomInt(int count);

  // True at most once per `t` seconds of real time per key, measured from the last accepted click.
  static bool CanClick(float t);
  static bool CanClick(const std::string& key, float t);

  // "(w,h)", "(x, y)" and "(x, y, z)".
  static engine::Vector2 ParsePositionString(const std::string& str);
  static engine::Vector2 ParseVector2String(const std::string& str);
  static engine::Vector3 ParseVector3String(const std::string& str);

  // Through the screen's dpi / 160; unchanged while the screen does not know its dpi.
  static float Dp2Pixel(float dp);
  static engine::Vector2 Dp2Pixel(const engine::Vector2& dp);
  static engine::Vector3 Dp2Pixel(const engine::Vector3& dp);
  static float Pixel2Dp(float px);
  static engine::Vector2 Pixel2Dp(const engine::Vector2& px);
  static engine::Vector3 Pixel2Dp(const engine::Vector3& px);

  // The nearest hit through a screen point within `distance` on `layerMask` (null camera: the main one).
  static bool ScreenPointRaycastClosestPoint(const engine::Vector3& screenPt, engine::RaycastHit& hitInfo, int layerMask,
                                             float distance, engine::Camera* camera);

  // Whether the ray through a screen point hits `go`: with rayCastAll any hit along the ray counts,
  // else only the nearest. Shorter forms use the main camera and the nearest hit.
  static bool IsScreenPointHitSceneObject(const engine::Vector3& screenPt, engine::SceneObject* go,
                                          engine::Camera* camera, engine::RaycastHit& hitInfo, bool rayCastAll);
  static bool IsScreenPointHitSceneObject(const engine::Vector3& screenPt, engine::SceneObject* go,
                                          engine::Camera* camera);
  static bool IsScreenPointHitSceneObject(const engine::Vector3& screenPt, engine::SceneObject* go,
                                          engine::Camera* camera, bool rayCastAll);
  static bool IsScreenPointHitSceneObject(const engine::Vector3& screenPt, engine::SceneObject* go, bool rayCastAll);
  static bool IsScreenPointHitSceneObject(const engine::Vector3& screenPt, engine::SceneObject* go,
                                          engine::RaycastHit& hitInfo, bool rayCastAll);
  // The same with a ray from the camera towards a world point.
  static bool IsWorldPointHitSceneObject(const engine::Vector3& worldPoint, engine::SceneObject* go,
                                         engine::Camera* camera, engine::RaycastHit& hitInfo, bool rayCastAll);
  static bool IsWorldPointHitSceneObject(const engine::Vector3& worldPoint, engine::SceneObject* go,
                                         engine::Camera* camera);
  static bool IsWorldPointHitSceneObject(const engine::Vector3& worldPoint, engine::SceneObject* go,
                                         engine::Camera* camera, bool rayCastAll);
  static bool IsWorldPointHitSceneObject(const engine::Vector3& worldPoint, engine::SceneObject* go, bool rayCastAll);
  static bool IsWorldPointHitSceneObject(const engine::Vector3& worldPoint, engine::SceneObject* go,
                                         engine::RaycastHit& hitInfo, bool rayCastAll);

  // Native text buffers: a copy of `str` to hand to native code, freed with ReleaseAnsi.
  static char* CreateAnsi(const std::string& str);
  static void ReleaseAnsi(char* ptr);
  static std::string AnsiToStr(const char* ptr);

  // Debug lines show only in an editor's scene view; a running game draws nothing.
  static void DebugDrawBounds(const engine::Bounds& bounds);
  static void DebugDrawBounds(const engine::Bounds& bounds, const engine::Color& color);

  // Walks nested Dicts key by key; an empty result for a missing key or a non-dictionary on the way.
  static std::any ReadDictObjectByKeys(const std::any& o, const std::vector<std::string>& keys);
  // A text (numbers and flags as their text); empty when missing.
  static std::optional<std::string> ReadDictStringByKeys(const std::any& o, const std::vector<std::string>& keys);
  // The value must hold exactly a float / an int; 0 otherwise.
  static float ReadDictFloatByKeys(const std::any& o, const std::vector<std::string>& keys);
  static int ReadDictIntByKeys(const std::any& o, const std::vector<std::string>& keys);

  // Every file below rootDir; the returned list is shared and overwritten by the next call.
  static const std::vector<std::string>& QueryAllFilePaths(const std::string& rootDir, bool needMeta,
                                                           const std::vector<std::string>& excludeDir);
  static void RecursionDirToFilePaths(const std::string& rootDir, bool needMeta,
                                      const std::vector<std::string>& excludeDir);
  // False when dir ends with one of excludeDir.
  static bool IsDirTestPassed(const std::string& dir, const std::vector<std::string>& excludeDir);

 private:
  static bool HitTest(const engine::Ray& ray, engine::SceneObject* go, engine::RaycastHit& hitInfo, bool rayCastAll);
};
