#pragma once
// A skeleton slot and the texture shown in it; kept with the skin data, not read by the game.
#include <string>

class SkinSkeletonData {
 public:
  std::string slotName;
  // Resource path of the texture.
  std::string texture;

  template <class V>
  void Visit(V& v) {
    v("slotName", slotName);
    v("texture", texture);
  }
};
