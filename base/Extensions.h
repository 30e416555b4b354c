#pragma once
// Small helpers of the library, offered as static functions on any element type: collections,
// and for any game on the library textures (scale, atlas cut-outs, PNG, fitting, trimming), the
// scene hierarchy, a press-and-release button effect, folders, text parsing, date stamps,
// rectangles and whether an interface rectangle is on screen.
//
// Collections: a null pointer stands for an absent collection.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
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
  // --- collections ---
  // Absent, or a count of 0.
  template <std::ranges::range C>
  static bool IsEmpty(const C& collection) {
    if constexpr (std::ranges::sized_range<const C>) {
      return std::ranges::size(collection) == 0;
    } else {
      return std::ranges::begin(collection) == std::ranges::end(collection);
    }
  }
  template <std::ranges::range C>
  static bool IsEmpty(const C* collection) {
    return !collection || IsEmpty(*collection);
  }
  template <std::ranges::range C>
  static bool IsNotEmpty(const C& collection) {
    return !IsEmpty(collection);
  }
  template <std::ranges::range C>
  static bool IsNotEmpty(const C* collection) {
    return !IsEmpty(collection);
  }

  // A copy of `length` elements from `offset`; a window outside the array is logged and gives an
  // empty array.
  template <class T>
  static std::vector<T> SubArray(const std::vector<T>& array, int offset, int length) {
    if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > array.size()) {
      engine::Log::Error("SubArray Caused: offset and length lie outside the array");
      return {};
    }
    return std::vector<T>(array.begin() + offset, array.begin() + offset + length);
  }

  // The elements whose key was not met before, in order, computed lazily. Each enumeration starts
  // with no keys seen, so the range can be walked again.
  template <class R, class F>
  class DistinctByRange {
   public:
    using Base = std::views::all_t<R>;
    using Reference = std::ranges::range_reference_t<Base>;
    using Key = std::decay_t<std::invoke_result_t<F&, Reference>>;
    using Seen = std::conditional_t<requires(const Key& k) { std::hash<Key>{}(k); }, std::unordered_set<Key>,
                                    std::set<Key>>;

    class Iterator {
     public:
      using iterator_concept = std::input_iterator_tag;
      using value_type = std::ranges::range_value_t<Base>;
      using difference_type = std::ptrdiff_t;

      Iterator() = default;
      Iterator(DistinctByRange* owner, std::ranges::iterator_t<Base> it)
          : owner_(owner), it_(std::move(it)), seen_(std::make_shared<Seen>()) {
        Settle();
      }
      Reference operator*() const { return *it_; }
      Iterator& operator++() {
        ++it_;
        Settle();
        return *this;
      }
      void operator++(int) { ++*this; }
      bool operator==(std::default_sentinel_t) const { return it_ == std::ranges::end(owner_->base_); }

     private:
      // Moves to the first element at or after the current one whose key is new, and marks it seen.
      void Settle() {
        const auto end = std::ranges::end(owner_->base_);
        for (; it_ != end; ++it_) {
          if (seen_->insert(std::invoke(owner_->keySelector_, *it_)).second) return;
        }
      }
      DistinctByRange* owner_ = nullptr;
      std::ranges::iterator_t<Base> it_{};
      std::shared_ptr<Seen> seen_;
    };

    DistinctByRange(R&& source, F keySelector)
        : base_(std::views::all(std::forward<R>(source))), keySelector_(std::move(keySelector)) {}
    Iterator begin() { return Iterator(this, std::ranges::begin(base_)); }
    std::default_sentinel_t end() const { return {}; }

   private:
    Base base_;
    F keySelector_;
  };

  // An lvalue source is referred to and must outlive the result; an rvalue source is kept inside it.
  template <std::ranges::viewable_range R, class F>
  static DistinctByRange<R, std::decay_t<F>> DistinctBy(R&& sequence, F&& keySelector) {
    return DistinctByRange<R, std::decay_t<F>>(std::forward<R>(sequence), std::forward<F>(keySelector));
  }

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
