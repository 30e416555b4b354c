#include "engine/net/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <string>

namespace engine {

namespace {
// -1: none; otherwise the forced value. Atomic: worker threads may ask too.
std::atomic<int> g_override{-1};

bool IsCarrier(const std::string& name) {
  return name.rfind("wwan", 0) == 0 || name.rfind("rmnet", 0) == 0 || name.rfind("ppp", 0) == 0 ||
         name.rfind("ccmni", 0) == 0;
}
}  // namespace

void Network::SetReachabilityOverride(std::optional<NetworkReachability> value) {
  g_override = value ? static_cast<int>(*value) : -1;
}

NetworkReachability Network::internetReachability() {
  int forced = g_override.load();
  if (forced >= 0) return static_cast<NetworkReachability>(forced);
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool lan = false, carrier = false;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING) || (a->ifa_flags & IFF_LOOPBACK))
      continue;
    int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    if (IsCarrier(a->ifa_name ? a->ifa_name : ""))
      carrier = true;
    else
      lan = true;
  }
  freeifaddrs(list);
  if (lan) return NetworkReachability::ReachableViaLocalAreaNetwork;
  if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
  return NetworkReachability::NotReachable;
}

}  // namespace engine
