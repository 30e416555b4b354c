#include "engine/net/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace engine {

namespace {
// -1: none; otherwise the forced value. Atomic: worker threads may ask too.
std::atomic<int> g_override{-1};
// The last reading and until when it holds (steady clock, nanoseconds). Reading the interfaces
// is a system call that walks every address, and callers ask per tracked event; a phone's own
// answer also follows the network with a delay.
constexpr std::int64_t kReadingLifeNs = 1'000'000'000;
std::atomic<int> g_reading{-1};
std::atomic<std::int64_t> g_readingUntil{0};

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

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
  const std::int64_t now = NowNs();
  const int last = g_reading.load();
  if (last >= 0 && now < g_readingUntil.load()) return static_cast<NetworkReachability>(last);
  const NetworkReachability read = ReadInterfaces();
  g_reading = static_cast<int>(read);
  g_readingUntil = now + kReadingLifeNs;
  return read;
}

NetworkReachability Network::ReadInterfaces() {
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
