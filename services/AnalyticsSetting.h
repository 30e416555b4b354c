#pragma once
// Build settings of the outside analytics services: the attribution service's app tokens for the
// Android and iOS builds. A token left at its placeholder counts as unset.
#include <string>

#include "engine/core/JsonAsset.h"

class AnalyticsSetting : public engine::JsonAsset {
 public:
  static constexpr const char* kTokenPlaceholder = "{YourAppToken}";

  std::string m_AttributionTokenAndroid = kTokenPlaceholder;
  std::string m_AttributionTokenIOS = kTokenPlaceholder;

  template <class V>
  void Visit(V& v) {
    v("m_AttributionTokenAndroid", m_AttributionTokenAndroid);
    v("m_AttributionTokenIOS", m_AttributionTokenIOS);
  }

  // The resource "Analytics Setting".
  static AnalyticsSetting* Instance();
};
