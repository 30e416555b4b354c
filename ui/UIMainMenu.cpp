#include "ui/UIMainMenu.h"

NZ_DEFINE_COMPONENT(UIMainMenu) {}

void UIMainMenu::Close() { UIWindowBase::Close(); }
