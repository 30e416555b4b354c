#pragma once
// Build settings of the error-log service: its host (scheme and host, e.g. "http://host"; empty:
// no service, nothing is posted) and the application's package identifier, which the records
// carry and their signatures are salted with.
#include <string>

#include "engine/core/JsonAsset.h"

class ExceptionHandlerSetting : public engine::JsonAsset {
 public:
  std::string m_Host;
  std::string m_AppId;

  template <class V>
  void Visit(V& v) {
    v("m_Host", m_Host);
    v("m_AppId", m_AppId);
  }

  // The resource "Exception Handler Setting".
  static ExceptionHandlerSetting* Instance();
};
