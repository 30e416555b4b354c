/*
 * Registers the component with the interface system when it wakes, as a sorting source.
 */
#include "engine/ui/SortingGroup.h"

#include "engine/ui/UiSystem.h"

namespace engine {

NZ_DEFINE_COMPONENT(SortingGroup) { t.Field("m_SortingOrder", &SortingGroup::sortingOrder_); }

void SortingGroup::Awake() { UiSystem::Get().AddSortingSource(this); }

}  // namespace engine
