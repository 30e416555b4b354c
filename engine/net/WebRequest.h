#pragma once
// One HTTP(S) or file:// request on libcurl. Send() runs it on the frame loop (several at once;
// completion callbacks on the main thread, awaitable from a routine); Perform() runs it to the
// end on the calling thread (worker threads). Set up by the one web-request policy: certificates
// always verified, no redirect from https back to http, connect and stall time-outs, and a cap on
// the body kept in memory (stream larger ones with SetOnData).
//   auto op = WebRequest::Post(url, json, "application/json")->Send();
//   co_await op;  if (op->request().result() == WebRequestResult::Success) ...
// A request runs once. The body is absent (no response was completed) or present, possibly empty.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/WebReplyHeaders.h"
#include "engine/net/WebRequestPolicy.h"

namespace engine {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError };

class WebRequestOperation;

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  using Ptr = std::shared_ptr<WebRequest>;

  static Ptr Get(std::string url);
  static Ptr Post(std::string url, std::string body, std::string contentType = "application/octet-stream");

  WebRequest(std::string url, std::string method);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const { return url_; }
  const std::string& method() const { return method_; }

  // Set before sending.
  void SetRequestHeader(const std::string& name, const std::string& value);
  void SetBody(std::string body) { body_ = std::move(body); }
  // Seconds for the whole transfer; 0: no limit but the policy's connect and stall limits. Running
  // out (of any of them) gives the error "Request timeout".
  void SetTimeout(double seconds) { timeout_ = seconds; }
  // Bytes from..to inclusive; to < 0: up to the end.
  void SetRange(std::int64_t from, std::int64_t to = -1);
  // Extra certificates to trust (PEM file); verification itself stays on.
  void SetCaCertificates(std::string pemPath) { caFile_ = std::move(pemPath); }
  void SetFollowRedirects(bool follow) { followRedirects_ = follow; }
  // Streams the body to `sink` instead of keeping it (the body reads empty when it succeeds).
  // Returning false from the sink aborts the request.
  void SetOnData(std::function<bool(std::string_view chunk)> sink) { sink_ = std::move(sink); }
  // The most a body kept in memory may hold; past it the request fails with "Reply body too large".
  void SetMaxBodyBytes(std::uint64_t bytes) { maxBody_ = bytes; }
  // Runs on the main thread when a sent request ends (or at once when it already has).
  void OnComplete(std::function<void(WebRequest&)> callback);

  // Starts the request on the current engine's frame loop.
  std::shared_ptr<WebRequestOperation> Send();
  // Runs the request to the end on this thread; true when it succeeded.
  bool Perform();
  // Ends a request in flight with the error "Request aborted".
  void Abort();

  bool isDone() const { return done_; }
  WebRequestResult result() const { return result_; }
  long responseCode() const { return code_; }
  const std::optional<std::string>& body() const { return response_; }
  // Empty on success; "Request timeout" on a time-out; the status line on HTTP errors;
  // WebRequestPolicy::kDowngradeError for a redirect from https to http.
  const std::string& error() const { return error_; }
  std::uint64_t downloadedBytes() const { return downloaded_; }
  float downloadProgress() const;
  // Case-insensitive; empty when absent.
  std::string GetResponseHeader(std::string_view name) const;
  const std::vector<std::pair<std::string, std::string>>& responseHeaders() const { return reply_.all(); }

  // --- used by the frame loop's pump
  void* Prepare();
  void Finish(int curlCode);
  void* handle() const { return easy_; }
  bool sent() const { return sent_; }

 private:
  static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
  void Cleanup();

  std::string url_, method_, body_, caFile_, range_;
  std::vector<std::pair<std::string, std::string>> headersOut_;
  double timeout_ = 0.0;
  bool followRedirects_ = true;
  std::uint64_t maxBody_ = WebRequestPolicy::kMaxBodyInMemory;
  std::function<bool(std::string_view)> sink_;
  std::vector<std::function<void(WebRequest&)>> callbacks_;

  void* easy_ = nullptr;
  void* headerList_ = nullptr;
  char errorBuffer_[256] = {};
  bool sent_ = false;
  bool done_ = false;
  bool aborted_ = false;
  bool sinkRefused_ = false;
  bool tooLarge_ = false;
  WebRequestPolicy::Guard guard_;
  WebRequestResult result_ = WebRequestResult::InProgress;
  long code_ = 0;
  std::string buffer_;
  std::optional<std::string> response_;
  std::string error_;
  std::uint64_t downloaded_ = 0;
  WebReplyHeaders reply_;

  friend class WebRequestSystem;
  // Weak: the operation owns the request, so whoever awaits keeps both alive.
  std::weak_ptr<WebRequestOperation> operation_;
};

}  // namespace engine
