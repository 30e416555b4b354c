#include "ui/UIDiamondDouble.h"

NZ_DEFINE_COMPONENT(UIDiamondDouble) {}

void UIDiamondDouble::Open(int diamond, ESource source) {
  m_Diamond = diamond;
  m_Source = source;
}

void UIDiamondDouble::Close() { UIWindowBase::Close(); }
