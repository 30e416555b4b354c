#include "ui/UIShop.h"

NZ_DEFINE_COMPONENT(UIShop) {}

void UIShop::Close() { UIWindowBase::Close(); }
