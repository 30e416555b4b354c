/*
 * Carries one HTTP transfer through libcurl, either blocking in Perform or handed by Send to
 * WebRequestSystem. Prepare turns the stored settings into an easy handle, OnHeader and OnWrite
 * take in the reply, and Finish turns the outcome into a result, frees the handle and runs the
 * callbacks. Flags such as aborted_, tooLarge_ and sinkRefused_ carry the reason for a stop to
 * Finish. A request runs once: sent_ and done_ refuse a second start.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/WebRequestOperation.h"
#include "engine/net/WebRequestSystem.h"

namespace engine {

namespace {
}  // namespace

WebRequest::Ptr WebRequest::Get(std::string url) { return std::make_shared<WebRequest>(std::move(url), "GET"); }

WebRequest::Ptr WebRequest::Post(std::string url, std::string body, std::string contentType) {
  auto r = std::make_shared<WebRequest>(std::move(url), "POST");
  r->SetBody(std::move(body));
  if (!contentType.empty()) r->SetRequestHeader("Content-Type", contentType);
  return r;
}

WebRequest::WebRequest(std::string url, std::string method) : url_(std::move(url)), method_(std::move(method)) {
  // Prepare compares with upper-case names. The unsigned cast is needed because toupper is
  // undefined for negative char values.
  for (char& c : method_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

WebRequest::~WebRequest() { Cleanup(); }

// Can be called repeatedly, since both pointers are nulled. The easy handle goes first because it
// still refers to the header list.
void WebRequest::Cleanup() {
  if (easy_) CurlLibrary::Api().easy_cleanup(static_cast<CURL*>(easy_));
  easy_ = nullptr;
  if (headerList_) CurlLibrary::Api().slist_free_all(static_cast<curl_slist*>(headerList_));
  headerList_ = nullptr;
}

// Replaces a header whose name differs only in case, so each name is sent once.
void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
  for (auto& h : headersOut_) {
    if (Strings::EqualsIgnoreCase(h.first, name)) {
      h.second = value;
      return;
    }
  }
  headersOut_.push_back({name, value});
}

void WebRequest::SetRange(std::int64_t from, std::int64_t to) {
  // An end below zero leaves the range open: (0, 99) gives "0-99" and (500, -1) gives "500-".
  range_ = std::to_string(from < 0 ? 0 : from) + "-" + (to >= 0 ? std::to_string(to) : std::string());
}

void WebRequest::OnComplete(std::function<void(WebRequest&)> callback) {
  if (!callback) return;
  // Finish has already run the stored callbacks, so a late one is called right here.
  if (done_) {
    callback(*this);
    return;
  }
  callbacks_.push_back(std::move(callback));
}

float WebRequest::downloadProgress() const {
  if (done_) return 1.0f;
  if (!easy_) return 0.0f;
  curl_off_t total = 0;
  CurlLibrary::Api().easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
  // The length is zero or less when the server did not state it, so progress stays 0 until the
  // request is done.
  if (total <= 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(static_cast<double>(downloaded_) / static_cast<double>(total)));
}

std::string WebRequest::GetResponseHeader(std::string_view name) const { return reply_.Get(name); }

// Returning fewer bytes than were offered makes libcurl stop the transfer with a general write
// error, so a flag records the real cause for Finish. With a sink nothing is buffered, and the
// response stays empty.
std::size_t WebRequest::OnWrite(char* data, std::size_t size, std::size_t count, void* user) {
  auto* self = static_cast<WebRequest*>(user);
  const std::size_t n = size * count;
  self->downloaded_ += n;
  if (self->sink_) {
    if (!self->sink_(std::string_view(data, n))) {
      self->sinkRefused_ = true;
      return 0;
    }
    return n;
  }
  // Refuses the whole chunk: with 900 bytes held and a limit of 1000, a chunk of 200 is not stored
  // even in part.
  if (self->buffer_.size() + n > self->maxBody_) {
    self->tooLarge_ = true;
    return 0;
  }
  self->buffer_.append(data, n);
  return n;
}

std::size_t WebRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* self = static_cast<WebRequest*>(user);
  const std::size_t n = size * count;
  self->reply_.Add(std::string_view(data, n));
  return n;
}

// Builds a fresh handle and returns null when the library or the handle is not available. The
// handle holds raw pointers to this request, so the request must outlive the transfer.
void* WebRequest::Prepare() {
  if (!CurlLibrary::Get()) return nullptr;
  Cleanup();
  CURL* c = CurlLibrary::Api().easy_init();
  if (!c) return nullptr;
  easy_ = c;
  errorBuffer_[0] = '\0';
  CurlLibrary::Api().easy_setopt(c, CURLOPT_URL, url_.c_str());
  CurlLibrary::Api().easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer_);
  CurlLibrary::Api().easy_setopt(c, CURLOPT_WRITEFUNCTION, &WebRequest::OnWrite);
  CurlLibrary::Api().easy_setopt(c, CURLOPT_WRITEDATA, this);
  CurlLibrary::Api().easy_setopt(c, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
  CurlLibrary::Api().easy_setopt(c, CURLOPT_HEADERDATA, this);
  CurlLibrary::Api().easy_setopt(c, CURLOPT_PRIVATE, this);
  WebRequestPolicy::Options policy;
  policy.caFile = caFile_;
  // Seconds become whole milliseconds, rounded: 1.5 gives 1500. Zero or less is passed on as 0.
  policy.timeoutMs = timeout_ > 0.0 ? static_cast<long>(timeout_ * 1000.0 + 0.5) : 0;
  policy.followRedirects = followRedirects_;
  policy.allowFiles = true;
  policy.maxBodyBytes = sink_ ? 0 : maxBody_;
  WebRequestPolicy::Apply(c, policy, guard_);
  if (!range_.empty()) CurlLibrary::Api().easy_setopt(c, CURLOPT_RANGE, range_.c_str());

  if (method_ == "HEAD") {
    CurlLibrary::Api().easy_setopt(c, CURLOPT_NOBODY, 1L);
  } else if (method_ == "POST") {
    CurlLibrary::Api().easy_setopt(c, CURLOPT_POST, 1L);
    // The size must be set before the copy: libcurl then copies exactly that many bytes, where it
    // would otherwise stop at the first zero byte.
    CurlLibrary::Api().easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    CurlLibrary::Api().easy_setopt(c, CURLOPT_COPYPOSTFIELDS, body_.data());
  } else if (method_ != "GET") {
    // Post fields turn the transfer into a POST, and this option keeps the verb, so a PUT with a
    // body still goes out as PUT.
    CurlLibrary::Api().easy_setopt(c, CURLOPT_CUSTOMREQUEST, method_.c_str());
    if (!body_.empty()) {
      CurlLibrary::Api().easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
      CurlLibrary::Api().easy_setopt(c, CURLOPT_COPYPOSTFIELDS, body_.data());
    }
  }
  curl_slist* list = nullptr;
  for (auto& [k, v] : headersOut_) list = CurlLibrary::Api().slist_append(list, (k + ": " + v).c_str());
  list = CurlLibrary::Api().slist_append(list, "Expect:");  // no 100-continue round trip for larger bodies
  // libcurl does not copy the list, so it is kept until Cleanup.
  headerList_ = list;
  CurlLibrary::Api().easy_setopt(c, CURLOPT_HTTPHEADER, list);

  buffer_.clear();
  reply_.Clear();
  downloaded_ = 0;
  return c;
}

void WebRequest::Finish(int curlCode) {
  CURL* c = static_cast<CURL*>(easy_);
  // Has to be read before Cleanup below frees the handle.
  if (c) CurlLibrary::Api().easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code_);
  // The order decides which cause is reported. The flags for an abort, a refused downgrade and an
  // oversized body come before the curl code, which would only show a general error; an abort wins
  // even over a transfer that completed.
  if (aborted_) {
    result_ = WebRequestResult::ConnectionError;
    error_ = "Request aborted";
  } else if (guard_.downgradeRefused) {
    result_ = WebRequestResult::ConnectionError;
    error_ = WebRequestPolicy::kDowngradeError;
  } else if (tooLarge_ || curlCode == CURLE_FILESIZE_EXCEEDED) {
    result_ = WebRequestResult::ConnectionError;
    error_ = WebRequestPolicy::kTooLargeError;
  } else if (curlCode == CURLE_OK) {
    response_ = std::move(buffer_);
    // The body is kept for error replies as well, so a 404 page can be read. Codes below 400 count
    // as success, including a redirect that was not followed.
    if (code_ >= 400) {
      result_ = WebRequestResult::ProtocolError;
      error_ = reply_.statusLine().empty() ? "HTTP/1.1 " + std::to_string(code_) : reply_.statusLine();
    } else {
      result_ = WebRequestResult::Success;
    }
  } else if (curlCode == CURLE_OPERATION_TIMEDOUT) {
    result_ = WebRequestResult::ConnectionError;
    error_ = "Request timeout";
  } else if (sinkRefused_) {
    result_ = WebRequestResult::ConnectionError;
    error_ = "Request aborted";
  } else {
    result_ = WebRequestResult::ConnectionError;
    // Prefers libcurl's detailed message for this transfer and falls back to the generic text for
    // the code.
    if (errorBuffer_[0]) {
      error_ = std::string(Strings::Trim(errorBuffer_));
    } else if (const CurlLibrary* curl = CurlLibrary::Get()) {
      error_ = curl->easy_strerror(static_cast<CURLcode>(curlCode));
    } else {
      error_ = "Web requests cannot be made: " + CurlLibrary::LoadError();
    }
  }
  buffer_.clear();
  Cleanup();
  // Set before the callbacks run, so an OnComplete made from inside one is called at once. The
  // list is moved out first so that it cannot change while it is being walked.
  done_ = true;
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& cb : callbacks) cb(*this);
  if (auto op = operation_.lock()) op->Complete();
}

std::shared_ptr<WebRequestOperation> WebRequest::Send() {
  // operation_ is a weak pointer: repeated calls share one operation only while somebody still
  // holds it.
  if (auto existing = operation_.lock()) return existing;
  auto op = std::make_shared<WebRequestOperation>(shared_from_this());
  operation_ = op;
  if (sent_ || done_) {
    Log::Error("A web request runs only once: " + url_);
    // Finish has already run and will not complete this new operation. If the request is still
    // under way, Finish does it later through operation_.
    if (done_) op->Complete();
    return op;
  }
  sent_ = true;
  Engine* e = Engine::Current();
  if (!e || !e->System<WebRequestSystem>().Add(shared_from_this())) {
    error_ = "Request could not be started";
    // With no engine, or when Add refuses, the request ends here: callbacks run before Send
    // returns.
    Finish(CURLE_FAILED_INIT);
  }
  return op;
}

bool WebRequest::Perform() {
  if (sent_ || done_) {
    Log::Error("A web request runs only once: " + url_);
    return false;
  }
  sent_ = true;
  CURL* c = static_cast<CURL*>(Prepare());
  if (!c) {
    Finish(CURLE_FAILED_INIT);
    return false;
  }
  // Blocks until the transfer ends, and Finish then runs the callbacks on this same thread.
  CURLcode code = CurlLibrary::Api().easy_perform(c);
  Finish(code);
  return result_ == WebRequestResult::Success;
}

void WebRequest::Abort() {
  if (done_) return;
  // Set before the system is told, so a Finish that follows reports the abort whatever the curl
  // code.
  aborted_ = true;
  if (Engine* e = Engine::Current())
    if (auto* sys = e->FindSystem<WebRequestSystem>()) sys->Abort(*this);
}

}  // namespace engine
