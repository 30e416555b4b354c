#include "field/TrashStackUnit.h"

NZ_DEFINE_COMPONENT(TrashStackUnit) { t.Method("RemoveTrash", &TrashStackUnit::RemoveTrash); }

void TrashStackUnit::RemoveTrash() { ++removedNum; }
