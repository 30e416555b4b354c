#include "ui/UISetting.h"

NZ_DEFINE_COMPONENT(UISetting) {}

void UISetting::Close() { UIWindowBase::Close(); }
