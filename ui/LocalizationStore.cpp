/*
 * Registers a text reference and a key string as component fields, and Reset fills the reference
 * from the same object.
 */
#include "ui/LocalizationStore.h"

#include "engine/core/SceneObject.h"

namespace UI::Localization {

NZ_DEFINE_COMPONENT(LocalizationStore) {
  t.Field("m_Text", &LocalizationStore::m_Text).Field("m_key", &LocalizationStore::m_key);
}

void LocalizationStore::Reset() { m_Text = GetComponent<engine::Text>(); }

}  // namespace UI::Localization
