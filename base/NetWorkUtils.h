#pragma once
// One of the device's own unicast addresses as text.
#include <optional>
#include <string>

struct ifaddrs;

namespace BRISEL {

class NetWorkUtils {
 public:
  enum ADDRESSFAM : int { IPv4 = 0, IPv6 = 1 };

  // The last address of the family over all interfaces, in the order the system lists them; ""
  // when there is none; nothing for IPv6 on a system without IPv6.
  static std::optional<std::string> GetIP(ADDRESSFAM family);

  // The same walk over a given interface list.
  static std::string LastAddress(const ifaddrs* interfaces, ADDRESSFAM family);

  static bool OSSupportsIPv6();
};

}  // namespace BRISEL
