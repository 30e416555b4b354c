#pragma once
// The download queue of the bundle library and the base of its two transports. At most four
// transfers run at once; a second request for a queued address gets the queued download (one that
// failed is queued afresh, so a retry really tries again). The bundle manager steps the queue
// once a frame. A transport may work on a thread of its own: it then publishes its byte count as
// an atomic and its status last, after the error text, so the main thread never reads either
// ahead of time.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bundles/RequestInfo.h"
#include "bundles/RequestStatus.h"

namespace AssetBundles {

class BaseDownloader : public std::enable_shared_from_this<BaseDownloader> {
 public:
  using Ptr = std::shared_ptr<BaseDownloader>;
  using Callback = std::function<void(BaseDownloader&)>;

  static constexpr std::uint32_t MaxDownloads = 4;

  explicit BaseDownloader(RequestInfo request);
  virtual ~BaseDownloader();
  BaseDownloader(const BaseDownloader&) = delete;
  BaseDownloader& operator=(const BaseDownloader&) = delete;

  // Called every frame while the download is in progress.
  Callback updated;
  const RequestInfo info;

  RequestStatus status() const { return status_.load(std::memory_order_acquire); }
  // Read it once the status is Failed.
  const std::string& error() const { return error_; }
  std::int64_t downloadedBytes() const { return downloaded_.load(std::memory_order_acquire); }

  // True while waiting or in progress: a routine waiting on the download goes on after that.
  virtual bool keepWaiting() const;
  bool isDone() const;
  // Bytes so far over the expected size.
  float progress() const;
  virtual void Start() {}
  // Runs the completion callbacks once.
  virtual void Complete();
  virtual void UpdateProgress() {}
  void AddCompleted(Callback completed);

  // Queues a download of `request.url` (or returns the one queued for it) and adds `completed`.
  static Ptr DownloadAsync(const RequestInfo& request, Callback completed);
  // The per-frame step of the queue.
  static void UpdateAll();
  // Bytes of every queued download.
  static std::int64_t TotalDownloadedBytes();
  // Bytes received over the last sample second.
  static std::int64_t TotalBandwidth();
  static std::size_t PreparedCount();
  static std::size_t ProgressingCount();
  static std::size_t CachedCount();

 protected:
  void SetStatus(RequestStatus status) { status_.store(status, std::memory_order_release); }
  // The error text first, then the status.
  void Fail(std::string error);
  void SetDownloadedBytes(std::int64_t bytes) { downloaded_.store(bytes, std::memory_order_release); }
  // The expected size as the transport knows it (a transfer thread may learn it first).
  virtual std::int64_t ExpectedSize() const;
  // Main thread, every frame in progress: copies what a transfer thread learnt into the record.
  virtual void PublishTransferState() {}

 private:
  std::atomic<RequestStatus> status_{RequestStatus::Wait};
  std::string error_;
  std::atomic<std::int64_t> downloaded_{0};
  std::vector<Callback> completed_;
};

}  // namespace AssetBundles
