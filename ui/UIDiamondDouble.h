#pragma once
// The diamond-multiplier reel, for now what its openers hand over; the reel joins with it. The
// opener credits the base amount itself, then opens the reel with Open(diamond, source).
#include "ui/UIWindowBase.h"

class UIDiamondDouble : public UIWindowBase {
  NZ_COMPONENT(UIDiamondDouble, UIWindowBase)

 public:
  enum class ESource : int { LevelStar = 0, Safe = 1, TrashStack = 2 };

  int m_Diamond = 0;
  ESource m_Source = ESource::LevelStar;

  void Open(int diamond, ESource source);
  void Close() override;
};
