// The device's own address: the walk over a given interface list, and the live system list.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "base/NetWorkUtils.h"

using BRISEL::NetWorkUtils;

namespace {

// An interface list as the system hands it out, built from (name, family, address text) rows.
class FakeInterfaces {
 public:
  struct Row {
    const char* name;
    int family;  // AF_INET, AF_INET6, AF_PACKET, or -1 for an entry without an address
    const char* address;
  };
  // Builds the entries first and links them afterwards. A packet row gets its family but no
  // address bytes, and a row with family -1 gets no address at all, so a walk over the list meets
  // both kinds.
  explicit FakeInterfaces(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
      ifaddrs& entry = entries_.emplace_back();
      // Zeroing leaves ifa_addr and ifa_next null, which is what marks an entry without an address
      // and the end of the list.
      std::memset(&entry, 0, sizeof entry);
      entry.ifa_name = const_cast<char*>(r.name);
      if (r.family >= 0) {
        sockaddr_storage& storage = addresses_.emplace_back();
        std::memset(&storage, 0, sizeof storage);
        storage.ss_family = static_cast<sa_family_t>(r.family);
        if (r.family == AF_INET) inet_pton(AF_INET, r.address, &reinterpret_cast<sockaddr_in&>(storage).sin_addr);
        if (r.family == AF_INET6) inet_pton(AF_INET6, r.address, &reinterpret_cast<sockaddr_in6&>(storage).sin6_addr);
        entry.ifa_addr = reinterpret_cast<sockaddr*>(&storage);
      }
    }
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge unsigned value for
    // an empty list.
    for (std::size_t i = 0; i + 1 < entries_.size(); ++i) entries_[i].ifa_next = &entries_[i + 1];
  }
  const ifaddrs* head() const { return entries_.empty() ? nullptr : &entries_.front(); }

 private:
  // Deques rather than vectors: adding at the end of a deque never moves the existing elements, so
  // the pointers between entries and into the address storage stay valid. They last as long as
  // this object does.
  std::deque<ifaddrs> entries_;
  std::deque<sockaddr_storage> addresses_;
};

// The buffer has the size of an IPv6 address, so it holds either family. inet_pton returns 1 for
// well-formed text, 0 for malformed text and -1 for an unknown family.
bool IsAddress(int family, const std::string& text) {
  unsigned char raw[sizeof(in6_addr)];
  return inet_pton(family, text.c_str(), raw) == 1;
}

}  // namespace

TEST(NetWorkUtils, LastAddressOfTheFamily) {
  const FakeInterfaces device({{"lo", AF_PACKET, nullptr},
                               {"lo", AF_INET, "127.0.0.1"},
                               {"lo", AF_INET6, "::1"},
                               {"eth0", -1, nullptr},
                               {"eth0", AF_INET, "192.168.1.20"},
                               {"eth0", AF_INET6, "fe80::a00:27ff:fe4e:66a1"},
                               {"eth0", AF_PACKET, nullptr}});
  const FakeInterfaces v4Only({{"lo", AF_INET, "127.0.0.1"}, {"wlan0", AF_INET, "10.0.0.7"}});
  const FakeInterfaces none({});
  struct Row {
    const FakeInterfaces* list;
    NetWorkUtils::ADDRESSFAM family;
    const char* expected;
  };
  for (Row r : {Row{&device, NetWorkUtils::IPv4, "192.168.1.20"}, Row{&device, NetWorkUtils::IPv6, "fe80::a00:27ff:fe4e:66a1"},
                Row{&v4Only, NetWorkUtils::IPv4, "10.0.0.7"}, Row{&v4Only, NetWorkUtils::IPv6, ""},
                Row{&none, NetWorkUtils::IPv4, ""}}) {
    EXPECT_EQ(NetWorkUtils::LastAddress(r.list->head(), r.family), r.expected) << r.expected;
  }
}

TEST(NetWorkUtils, LiveAddressIsWellFormed) {
  const auto v4 = NetWorkUtils::GetIP(NetWorkUtils::IPv4);
  // An empty optional and an empty string differ: the first means the system lacks the family, the
  // second that no address was found. A machine without a network may give the second, so the form
  // is checked just for text that isn't empty.
  ASSERT_TRUE(v4.has_value());
  if (!v4->empty()) {
    EXPECT_TRUE(IsAddress(AF_INET, *v4)) << *v4;
  }
  const auto v6 = NetWorkUtils::GetIP(NetWorkUtils::IPv6);
  EXPECT_EQ(v6.has_value(), NetWorkUtils::OSSupportsIPv6());
  if (v6 && !v6->empty()) {
    EXPECT_TRUE(IsAddress(AF_INET6, *v6)) << *v6;
  }
}
