#pragma once
// The engine transport: fetches the bundle through the engine's web request on the frame loop and
// keeps it in the memory cache for the run (the file is never written). Bytes that do not make a
// bundle, or fail the record's check value, fail the download.
#include <memory>

#include "bundles/BaseDownloader.h"
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"

namespace AssetBundles {

class EngineWebRequestDownloader : public BaseDownloader {
 public:
  explicit EngineWebRequestDownloader(RequestInfo request);

  void Start() override;
  void UpdateProgress() override;

 private:
  static engine::Routine SendRequest(std::shared_ptr<EngineWebRequestDownloader> self);

  engine::WebRequest::Ptr _request;
};

}  // namespace AssetBundles
