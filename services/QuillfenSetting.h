#pragma once
// Build settings of the partner tracking service: its app id, the key that signs requests, and
// the hosts of its event and install endpoints (scheme and host, e.g. "https://host"; empty: no
// server, nothing is posted). The key never appears in a request or a log line.
#include <string>

#include "engine/core/JsonAsset.h"

class QuillfenSetting : public engine::JsonAsset {
 public:
  std::string m_AppID;
  std::string m_AppKey;
  std::string m_Host;
  std::string m_InstallHost;

  template <class V>
  void Visit(V& v) {
    v("m_AppID", m_AppID);
    v("m_AppKey", m_AppKey);
    v("m_Host", m_Host);
    v("m_InstallHost", m_InstallHost);
  }

  // The resource "Quillfen Setting".
  static QuillfenSetting* Instance();
};
