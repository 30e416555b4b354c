#pragma once
// Something that sets itself up when it is made at run time.

namespace BRISEL {

class IInitialize {
 public:
  virtual ~IInitialize() = default;
  virtual void OnCreatedRuntime() = 0;
};

}  // namespace BRISEL
