/*
 * Creates a live slot for each data slot and resolves attachment names through the shared data.
 */
#include "engine/anim/Skeleton.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // Empty data stands in for null, so data_ can be dereferenced everywhere.
  if (!data_) data_ = std::make_shared<SkeletonData>();
  for (const auto& s : data_->slots()) slots_.push_back(std::make_shared<Slot>(s));
  SetSlotsToSetupPose();
}

std::shared_ptr<Slot> Skeleton::FindSlot(std::string_view name) const {
  for (auto& s : slots_)
    if (s->name() == name) return s;
  return nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
  auto slot = FindSlot(slotName);
  if (!slot) return false;
  if (attachmentName.empty()) {
    slot->SetAttachment(nullptr);
    return true;
  }
  auto a = data_->GetAttachment(slot->data().index, attachmentName);
  // An unknown name leaves the slot's current attachment in place.
  if (!a) return false;
  slot->SetAttachment(std::move(a));
  return true;
}

// Slots without a setup name are emptied, which also discards attachments set since.
void Skeleton::SetSlotsToSetupPose() {
  for (auto& s : slots_)
    s->SetAttachment(s->data().attachmentName.empty() ? nullptr
                                                       : data_->GetAttachment(s->data().index, s->data().attachmentName));
}

}  // namespace engine
