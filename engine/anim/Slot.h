#pragma once
// A live slot of a skeleton: its setup data and the attachment it shows now.
#include <memory>

#include "engine/anim/Attachment.h"
#include "engine/anim/SlotData.h"

namespace engine {

class Slot {
 public:
  explicit Slot(SlotData data) : data_(std::move(data)) {}
  const SlotData& data() const { return data_; }
  const std::string& name() const { return data_.name; }
  const std::shared_ptr<Attachment>& attachment() const { return attachment_; }
  void SetAttachment(std::shared_ptr<Attachment> attachment) { attachment_ = std::move(attachment); }

 private:
  SlotData data_;
  std::shared_ptr<Attachment> attachment_;
};

}  // namespace engine
