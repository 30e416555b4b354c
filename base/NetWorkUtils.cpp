/*
 * Finds a local address of one family by walking the system's interface list. GetIP probes for
 * IPv6 first when that family is wanted, then fetches the list, lets LastAddress pick from it and
 * frees it. The probe only opens a datagram socket and closes it again.
 */
#include "base/NetWorkUtils.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace BRISEL {

bool NetWorkUtils::OSSupportsIPv6() {
  const int fd = ::socket(AF_INET6, SOCK_DGRAM, 0);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::string NetWorkUtils::LastAddress(const ifaddrs* interfaces, ADDRESSFAM family) {
  const int wanted = family == IPv6 ? AF_INET6 : AF_INET;
  std::string result;
  for (const ifaddrs* it = interfaces; it; it = it->ifa_next) {
    // ifa_addr is the interface's own address; netmask and broadcast fields are not addresses of it.
    if (!it->ifa_addr || it->ifa_addr->sa_family != wanted) continue;
    // The IPv6 length also holds any IPv4 text, so one buffer serves both families.
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw = wanted == AF_INET6
                          ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(it->ifa_addr)->sin6_addr)
                          : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr);
    // A later match replaces an earlier one, while a failed conversion leaves the earlier text
    // standing.
    if (::inet_ntop(wanted, raw, text, sizeof text)) result = text;
  }
  return result;
}

std::optional<std::string> NetWorkUtils::GetIP(ADDRESSFAM family) {
  if (family == IPv6 && !OSSupportsIPv6()) return std::nullopt;
  ifaddrs* interfaces = nullptr;
  if (::getifaddrs(&interfaces) != 0) {
    // A failed listing answers "", just like a missing address; nullopt is kept for missing IPv6.
    engine::Log::Error(std::string("Cannot list the network interfaces: ") + std::strerror(errno));
    return std::string();
  }
  std::string result = LastAddress(interfaces, family);
  ::freeifaddrs(interfaces);
  return result;
}

}  // namespace BRISEL
