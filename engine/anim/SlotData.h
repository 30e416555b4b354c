#pragma once
// The setup of one skeleton slot: its place in draw order, its bone and its default attachment.
#include <string>

namespace engine {

struct SlotData {
  int index = 0;
  std::string name;
  std::string boneName;
  std::string attachmentName;  // empty: shows nothing at setup
};

}  // namespace engine
