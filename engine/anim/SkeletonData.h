#pragma once
// Shared setup data of a 2D skeleton: slots by name and the attachments each slot can show.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Attachment.h"
#include "engine/anim/SlotData.h"

namespace engine {

class SkeletonData {
 public:
  // Appends a slot (draw order = order of addition); returns its index.
  int AddSlot(const std::string& name, const std::string& boneName = "root", const std::string& attachmentName = "");
  const std::vector<SlotData>& slots() const { return slots_; }

  void SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment);
  std::shared_ptr<Attachment> GetAttachment(int slotIndex, std::string_view name) const;

  float scale = 1.0f;

 private:
  std::vector<SlotData> slots_;
  std::map<std::pair<int, std::string>, std::shared_ptr<Attachment>, std::less<>> attachments_;
};

}  // namespace engine
