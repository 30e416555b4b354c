#pragma once
// What a skeleton slot shows (an image region, for now). Attachments are shared data.
#include <memory>
#include <string>

namespace engine {

class Attachment {
 public:
  explicit Attachment(std::string name) : name_(std::move(name)) {}
  virtual ~Attachment() = default;
  const std::string& name() const { return name_; }
  virtual std::shared_ptr<Attachment> Copy() const = 0;

 protected:
  std::string name_;
};

}  // namespace engine
