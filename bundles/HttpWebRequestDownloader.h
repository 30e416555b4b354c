#pragma once
// The HTTP transport: writes the bundle file to disk on a thread of its own and resumes a partial
// file with a ranged request from its last byte. An HTTP/1.0 GET (so the length is announced), set
// up by the engine's web-request policy (certificates verified, no redirect from https to http).
// A server that ignores the range gets the whole file written again from the start; a local file
// longer than the expected size is started afresh. When the record has a check value (the CRC-32
// of the bundle file), a downloaded file must match it: one that does not is deleted and the
// download fails, and a file already complete on disk is checked before it counts as downloaded
// (and fetched again when it fails). The thread touches nothing but this downloader's own
// transfer state.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bundles/BaseDownloader.h"
#include "engine/net/WebRequestPolicy.h"

namespace AssetBundles {

class HttpWebRequestDownloader : public BaseDownloader {
 public:
  static constexpr std::uint32_t ReadBufferSize = 4168;

  explicit HttpWebRequestDownloader(RequestInfo request);
  // Stops a transfer in flight and waits for its thread.
  ~HttpWebRequestDownloader() override;

  void Start() override;

 protected:
  std::int64_t ExpectedSize() const override;
  void PublishTransferState() override;

 private:
  static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self);
  static int OnProgress(void* self, std::int64_t, std::int64_t, std::int64_t, std::int64_t);
  void Run();
  std::size_t Write(const char* data, std::size_t length);
  bool Rewind();
  // Whether the file at the save path has the record's check value (always, without one).
  bool FileMatchesCheckValue();

  std::vector<char> buffer_;
  std::thread thread_;
  std::FILE* writer = nullptr;
  std::atomic<std::int64_t> size_{0};
  std::atomic<bool> cancel_{false};
  // Transfer state of the thread.
  std::string url_;
  std::uint32_t crc_ = 0;
  bool verifyFirst_ = false;
  void* curl_ = nullptr;
  engine::WebRequestPolicy::Guard guard_;
  bool rangeSent_ = false;
  bool headChecked_ = false;
  bool skipBody_ = false;
  std::string failure_;
};

}  // namespace AssetBundles
