/*
 * Keeps slots in a vector and attachments in a map keyed by slot index and name, so one attachment
 * name can mean something different on each slot.
 */
#include "engine/anim/SkeletonData.h"

namespace engine {

// The index is the size before the push, so the third slot gets 2 and its index matches its
// position.
int SkeletonData::AddSlot(const std::string& name, const std::string& boneName, const std::string& attachmentName) {
  SlotData s;
  s.index = static_cast<int>(slots_.size());
  s.name = name;
  s.boneName = boneName;
  s.attachmentName = attachmentName;
  slots_.push_back(std::move(s));
  return slots_.back().index;
}

void SkeletonData::SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment) {
  attachments_[{slotIndex, name}] = std::move(attachment);
}

// A missing pair gives null.
std::shared_ptr<Attachment> SkeletonData::GetAttachment(int slotIndex, std::string_view name) const {
  auto it = attachments_.find(std::pair<int, std::string>(slotIndex, std::string(name)));
  return it == attachments_.end() ? nullptr : it->second;
}

}  // namespace engine
