#pragma once
// The 32 layers by name, and masks of layers. Built-in layers: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI"; a game names its own with Define at start-up.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int mask) : value(mask) {}
  constexpr operator int() const { return value; }

  // The layer index of a name, -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  // The name of a layer, empty for an unnamed or out-of-range index.
  static std::string LayerToName(int layer);
  // The mask with the bits of the named layers; unknown names are skipped.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
  // Names (or renames) a layer; an empty name frees it. Out-of-range indices are logged.
  static bool Define(int layer, std::string_view name);
};

}  // namespace engine
