#pragma once
// The awaitable side of a sent web request: completes when the request ends.
#include <memory>

#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"

namespace engine {

class WebRequestOperation : public AsyncOperation {
 public:
  explicit WebRequestOperation(WebRequest::Ptr request) : request_(std::move(request)) {}
  WebRequest& request() const { return *request_; }
  const WebRequest::Ptr& requestPtr() const { return request_; }

 private:
  WebRequest::Ptr request_;
};

}  // namespace engine
