#include "ui/UITest.h"

NZ_DEFINE_COMPONENT(UITest) {}

void UITest::Close() { UIWindowBase::Close(); }
