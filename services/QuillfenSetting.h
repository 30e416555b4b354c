#pragma once
// Build settings of the partner tracking service: its app id and the key that signs requests.
// The key never appears in a request or a log line.
#include <string>

#include "engine/core/JsonAsset.h"

class QuillfenSetting : public engine::JsonAsset {
 public:
  std::string m_AppID;
  std::string m_AppKey;

  template <class V>
  void Visit(V& v) {
    v("m_AppID", m_AppID);
    v("m_AppKey", m_AppKey);
  }

  // The resource "Quillfen Setting".
  static QuillfenSetting* Instance();
};
