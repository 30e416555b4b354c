#include "services/ServiceHost.h"

#include <utility>

namespace {
std::unique_ptr<ServiceHost>& Installed() {
  static std::unique_ptr<ServiceHost> host = std::make_unique<ServiceHost>();
  return host;
}
}  // namespace

ServiceHost& ServiceHost::Current() { return *Installed(); }

void ServiceHost::Install(std::unique_ptr<ServiceHost> host) {
  if (host) Installed() = std::move(host);
}
