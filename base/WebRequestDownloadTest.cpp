/*
 * Fetches one file with a resumable download and logs its course. Start launches the routine Run,
 * which creates the download, awaits its end and sets finished_; OnDestroy drops the download.
 */
#include "base/WebRequestDownloadTest.h"

#include <fmt/format.h>

#include "base/Platform.h"
#include "engine/core/Log.h"

NZ_DEFINE_COMPONENT(WebRequestDownloadTest) {
  t.Field("m_BaseUrl", &WebRequestDownloadTest::m_BaseUrl)
      .Field("m_FileName", &WebRequestDownloadTest::m_FileName)
      .Field("m_SpeedLimit", &WebRequestDownloadTest::m_SpeedLimit);
}

void WebRequestDownloadTest::Start() {
  if (m_BaseUrl.empty()) {
    engine::Log::Error("WebRequestDownloadTest - no base address set");
    return;
  }
  StartRoutine(Run());
}

engine::Routine WebRequestDownloadTest::Run() {
  download_ = std::make_unique<WebRequestDownload>(m_BaseUrl);
  // Both callbacks run on the download's thread; they only log.
  auto notify = [](WebRequestDownload&, std::int64_t bytes, float speed, float progress) {
    // The progress arrives as a fraction, so 0.25 is logged as 25%.
    engine::Log::Info(fmt::format("---->{}   {}KB/S  {}%", bytes, speed, progress * 100.0f));
  };
  auto error = [](WebRequestDownload& d) { engine::Log::Info(WebRequestDownload::ErrorCodeName(d.errorCode())); };
  engine::Routine fetch = download_->StartYield(Platform::PERSISTENT_DATA_PATH(), m_FileName, 0, notify, error, m_SpeedLimit);
  co_await std::move(fetch);
  finished_ = true;
  engine::Log::Error("----Finished");
}

// Destroying the download stops a running transfer and waits for its thread, so neither callback
// runs after this line.
void WebRequestDownloadTest::OnDestroy() { download_.reset(); }
