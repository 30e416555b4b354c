/*
 * Maps a component type name and a property name to a pair of functions that write and read one
 * float. The built-in pairs are put in when the table is first used, and Register adds to the same
 * table. Find hands out pointers into it, which clips keep between samples.
 */
#include "engine/anim/AnimatedProperties.h"

#include <map>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {
using Key = std::pair<std::string, std::string>;

// The setter and getter capture the axis and the scale flag by value, so they stay valid after
// this call returns.
void AddAxis(std::map<Key, AnimatedProperties::Entry>& m, const char* prefix, int axis, bool scale) {
  static const char* names[] = {".x", ".y", ".z"};
  AnimatedProperties::Entry e;
  e.set = [axis, scale](Component& c, float v) {
    // The cast is unchecked: the component passed in must be of the type named in the entry's key.
    auto& t = static_cast<Transform&>(c);
    // The whole vector is read and written back with one axis changed, so curves on x, y and z
    // don't disturb each other.
    Vector3 p = scale ? t.localScale() : t.localPosition();
    p[axis] = v;
    if (scale)
      t.SetLocalScale(p);
    else
      t.SetLocalPosition(p);
  };
  e.get = [axis, scale](const Component& c) {
    auto& t = static_cast<const Transform&>(c);
    return scale ? t.localScale()[axis] : t.localPosition()[axis];
  };
  m[{"Transform", std::string(prefix) + names[axis]}] = std::move(e);
}

std::map<Key, AnimatedProperties::Entry>& Table() {
  // Building on first use lets a static initializer in another source file call Register before
  // main starts.
  static std::map<Key, AnimatedProperties::Entry> table = [] {
    std::map<Key, AnimatedProperties::Entry> m;
    for (int axis = 0; axis < 3; ++axis) {
      AddAxis(m, "localPosition", axis, false);
      AddAxis(m, "localScale", axis, true);
    }
    m[{"Camera", "fieldOfView"}] = {[](Component& c, float v) { static_cast<Camera&>(c).fieldOfView = v; },
                                    [](const Component& c) { return static_cast<const Camera&>(c).fieldOfView; }};
    m[{"Camera", "orthographicSize"}] = {
        [](Component& c, float v) { static_cast<Camera&>(c).orthographicSize = v; },
        [](const Component& c) { return static_cast<const Camera&>(c).orthographicSize; }};
    m[{"CanvasGroup", "alpha"}] = {[](Component& c, float v) { static_cast<CanvasGroup&>(c).SetAlpha(v); },
                                    [](const Component& c) { return static_cast<const CanvasGroup&>(c).alpha(); }};
    return m;
  }();
  return table;
}
}  // namespace

void AnimatedProperties::Register(const std::string& typeName, const std::string& property, Setter set, Getter get) {
  // A pair registered twice keeps its map node and only gets new functions, so an entry pointer
  // handed out earlier stays valid and sees the replacement.
  Table()[{typeName, property}] = Entry{std::move(set), std::move(get)};
}

const AnimatedProperties::Entry* AnimatedProperties::Find(std::string_view typeName, std::string_view property) {
  auto& t = Table();
  auto it = t.find({std::string(typeName), std::string(property)});
  return it == t.end() ? nullptr : &it->second;
}

}  // namespace engine
