#pragma once
// A posed instance of skeleton data: one live slot per slot of the data, each with its current
// attachment. Slots are shared so callers may keep them between frames.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/Slot.h"

namespace engine {

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::vector<std::shared_ptr<Slot>>& slots() const { return slots_; }
  std::shared_ptr<Slot> FindSlot(std::string_view name) const;
  // Shows the named attachment in the slot (empty name: nothing). False when either is unknown.
  bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
  // Every slot back to its setup attachment.
  void SetSlotsToSetupPose();

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace engine
