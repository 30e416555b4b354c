#pragma once
// Whether the internet can be reached, and how. Read from the machine's network interfaces; a
// test (or the debug tools) can force an answer.
#include <optional>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
 public:
  // The interfaces are read again at most once a second.
  static NetworkReachability internetReachability();
  // A forced answer; nullopt goes back to reading the interfaces.
  static void SetReachabilityOverride(std::optional<NetworkReachability> value);

 private:
  static NetworkReachability ReadInterfaces();
};

}  // namespace engine
