#pragma once
// The skins gained (the default skin is not listed) and the skin worn, saved under
// "PlayerSkinData".
#include <string>
#include <vector>

class SkinOwn {
 public:
  int ShowIndex = 0;
  // 0..100 towards a skin.
  int ProgressValue = 0;
  // In the order gained.
  std::vector<std::string> Own;
  std::string UseSkin;

  template <class V>
  void Visit(V& v) {
    v("ShowIndex", ShowIndex);
    v("ProgressValue", ProgressValue);
    v("Own", Own);
    v("UseSkin", UseSkin);
  }
};
