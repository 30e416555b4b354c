#pragma once
// Runs sent web requests: one curl multi handle pumped in the input phase of every frame;
// finished requests complete there, on the main thread.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"

namespace engine {

class WebRequestSystem final : public EngineSystem {
 public:
  WebRequestSystem();
  ~WebRequestSystem() override;
  static WebRequestSystem& Get();

  void OnInput() override;
  int Priority() const override { return -50; }

  bool Add(const WebRequest::Ptr& request);
  void Abort(WebRequest& request);
  int inFlight() const { return static_cast<int>(active_.size()); }
  // How long a frame's pump may wait for network activity while requests are in flight
  // (tests use a few milliseconds to avoid spinning; the game keeps 0).
  void SetPollWaitMilliseconds(int ms) { pollWaitMs_ = ms; }

 private:
  void Complete(WebRequest& request, int curlCode);

  void* multi_ = nullptr;
  std::vector<WebRequest::Ptr> active_;
  int pollWaitMs_ = 0;
};

}  // namespace engine
