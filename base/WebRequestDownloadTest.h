#pragma once
// Fetches one file with the resumable download when started, logging its progress: a check of a
// content server from inside the game. The address is set on the component; none is built in.
#include <memory>
#include <string>

#include "base/WebRequestDownload.h"
#include "engine/core/Component.h"

class WebRequestDownloadTest : public engine::Behaviour {
  NZ_COMPONENT(WebRequestDownloadTest, engine::Behaviour)

 public:
  // Base address of the content server and the file to fetch from it.
  std::string m_BaseUrl;
  std::string m_FileName = "test.bin";
  std::int64_t m_SpeedLimit = 200;  // KiB/s

  // The download of the last start (none before).
  WebRequestDownload* download() const { return download_.get(); }
  bool finished() const { return finished_; }

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Run();
  std::unique_ptr<WebRequestDownload> download_;
  bool finished_ = false;
};
