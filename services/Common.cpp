#include "services/Common.h"

#include "native/BZNative.h"

bool Common::IsAdSdkInitialized() { return BRISEL::BZNative::Instance().CallAction_Retstr(7050, "") == "1"; }

bool Common::IsAuditPackage() {
  const std::string channel = BRISEL::BZNative::Instance().GetChannelName();
  return channel == "TELECOM" || channel == "AUDIT";
}

int Common::PlaySoundEffect(const std::string&) { return -1; }

void Common::StopSoundEffect(const std::string&) {}
