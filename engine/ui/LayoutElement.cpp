/*
 * Registers the ignore flag and the six sizes under their field names; the class needs no other
 * code here, since its accessors are inline in the header.
 */
#include "engine/ui/LayoutElement.h"

namespace engine {

NZ_DEFINE_COMPONENT(LayoutElement) {
  t.Field("m_IgnoreLayout", &LayoutElement::ignoreLayout_)
      .Field("m_MinWidth", &LayoutElement::minWidth_)
      .Field("m_MinHeight", &LayoutElement::minHeight_)
      .Field("m_PreferredWidth", &LayoutElement::preferredWidth_)
      .Field("m_PreferredHeight", &LayoutElement::preferredHeight_)
      .Field("m_FlexibleWidth", &LayoutElement::flexibleWidth_)
      .Field("m_FlexibleHeight", &LayoutElement::flexibleHeight_);
}

}  // namespace engine
