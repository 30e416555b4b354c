#pragma once
// Small helpers of the base library for any game on it: textures (scale, atlas cut-outs, PNG,
// fitting, trimming), the scene hierarchy, a press-and-release button effect, folders, text
// parsing, date stamps, rectangles and whether an interface rectangle is on screen.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "base/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Camera;
class Material;
class Object;
class PointerEventData;
class RectTransform;
class Texture;
class Texture2D;
class Transform;
}  // namespace engine

namespace ContainerCoreMain {

class Extensions {
 public:
  // Powers of two up to 4096; kept for callers of the library, no helper reads them.
  static const std::array<int, 13>& mPowerOfTwo();
  static constexpr int mPowerLength = 13;

  // --- textures (rows counted from the bottom)
  // Scales below 1 resize; 1 and above hand back `src` itself ("Error scale" logged above 1).
  static engine::Texture2D* Scale(engine::Texture2D* src, float scale, engine::Material* mat);
  // A new texture of the target size drawn from `src` (through `mat` when given), named like it.
  static engine::Texture2D* Resize(engine::Texture2D* src, int targetX, int targetY, engine::Material* mat);
  // The part `rect` of an atlas laid out as rows of fullWidth pixels; pixels set, not applied.
  static engine::Texture2D* CreateTextureFromAtlas(const engine::Texture2D* mainTexture, const engine::Rect& rect,
                                                   int fullWidth, int fullHeight);
  // PNG bytes of a copy of the texture's pixels.
  static std::vector<std::uint8_t> SafeEncodePNG(const engine::Texture2D* tex);
  // The texture fitted into the box and centred in it.
  static engine::Rect BestFit(const engine::Texture* tex, float width, float height, float scale, bool isRotate);
  // The 2D textures among the objects; anything else becomes null.
  static std::vector<engine::Texture2D*> ToTextureArray(const std::vector<engine::Object*>& objects);
  // The transparent margins (top, bottom, left, right).
  static std::tuple<int, int, int, int> GetTrimMaxValue(const engine::Texture2D* texture);
  // Cuts the margins off; -1 takes the detected margin.
  static engine::Texture2D* TrimCustom(engine::Texture2D* src, int up, int down, int left, int right);
  // 2, 4, 8, ... (1 is not one).
  static bool IsPowerOfTwo(int value);
  // A positive multiple of 4.
  static bool IsPowerOfFour(int value);

  // --- hierarchy
  // "Root/Child/Leaf".
  static std::string GetHierarchyPath(const engine::SceneObject* obj);
  // "/Root/Child/Leaf".
  static std::string GetHierarchyPath(const engine::Transform* obj);
  // From a root of the active scene down by direct children; the "/"-led form finds nothing.
  static engine::Transform* FindByHierarchyPath(const std::string& path);
  template <class T>
  static T* GetOrAddComponent(engine::Component* script) {
    if (!script) return nullptr;
    if (T* found = script->GetComponent<T>()) return found;
    return script->gameObject().AddComponent<T>();
  }
  // Press shrinks the object (when doScale), release springs it back; the click runs once the
  // spring-back ends with no other such tween still playing.
  static void OnUpClick(engine::SceneObject* go,
                        std::function<void(engine::SceneObject&, engine::PointerEventData&)> onClick, bool doScale);

  // --- folders
  // Deletes the folder with everything in it; links are removed, never followed.
  static void DeleteDirectory(const std::string& target_dir);
  // Moves every file below source to the same place below target, replacing files there, then
  // deletes source. A target inside source is refused.
  static void MoveDirectory(const std::string& source, const std::string& target);

  // --- text, dates, rectangles ({} on a piece that is not a number, logged)
  static std::vector<float> ToFloatArray(const std::string& str, char delimiter);
  static std::vector<float> ToFloatArray(const std::string& str, const std::string& delimiter);
  static std::vector<int> ToIntArray(const std::string& str, char delimiter);
  static std::vector<int> ToIntArray(const std::string& str, const std::string& delimiter);
  // yyyyMMddHHmmss.
  static std::string GetBriselDateString(const DateTime& time);
  // Disjoint rectangles give a negative size.
  static engine::Rect IntersectionWith(const engine::Rect& rect, const engine::Rect& other);
  // Corners of the rectangle on the screen (minimum edges in, maximum edges out).
  static int CountCornersVisibleFrom(const engine::RectTransform* rectTransform, const engine::Camera* camera);
  static bool IsFullyVisibleFrom(const engine::RectTransform* rectTransform, const engine::Camera* camera);
  static bool IsVisibleFrom(const engine::RectTransform* rectTransform, const engine::Camera* camera);
};

}  // namespace ContainerCoreMain
