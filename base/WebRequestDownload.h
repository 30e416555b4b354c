#pragma once
// Downloads one file over HTTP(S) into a folder, resumably. Bytes go into "<file>.download"; when
// a download is interrupted the received bytes stay there followed by a 32-digit trailer with the
// server's modification time, and the next start asks whether the file is unchanged
// (If-Modified-Since) and then fetches only the missing bytes (Range).
//
// The transfer runs on a worker thread of its own; every handler, Start, Abort and Cancel take the
// download's one lock. The update and error callbacks run on that worker thread, inside the lock:
// a caller that touches the engine from them passes the work to the main thread. Destroy the
// download from outside its callbacks; destruction stops the transfer and waits for its thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Routine.h"

class WebRequestDownload {
 public:
  enum class ErrorCodeEnum : std::int32_t {
    None = 0,
    Cancel = 1,
    NoResponse = 2,
    DownloadError = 3,
    TimeOut = 4,
    Abort = 5,
    NotFound = 6,
    Forbidden = 7,
    SpaceNotEnough = 8,
    FileMissing = 9,
    UnmatchedLength = 10,
  };
  static const char* ErrorCodeName(ErrorCodeEnum code);

  // The file side of one running download.
  class ContentDownload {
   public:
    enum class ContentStateEnum { Downloading = 0, Canceling = 1, Completed = 2, Failed = 3 };

    explicit ContentDownload(std::string fullName) : fileFullName(std::move(fullName)) {}
    ~ContentDownload();
    ContentDownload(const ContentDownload&) = delete;
    ContentDownload& operator=(const ContentDownload&) = delete;

    std::string tempPath() const;
    // Opens the temporary file (a new one, or the old one to resume); false when even a new file
    // cannot be made.
    bool Open(bool forceNew);
    // Appends and flushes; false with errno kept in `error` on failure.
    bool Write(const char* data, std::size_t size, int& error);
    // Drops what the file held, for a full answer.
    bool Restart();
    // Closes the file: a completed one replaces the final file; a failed one keeps its bytes with
    // the trailer when lastModified is known, and is deleted otherwise.
    void Close();

    std::string fileFullName;
    std::FILE* fs = nullptr;
    // Ticks (100 ns since 0001-01-01, local time); 0 is the minimum date: unknown.
    std::int64_t lastModified = 0;
    std::int64_t lastTimeCompletedLength = 0;
    ContentStateEnum state = ContentStateEnum::Downloading;

   private:
    bool ReadLastModified(const std::string& text, std::int64_t& ticks) const;
  };

  // (download, bytes of this read, speed in KiB/s, progress 0..1)
  using UpdateCallback = std::function<void(WebRequestDownload&, std::int64_t, float, float)>;
  using ErrorCallback = std::function<void(WebRequestDownload&)>;

  static constexpr int FILE_LAST_MODIFIED_SIZE = 32;
  static constexpr const char* TEMP_EXTENSION_NAME = ".download";

  // `url` is the base address; a file's address is the base address + its local name.
  explicit WebRequestDownload(std::string url);
  ~WebRequestDownload();
  WebRequestDownload(const WebRequestDownload&) = delete;
  WebRequestDownload& operator=(const WebRequestDownload&) = delete;

  // Downloads base address + localFileName into root/localFileName. The screen is kept from
  // sleeping and the game keeps running in the background from then on (neither is undone). A
  // running download is aborted first. `fullLength` is not read; speedLimit in KiB/s, 0 or less for none. A local
  // name that would leave `root` (absolute, or with "..") is refused with NoResponse.
  void Start(const std::string& root, const std::string& localFileName, std::int64_t fullLength,
             UpdateCallback notify, ErrorCallback error, std::int64_t speedLimit);
  // Start, then wait until done (run it on a host that outlives neither this download nor the wait).
  engine::Routine StartYield(std::string root, std::string localFileName, std::int64_t fullLength,
                             UpdateCallback notify, ErrorCallback error, std::int64_t speedLimit);
  // Waits while the download is not done.
  engine::WaitPredicate WaitForWebRequestDownload();

  // A running download fails with Abort.
  void Abort();
  // A running download fails with Cancel at its next turn; without one, the download counts as done.
  void Cancel();

  // (bytes received since the start + bytes resumed) / expected length; 0 while the length is unknown.
  float progress() const;
  // root joined with the local name; empty when either is empty.
  std::string fullName() const;
  bool isDone() const { return isDone_.load(); }
  std::int64_t length() const;
  std::string localName() const;
  std::string rootPath() const;
  ErrorCodeEnum errorCode() const;
  std::int64_t completedSize() const;
  std::int64_t totalSize() const;
  std::int64_t speedLimit() const;
  const std::string& url() const { return url_; }

  // Extra certificates to trust (PEM file); verification itself always stays on.
  void SetCaCertificates(std::string pemPath);
  // How long an answer (and, once reading, the next bytes) may take; 30000 ms by default.
  void SetTimeoutMilliseconds(int milliseconds);
  // Where the speed's seconds come from (the OS clock when none is set); tests pass a fake clock.
  void SetClock(std::shared_ptr<engine::Clock> clock);
  // Reads held back by the speed limit (each waits 100 ms) since the last start.
  int throttledReads() const;

 private:
  struct Transfer;
  friend struct Transfer;
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };

  void Run(std::uint64_t generation, std::int64_t range);
  bool IsCurrent(std::uint64_t generation) const;
  // Under the lock, from the transfer's callbacks.
  bool OnAnswer(Transfer& t);
  bool OnContent(Transfer& t, const char* data, std::size_t size, bool& tooFast);
  void Finish(std::uint64_t generation);
  void Fail(ErrorCodeEnum code);
  void LogFailedDownload(const std::string& message) const;
  void StopTransfer();
  void JoinWorkers(bool all);
  static bool IsSafeLocalName(const std::string& name);

  const std::string url_;
  mutable std::recursive_mutex lock_obj;
  // Seconds on the speed clock when the current request was sent.
  double beginTime = 0;
  double SpeedClockSeconds() const;
  std::shared_ptr<engine::Clock> clock_;
  int throttledReads_ = 0;
  std::int64_t completedSize_ = 0;
  std::unique_ptr<ContentDownload> contentFile;
  ErrorCodeEnum errorCode_ = ErrorCodeEnum::None;
  ErrorCallback onDownloadError;
  UpdateCallback onDownloadUpdate;
  std::int64_t speedLimit_ = 0;
  std::int64_t totalSize_ = 0;
  std::atomic<bool> isDone_{false};
  std::string localName_;
  std::string rootPath_;
  // Bytes resumed by the last run, kept for progress once the content file is gone.
  std::int64_t lastCompleted_ = 0;

  std::uint64_t generation_ = 0;
  Transfer* transfer_ = nullptr;
  std::string caFile_;
  int timeoutMs_ = 30000;
  int utcOffsetMinutes_ = 0;
  std::vector<Worker> workers_;
};
